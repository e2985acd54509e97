#pragma once
#include "common/report/layout_relatorio.h"
#include "stock/relatorios_estoque.h"

class Trel_transferencias;

// Layout of "Transferência de Talões de Passagem" (A4 portrait): one row per transfer record,
// the destination's code and name for ticket offices, agencies and employees.
class Tqr_transferencias : public TLayoutRelatorio {
public:
    explicit Tqr_transferencias(const Trel_transferencias& parametros);

private:
    const relatorios_estoque::Transferencia& linha() const { return linhas_[Relat.linha()]; }

    const Trel_transferencias& parametros_;
    QList<relatorios_estoque::Transferencia> linhas_;
};
