#pragma once
#include "gera/gera.h"
#include "gera/rede.h"
#include <QStringList>

namespace gera {

// The registry of the generated company, inside the caller's transaction: the company, the user
// ADMIN, the parameters, the holidays of every year of the period, the localities, lines,
// sections of every validity and their associations, one line group and one section group holding
// them all, the drivers and the buses. Counts what it wrote into `feito`.
void grava_cadastros(const Rede& rede, const Opcoes& opcoes, Contagem& feito);
// The ticket-book series of the ledger (known once the drivers have taken their books), offered
// on every line.
void grava_series(const QStringList& series);

}  // namespace gera
