#pragma once

// Demonstration lines: intercity routes of both demo companies with their itineraries.
namespace demo {

// Inserts the lines (and the revenue module's parameters row) inside the caller's transaction.
// Needs the companies, the chart of accounts, the municipalities and the boarding points.
void preenche_linhas();

}  // namespace demo
