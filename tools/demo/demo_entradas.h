#pragma once
#include <QDate>

// Demonstration stock entries of the ticket offices' books: each company's series entered under
// two printings (AIDF), numbered from ticket 1, far below the on-board books the drivers use.
namespace demo {

// Enters them through the entry's own write, inside the caller's transaction. Needs the series of
// preenche_taloes_e_parametros().
void preenche_entradas(const QDate& hoje);

}  // namespace demo
