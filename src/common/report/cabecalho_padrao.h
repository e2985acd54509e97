#pragma once
#include "common/report/relatorio.h"

// The standard page heading of the layouts: company name (set from the session at each
// generation), "Sistema de Arrecadação e Bilheteria", the report title, "Emissão:" with the date,
// "Página:" with the page number and "VORLANI SOFTWARE", spanning the printable width of the
// report's orientation. Exports put the company and the title, as printed, before their table.
namespace relatorio {

struct CabecalhoPadrao {
    Banda* banda = nullptr;    // the page header band it was put on
    Rotulo* empresa = nullptr;  // label `empresa`
    Rotulo* titulo = nullptr;   // label `titulo`; the layout may complete it at run time
    double altura = 0;          // mm taken from the top of the band; put the column titles below
};

// Puts the heading at the top of the report's first page header band (created with `altura_banda`
// when the report has none; a larger band leaves room for column titles below the heading).
CabecalhoPadrao cabecalho_padrao(Relatorio& relatorio, const QString& titulo, double altura_banda = 0);

}  // namespace relatorio
