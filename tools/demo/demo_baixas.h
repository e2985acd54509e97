#pragma once
#include <QDate>

// Demonstration ticket movements: a few books of an earlier print run still in stock, with
// tickets written off, cancelled and suspended through the write-off form's own save.
namespace demo {

// Inside the caller's transaction, dated before `hoje`. Needs the series (preenche_taloes_e_parametros).
void preenche_baixas(const QDate& hoje);

}  // namespace demo
