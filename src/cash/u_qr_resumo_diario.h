#pragma once
#include "cash/resumo_bilheteria.h"
#include "common/report/layout_relatorio.h"
#include <optional>

// "RESUMO DIÁRIO DE BILHETERIA" (A4 portrait): the day's summary as the form shows it, the card
// totals broken down by brand (reversals included, so the brand lines add up to their total),
// the deposit when there is one, and the signature line.
class Tqr_resumo_diario : public TLayoutRelatorio {
public:
    struct Dados {
        resumo_bilheteria::Chave chave;
        QString nome_bilheteria;
        resumo_bilheteria::Resumo resumo;
    };
    explicit Tqr_resumo_diario(Dados dados);

private:
    struct Linha {
        QString descricao;
        std::optional<int> quantidade;
        std::optional<Money> valor;
    };
    void RelatBeforePrint();

    Dados d_;
    QList<Linha> linhas_;
};
