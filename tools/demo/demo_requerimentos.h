#pragma once
#include <QDate>

// Demonstration requests for pre-printed forms and agency book ranges closed out by the ticket
// offices, for both companies.
namespace demo {

// Inserts inside the caller's transaction, dated before `hoje`. Needs the demo employees, ticket
// offices and series.
void preenche_requerimentos(const QDate& hoje);

}  // namespace demo
