#pragma once
#include "common/forms/form_consulta.h"

// The stock entries of the logged-in company, one line per AIDF, series and date; the chosen one
// goes back to dig_entradas to be shown.
class Tcon_entradas : public TFormConsulta {
    Q_OBJECT
public:
    explicit Tcon_entradas(QWidget* parent = nullptr);

protected:
    std::optional<db::Listagem> listagem_descrita() const override;
    bool devolve_linha(const Retorno& retorno, QWidget* opener) override;
};
