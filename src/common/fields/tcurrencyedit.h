#pragma once
#include "common/fields/campo.h"
#include "common/money.h"

// Money (and other decimal quantities) field, right aligned. "." and "," typed both become the
// decimal separator "."; on exit a "-" or "(" anywhere makes the value negative, the digits and
// "." make the amount, and the text is rewritten through DisplayFormat. Text that does not
// convert beeps and keeps the previous Value.
class TCurrencyEdit : public TCampo {
    Q_OBJECT
public:
    explicit TCurrencyEdit(QWidget* parent = nullptr);

    Money Value() const { return value_; }
    void setValue(Money v);

    // Number mask "<positive>[;<negative>[;<zero>]]": "," groups thousands, the zeros after "."
    // are the decimals, characters around the number are kept ("(,0.00)" brackets negatives).
    QString DisplayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& f);

    // `v` written with `mascara`, rounded half away from zero to the mask's decimals.
    static QString formata(Money v, const QString& mascara);

protected:
    bool normaliza() override;
    bool aceitaTecla(QChar c) override;
    QChar converteTecla(QChar c) override { return c == u',' ? QChar(u'.') : c; }

private:
    Money value_;
    QString displayFormat_ = QStringLiteral(",0.00;(,0.00)");
};
