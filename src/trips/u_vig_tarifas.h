#pragma once
#include <QDialog>

class QProgressBar;
class QPushButton;
class TDataEdit;

// Opens a new tariff validity by copying every section of the current one to a later date.
class Tvig_tarifas : public QDialog {
    Q_OBJECT
public:
    explicit Tvig_tarifas(QWidget* parent = nullptr);

    // "&Processar": checks the new date and copies the sections.
    void IncluirClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void atualiza_botao();

    TDataEdit* ori;
    TDataEdit* des;
    QPushButton* Incluir;
    QPushButton* Sair;
    QProgressBar* status;
};
