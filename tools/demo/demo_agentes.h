#pragma once

// Demonstration points of sale: ticket offices at bus stations and agencies in the towns the demo
// lines serve, each with the accounts of its daily summary, a bank and the user who works it.
namespace demo {

// Inserts inside the caller's transaction. Needs the demo's chart of accounts (CPGCONTA), banks
// (CPGBANCO) and users (USUARIOS). The responsible employee of a ticket office is left blank.
void preenche_agentes();

}  // namespace demo
