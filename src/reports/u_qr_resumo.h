#pragma once
#include "common/report/layout_relatorio.h"
#include "reports/resumo_mensal.h"
#include <array>

class Trel_resumo;

// Layout of "Resumo Mensal da Receita" (A4 landscape): one row per day with maps, a column per
// line of the first ten, insurance, terminal fee and the net total; the period's totals below.
class Tqr_resumo : public TLayoutRelatorio {
public:
    explicit Tqr_resumo(const Trel_resumo& parametros);

private:
    void RelatBeforePrint();
    const resumo_mensal::Dia& dia() const { return resumo_.dias[Relat.linha()]; }

    const Trel_resumo& parametros_;
    relatorio::Rotulo* titulo_ = nullptr;
    std::array<relatorio::Rotulo*, resumo_mensal::colunas_de_linhas> nomes_das_linhas_{};
    resumo_mensal::Resumo resumo_;
};
