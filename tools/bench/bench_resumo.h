#pragma once
#include "common/db/database.h"
#include <QString>

// The monthly revenue summary on the generated company (tools/gera): one month read
// (a) by the one grouped statement over BILMAPAS that gives the four sums per day and line,
// (b) by the whole report: its calculation and its layout to a page model,
// and, for comparison, by the grouped statement kept to the lines of the report's ten columns and
// by one statement per day and per line column as the layout asks them.
// Prints the medians, the ratio b/a, the peak memory of the runs and the query plans.
namespace bench_resumo {

// The generated database of the scale (BIL_BENCH_ESCALA, default 1): opened with `conexao`,
// generated first when it is missing or incomplete (`recria` empties it: removes the SQLite file or
// drops and creates the server's database). Then measured; the connection is closed at the end.
void mede(const QString& protocolo, const db::ConnectionSettings& conexao, const std::function<void()>& recria);

// The scale asked for in the environment.
double escala();

}  // namespace bench_resumo
