#pragma once
#include <QDate>
#include <QString>

class CampoCodigo;
class LinhasDeCampos;
class TDataEdit;

// The filter rows the boarding and attendance reports share: "Data Inicial:", "Data Final:"
// (empty unless typed), "Veículo Inicial:", "Veículo Final:" and "Motorista Inicial:",
// "Motorista Final:", each code with its look-up button, which puts the chosen code in.
struct FiltroDeFrota {
    explicit FiltroDeFrota(LinhasDeCampos& linhas);

    QDate data1() const;
    QDate data2() const;
    // The dates as typed, empty when not typed (for the title).
    QString texto_data1() const;
    QString texto_data2() const;
    // The codes typed, empty when not.
    QString veiculo1() const;
    QString veiculo2() const;
    QString motorista1() const;
    QString motorista2() const;

    TDataEdit* dteData1;
    TDataEdit* dteData2;
    CampoCodigo* txtVeiculo1;
    CampoCodigo* txtVeiculo2;
    CampoCodigo* txtMotorista1;
    CampoCodigo* txtMotorista2;
};
