#pragma once
#include "common/report/layout_relatorio.h"
#include "stock/relatorios_estoque.h"

class Trel_entradas;

// Layout of "Entradas de Talões em Estoque" (A4 portrait): one row per book, with the holder it
// is with now and since when.
class Tqr_entradas : public TLayoutRelatorio {
public:
    explicit Tqr_entradas(const Trel_entradas& parametros);

private:
    const relatorios_estoque::Entrada& linha() const { return linhas_[Relat.linha()]; }

    const Trel_entradas& parametros_;
    QList<relatorios_estoque::Entrada> linhas_;
};
