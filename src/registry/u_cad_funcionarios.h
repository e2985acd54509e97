#pragma once
#include "common/forms/form_cadastro.h"

class CampoCodigo;
class QLineEdit;
class TTextEdit;

// An employee (driver, conductor, clerk, inspector). The code is unique across the companies of
// the database: opening an employee of another company offers to switch the session to it.
class Tcad_funcionarios : public TFormCadastro {
    Q_OBJECT
public:
    explicit Tcad_funcionarios(QWidget* parent = nullptr);

protected:
    vinculo::Valores chave() const override;
    vinculo::Valores extras_inclusao() const override;
    bool le_registro() override;
    bool valida() override;

private:
    // Exit of `cod`: follows an employee of another company when the user confirms, then finds.
    void codigo_confirmado();

    CampoCodigo* cod;
    QLineEdit* nom;
    QLineEdit* ape;
    CampoCodigo* con;  // condition, with its description in des_con
    CampoCodigo* fun;  // function, with its description in des_fun
    TTextEdit* cen;
};
