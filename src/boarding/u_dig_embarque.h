#pragma once
#include "boarding/embarque.h"
#include "common/forms/form_cadastro.h"

class CampoCodigo;
class QComboBox;
class TDataEdit;
class THoraEdit;
class TIntEdit;
class TTextEdit;

// "Digitação de Embarque": the passengers that boarded a vehicle at the chosen ticket office, on
// a date and time, with the driver and the destination. The boarding is looked up when the
// office, the date, the time or the vehicle is left; the office stays chosen across clearings.
class Tdig_embarque : public TFormCadastro {
    Q_OBJECT
public:
    explicit Tdig_embarque(QWidget* parent = nullptr);

protected:
    vinculo::Valores chave() const override;
    bool le_registro() override;
    bool valida() override;
    void grava_inclusao() override;
    void grava_alteracao() override;
    void grava_exclusao() override;
    void ativado() override;
    void limpa_extra() override;

private:
    embarque::Chave chave_digitada() const;
    // The look-up of the boarding: the base's find, with every write refused when the key holds
    // another office's boarding.
    void procura();

    QComboBox* bil;
    TDataEdit* dteData;
    THoraEdit* hreHorario;
    CampoCodigo* txtVeiculo;
    CampoCodigo* txtMotorista;
    TTextEdit* edtDestino;
    TIntEdit* intQuantidade;
    QString bilheteria_;           // the office chosen, kept when the form is cleared
    bool chave_recusada_ = false;  // the last look-up found a boarding this office may not touch
};
