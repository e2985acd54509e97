#pragma once

// Demonstration line groups and section groups: the regions of the demo network of company
// "001", so that ticket-book types can be valid for a region's lines and sections.
namespace demo {

// Inserts inside the caller's transaction. Needs nothing but the schema (groups carry no
// company and no date); the members are the lines "001".."012" written by preenche_linhas()
// and the sections "01".."30" written by preenche_secoes().
void preenche_grupos();

}  // namespace demo
