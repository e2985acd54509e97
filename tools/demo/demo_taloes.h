#pragma once

// Demonstration ticket-book types (series) and the parameter row of each demo company.
namespace demo {

// Inserts inside the caller's transaction. Needs the line and section groups of
// preenche_grupos() and the chart of accounts (CPGCONTA of company "001").
void preenche_taloes_e_parametros();

}  // namespace demo
