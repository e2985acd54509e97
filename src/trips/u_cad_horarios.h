#pragma once
#include "common/forms/form_cadastro.h"
#include "common/forms/modelo_consulta.h"
#include "trips/horarios.h"
#include <QList>

class CampoCodigo;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QTableView;
class TDataEdit;
class THoraEdit;
class TIntEdit;

// The timetable of one date, typed departure by departure: date, kind, line and direction pick
// the grid of the day's departures; the time completes the key of one departure, whose vehicle,
// driver, service number and remark are kept. After each write the date, line and direction
// stay, so that the next departure of the same line is typed at once.
class Tcad_horarios : public TFormCadastro {
    Q_OBJECT
public:
    explicit Tcad_horarios(QWidget* parent = nullptr);

    // Exit of the direction (also run after the date, the line and the kind): checks the
    // direction and lists the grid.
    void sentido_confirmado();
    // Title click on column k of the grid: lists it in that column's order.
    void lista(int coluna);
    // A row chosen in the grid: its time goes into `hor` and the time's exit runs.
    void escolhe_horario(const QModelIndex& indice);
    // "Transferência..." and "Importação...": open the transfer and the import of timetables.
    void TransferenciaClick();
    void ImportacaoClick();

protected:
    vinculo::Valores chave() const override;
    vinculo::Valores extras_inclusao() const override;
    bool le_registro() override;
    bool valida() override;
    void grava_alteracao() override;
    void limpa_extra() override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    horarios::Chave chave_digitada() const;
    void abre_e_relista(const QString& formulario);

    TDataEdit* dat;
    QLabel* des_dat;
    CampoCodigo* lin;
    TIntEdit* sen;
    QRadioButton* tipo1;
    QRadioButton* tipo2;
    QTableView* consulta;
    THoraEdit* hor;
    CampoCodigo* car;
    CampoCodigo* mot;
    TIntEdit* ser_uti;
    QLineEdit* obs;
    QPushButton* Transferencia;
    QPushButton* Importacao;

    QList<ColunaConsulta> colunas_;
    ModeloConsulta* quadro_ = nullptr;
    horarios::NomesDosMotoristas nomes_;
    int ordenada_ = 0;
};
