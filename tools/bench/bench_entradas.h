#pragma once
#include <QString>

// A stock entry of 2,000 books of 50 tickets (100,000 tickets) as the form writes it
// (entradas::inclui: the range split, the overlap check and the books in one transaction), against
// the same rows written by one prepared INSERT of 500 rows run in one transaction. Runs on the
// program's open connection; prints ms per entry and the ratio.
namespace bench_entradas {

void mede(const QString& protocolo);

}  // namespace bench_entradas
