#pragma once
#include <QDate>

// Demonstration books of an earlier print run with a driver, some used out of order (a ticket
// used while an earlier one is still available), for the ticket utilisation report to show.
namespace demo {

// Inside the caller's transaction, dated before `hoje`. Needs the series and the employees.
void preenche_sequencia(const QDate& hoje);

}  // namespace demo
