#pragma once
#include "common/report/form_relatorio.h"
#include "stock/sequencia_bilhetes.h"
#include "stock/taloes.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;
class TTextEdit;

// "Demonstrativo de Utilização de Talões de Passagem": the books of one series and holder kind
// (optionally one holder, a range of tickets, only those with a sequence failure), each with the
// situation of every ticket.
class Trel_sequencia : public TRelParametros {
    Q_OBJECT
public:
    explicit Trel_sequencia(QWidget* dono = nullptr);

    // What the layout reads from the form when its report starts.
    bilhetes::FiltroSequencia filtro_da_sequencia() const;
    // Tickets per book of the chosen series (0 before one is chosen).
    int por_talao() const;

private:
    QChar tipo() const;
    bool com_portador() const;
    void escolhe_tipo();
    void confirma_portador();
    void consulta_portadores();

    QComboBox* ser;
    QComboBox* sit;
    QLabel* c1;
    TTextEdit* c2;
    QToolButton* c3;
    QLabel* c4;
    TTextEdit* ini_e;
    TTextEdit* enc_e;
    QCheckBox* falha;
    QList<taloes::Serie> series_;

protected:
    std::unique_ptr<TLayoutRelatorio> cria_layout() override;
};
