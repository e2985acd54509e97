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

protected:
    std::optional<db::Listagem> listagem_descrita() const override;
    void showEvent(QShowEvent* event) override;

private:
    TDataEdit* dat;
    QLabel* des_dat;
    CampoCodigo* lin;
    QRadioButton* tipo1;
    QRadioButton* tipo2;
    QComboBox* sen;
};
