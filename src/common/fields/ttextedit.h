#pragma once
#include "common/fields/campo.h"

// Code field. Tag 0: digits only, zeros added on the left; Tag > 0: any character, zeros on
// the left; Tag < 0: any character, zeros on the right. MaxLength (0: no width) is the code
// width; on exit the text is trimmed and, when not empty, zero-padded to that width.
class TTextEdit : public TCampo {
    Q_OBJECT
public:
    explicit TTextEdit(QWidget* parent = nullptr);

    int MaxLength() const;
    void setMaxLength(int largura);

    // Off for plain masked text fields that keep what was typed (login user and password).
    bool preenchimento() const { return preenchimento_; }
    void setPreenchimento(bool on) { preenchimento_ = on; }

protected:
    bool normaliza() override;
    bool aceitaTecla(QChar c) override;
    int reinicioNota() const override { return 632; }

private:
    bool preenchimento_ = true;
};
