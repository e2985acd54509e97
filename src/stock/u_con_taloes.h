#pragma once
#include "common/forms/form_consulta.h"

// Every ticket-book type, sorted by the column clicked.
class Tcon_taloes : public TFormConsulta {
    Q_OBJECT
public:
    explicit Tcon_taloes(QWidget* parent = nullptr);

protected:
    std::optional<db::Listagem> listagem_descrita() const override;
};
