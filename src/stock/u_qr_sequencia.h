#pragma once
#include "common/report/layout_relatorio.h"
#include "stock/sequencia_bilhetes.h"
#include <memory>

class Trel_sequencia;

// Layout of "Demonstrativo de Utilização de Talões de Passagem" (A4 landscape): one row per book
// with its holder, since when, its range and the situation of each ticket under a ruled heading
// of 50 cells; a second line for tickets 51 to 100 when the series has more than 50 per book.
class Tqr_sequencia : public TLayoutRelatorio {
public:
    explicit Tqr_sequencia(const Trel_sequencia& parametros);

private:
    const bilhetes::LinhaSequencia& linha() const { return leitor_->atual(); }

    const Trel_sequencia& parametros_;
    std::unique_ptr<bilhetes::LeitorDeSequencia> leitor_;
};
