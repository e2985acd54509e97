#pragma once
#include "cash/saida_caixa.h"
#include "common/report/layout_relatorio.h"

class Trec_SaidaCaixaBilheteria;

// Layout of the outflow and occasional-revenue report (A4 portrait): a group per account with
// its lines, and the total of the whole report.
class Tqr_SaidaCaixaBilheteria : public TLayoutRelatorio {
public:
    explicit Tqr_SaidaCaixaBilheteria(const Trec_SaidaCaixaBilheteria& parametros);

private:
    const saida_caixa::Linha& linha() const { return linhas_[Relat.linha()]; }

    const Trec_SaidaCaixaBilheteria& parametros_;
    QList<saida_caixa::Linha> linhas_;
};
