#pragma once
#include <QString>

// Saving a trip map of 10 sections and 3 on-board ranges of 50 tickets: mapa::grava, which reads
// and writes each book of the ranges once, against the ledger marked ticket by ticket (one read
// of the book and one write of its B_PAS for every ticket) with the same header, section and
// range rows. Runs on the program's open connection; prints ms per save and the ratio.
namespace bench_mapa {

void mede(const QString& protocolo);

}  // namespace bench_mapa
