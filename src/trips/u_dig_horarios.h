#pragma once
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class TDataEdit;

// Copies the normal departures of one date's timetable to another date.
class Tdig_horarios : public QDialog {
    Q_OBJECT
public:
    explicit Tdig_horarios(QWidget* parent = nullptr);

    // "&Processar": asks when the day types differ, then copies.
    void IncluirClick();
    // Clears both dates, their day types and the progress; the origin takes the focus.
    void LimparClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int resultado) override;

private:
    void data_confirmada(TDataEdit* data, QLabel* tipo_do_dia);
    void atualiza_botao();

    TDataEdit* ori;
    TDataEdit* des;
    QLabel* des_ori;
    QLabel* des_des;
    QProgressBar* status;
    QPushButton* Incluir;
    QPushButton* Limpar;
    QPushButton* Sair;
};
