#pragma once
#include "common/forms/form_cadastro.h"
#include "stock/requerimentos.h"

class CampoCodigo;
class QPushButton;
class TDataEdit;
class TIntEdit;

// A request for pre-printed forms by an employee on a date, and the forms sent for it. There is
// no change: a request is corrected by deleting and including it again. The request sheet is
// printed from the preview.
class Tcad_requerimento : public TFormCadastro {
    Q_OBJECT
public:
    explicit Tcad_requerimento(QWidget* parent = nullptr);

    void imprimirClick();

protected:
    bool chave_vazia() const override;
    bool le_registro() override;
    bool valida() override;
    void grava_inclusao() override;
    void grava_exclusao() override;
    void limpa_extra() override;

private:
    // Exit of `dat` (and, after the employee, of `sol`): finds the request and sets the buttons.
    void data_confirmada();
    void calcula_total();
    requerimentos::Requerimento requerimento() const;

    TDataEdit* dat;
    CampoCodigo* sol;
    TIntEdit* qtd;
    TIntEdit* ini;
    TIntEdit* fin;
    TIntEdit* tot;
    TDataEdit* env;
    CampoCodigo* res;
    QPushButton* imprimir;
};
