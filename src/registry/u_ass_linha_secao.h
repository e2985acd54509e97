#pragma once
#include "common/forms/form_consulta.h"
#include <QDate>
#include <QDialog>
#include <QStringList>

class ModeloConsulta;
class QLabel;
class QPushButton;
class QTableView;
class TTextEdit;

// The sections that serve one line: associated ones on the right, the others of the latest
// validity on the left; a double-click moves a section across and stores the change at once.
class Tass_linha_secao : public QDialog {
    Q_OBJECT
public:
    explicit Tass_linha_secao(QWidget* parent = nullptr);

    // Exit handler of `lin`: shows the line and both grids.
    void linha_confirmada();
    void LimparClick();
    // Double-click on a row of "Seções Disponíveis" / "Seções Associadas".
    void associa(int linha_da_grade);
    void dissocia(int linha_da_grade);
    // Title click on column k of each grid.
    void ordena_disponiveis(int coluna);
    void ordena_agrupadas(int coluna);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void abre(QTableView* grade, const QString& sql, const QVariantList& parametros, int coluna);
    void fecha(QTableView* grade);
    QString codigo_da_linha(QTableView* grade, int linha_da_grade) const;

    TTextEdit* lin;
    QLabel* des_lin;
    QTableView* disponiveis;
    QTableView* agrupadas;
    QPushButton* Limpar;
    QPushButton* Sair;
    QStringList associadas_;  // section codes associated with the line shown
    QString linha_;           // the line shown (empty: none)
    QDate vigencia_;          // the latest validity, read once
    bool vigencia_lida_ = false;
};

// Every association of the latest validity, with the line and section names.
class Tcon_ass_linha_secao : public TFormConsulta {
    Q_OBJECT
public:
    explicit Tcon_ass_linha_secao(QWidget* parent = nullptr);

protected:
    QString listagem() const override;
    QVariantList parametros() const override;
    void showEvent(QShowEvent* event) override;

private:
    QDate vigencia_;
};
