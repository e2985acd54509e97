#pragma once
#include "common/forms/form_consulta.h"

// The vehicles in service of the session's company (the fleet module's table, read only).
class Tcon_carro : public TFormConsulta {
    Q_OBJECT
public:
    explicit Tcon_carro(QWidget* parent = nullptr);

protected:
    std::optional<db::Listagem> listagem_descrita() const override;
};
