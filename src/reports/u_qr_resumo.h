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
    // One printed row: date or caption, the ten lines, SEGURO, TUT, TOTAL.
    struct Valores {
        relatorio::Rotulo* rotulo = nullptr;
        std::array<relatorio::Rotulo*, resumo_mensal::colunas_de_linhas> linhas{};
        relatorio::Rotulo* seguro = nullptr;
        relatorio::Rotulo* tut = nullptr;
        relatorio::Rotulo* total = nullptr;
    };

    void RelatBeforePrint();
    void monta_cabecalho_das_colunas();
    Valores monta_linha_de_valores(relatorio::Banda& banda, const relatorio::Estilo& estilo);
    void escreve(const Valores& v, const resumo_mensal::PorLinha& linhas, Money seguro, Money tut, Money total);

    const Trel_resumo& parametros_;
    relatorio::Rotulo* titulo_ = nullptr;
    std::array<relatorio::Rotulo*, resumo_mensal::colunas_de_linhas> nomes_das_linhas_{};
    Valores detalhes_;
    Valores totais_;
    resumo_mensal::Resumo resumo_;
};
