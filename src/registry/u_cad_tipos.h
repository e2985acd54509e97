/*
 * Declares the payment type form and its look-up; the shared base classes do the work, apart from
 * reading the key.
 */
#pragma once
#include "registry/form_cadastro_simples.h"

// Payment types kept for the cash forms.
class Tcad_tipos : public TCadastroSimples {
    Q_OBJECT
public:
    explicit Tcad_tipos(QWidget* parent = nullptr);

protected:
    QVariant valor_chave() const override;
};

class TT_con_tipos : public TConsultaSimples {
    Q_OBJECT
public:
    explicit TT_con_tipos(QWidget* parent = nullptr);
};
