#pragma once
#include "common/fields/campo.h"

// Whole-number field, right aligned. The text is always the decimal form of Value; an exit
// with text that does not convert beeps and keeps the previous Value.
class TIntEdit : public TCampo {
    Q_OBJECT
public:
    explicit TIntEdit(QWidget* parent = nullptr);

    int Value() const { return value_; }
    void setValue(int v);

    // Kept for the forms that set it; the text is never formatted with it.
    QString DisplayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& f) { displayFormat_ = f; }

protected:
    bool normaliza() override;
    bool aceitaTecla(QChar c) override { return (c >= u'0' && c <= u'9') || c == u'-'; }

private:
    int value_ = 0;
    QString displayFormat_ = QStringLiteral("0");
};
