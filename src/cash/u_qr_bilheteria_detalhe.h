#pragma once
#include "cash/resumo_bilheteria.h"
#include "common/report/layout_relatorio.h"

// The lines of one kind of a ticket office's day (A4 portrait): the standard heading with the
// office and date and the kind's title, a row per line (the brand of card lines) and their sum.
class Tqr_bilheteria_detalhe : public TLayoutRelatorio {
public:
    struct Dados {
        resumo_bilheteria::Chave chave;
        int tipo = 0;
        QString item_bilheteria;  // "<code>  <name>" as the form's list shows it
        QString titulo;           // the entry panel's title
    };
    explicit Tqr_bilheteria_detalhe(Dados dados);

private:
    Dados d_;
    QList<resumo_bilheteria::Linha> linhas_;
};
