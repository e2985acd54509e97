#pragma once

// Demonstration fare sections: the localities they join, two tariff validities with different
// fares, and the sections associated with the demo lines.
namespace demo {

// Inserts inside the caller's transaction. Needs nothing but the schema; the allocations and
// associations name the lines "001".."012" of company "001" written by preenche_linhas().
// Localities already present are kept as they are.
void preenche_secoes();

}  // namespace demo
