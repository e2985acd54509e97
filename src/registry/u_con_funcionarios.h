#pragma once
#include "common/forms/form_consulta.h"

// Employees of every company with their function; opened for the driver of a timetable ("I")
// it lists the drivers only.
class Tcon_funcionarios : public TFormConsulta {
    Q_OBJECT
public:
    explicit Tcon_funcionarios(QWidget* parent = nullptr);

protected:
    std::optional<db::Listagem> listagem_descrita() const override;

private:
    bool so_motoristas() const;
};
