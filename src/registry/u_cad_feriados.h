#pragma once
#include "registry/form_cadastro_simples.h"

class TDataEdit;

// The calendar of public holidays, shared by every company.
class Tcad_feriados : public TCadastroSimples {
    Q_OBJECT
public:
    explicit Tcad_feriados(QWidget* parent = nullptr);

protected:
    QVariant valor_chave() const override;
};

class Tcon_feriados : public TConsultaSimples {
    Q_OBJECT
public:
    explicit Tcon_feriados(QWidget* parent = nullptr);
};
