#pragma once
#include "common/forms/form_consulta.h"

// The lines of the session's company, for consulting or for handing a line code back to the
// form that opened the look-up.
class Tcon_linhas : public TFormConsulta {
    Q_OBJECT
public:
    explicit Tcon_linhas(QWidget* parent = nullptr);

protected:
    std::optional<db::Listagem> listagem_descrita() const override;
};
