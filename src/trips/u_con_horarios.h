#pragma once
#include "common/forms/form_consulta.h"
#include "trips/horarios.h"

class CampoCodigo;
class QComboBox;
class QLabel;
class QRadioButton;
class TDataEdit;

// The departures of one date: of one kind, of every line or one, in both directions or one.
class Tcon_horarios : public TFormConsulta {
    Q_OBJECT
public:
    // With a valid `data` the departures of that date are listed at once.
    explicit Tcon_horarios(QWidget* parent = nullptr, const QDate& data = {});

    // Lists again in the order of the title last clicked (after each filter field).
    void relista();

protected:
    QString listagem() const override;
    QVariantList parametros() const override;
    void listagem_aberta() override { nomes_.limpa(); }
    void showEvent(QShowEvent* event) override;

private:
    horarios::Filtro filtro() const;

    TDataEdit* dat;
    QLabel* des_dat;
    CampoCodigo* lin;
    QRadioButton* tipo1;
    QRadioButton* tipo2;
    QComboBox* sen;
    horarios::NomesDosMotoristas nomes_;
};
