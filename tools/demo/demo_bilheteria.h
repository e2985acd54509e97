#pragma once
#include <QDate>

// Demonstration days of the ticket offices: a month of daily summaries with their itemised lines
// of every kind, the cash differences found for the clerks, and one day already locked.
namespace demo {

// First and last date the demo summaries cover: the thirty days before `hoje`.
QDate primeiro_dia_da_bilheteria(const QDate& hoje);
QDate ultimo_dia_da_bilheteria(const QDate& hoje);

// Inserts inside the caller's transaction. Needs the ticket offices with their accounts, the chart
// of accounts and the payroll.
void preenche_bilheteria(const QDate& hoje);

}  // namespace demo
