#pragma once
#include "cash/dif_bilheteiro.h"
#include "common/report/layout_relatorio.h"

class Trel_dif_bilheteiro;

// Layout of "Diferença de Caixa Apurada por Bilheteiro" (A4 portrait): one row per difference,
// by registration and date, and the period's total.
class Tqr_dif_bilheteiro : public TLayoutRelatorio {
public:
    explicit Tqr_dif_bilheteiro(const Trel_dif_bilheteiro& parametros);

private:
    const dif_bilheteiro::Diferenca& linha() const { return linhas_[Relat.linha()]; }

    const Trel_dif_bilheteiro& parametros_;
    QList<dif_bilheteiro::Diferenca> linhas_;
};
