#pragma once
#include "common/forms/form_processo.h"

class QLabel;

// Copies the normal departures of one date's timetable to another date.
class Tdig_horarios : public TFormProcesso {
    Q_OBJECT
public:
    explicit Tdig_horarios(QWidget* parent = nullptr);

    // "&Processar": asks when the day types differ, then copies.
    void IncluirClick() { processarClick(); }
    // Clears both dates, their day types and the progress; the origin takes the focus.
    void LimparClick() { limpa(); }

protected:
    bool pronto() const override;
    void processa() override;
    void limpa_campos() override;

private:
    void mostra_tipo_do_dia(TDataEdit* data, QLabel* tipo_do_dia);

    TDataEdit* ori;
    TDataEdit* des;
    QLabel* des_ori;
    QLabel* des_des;
};
