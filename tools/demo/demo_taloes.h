#pragma once
#include <QString>

// Demonstration ticket-book types (series) and the parameter row of each demo company.
namespace demo {

// The series whose books the company's drivers carry on board: "01" (books of 50, offered on the
// intercity lines of both companies) for "001", "02" (books of 100, offered on the second
// company's lines) for "002".
QString serie_de_bordo(const QString& empresa);

// Inserts inside the caller's transaction. Needs the line and section groups of
// preenche_grupos() and the chart of accounts (CPGCONTA of company "001").
void preenche_taloes_e_parametros();

}  // namespace demo
