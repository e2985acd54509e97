#pragma once
#include <QString>

// A transfer of 500 books from stock to a driver (transferencias::transfere: the receipt number,
// the ledger rows moved, one BILTRANS row per book and the receipt's origin, one transaction)
// against the bare writes of the same rows: one prepared multi-row UPDATE of the 500 ledger rows,
// and that UPDATE with one multi-row INSERT of their 500 BILTRANS rows. Runs on the program's
// open connection; prints ms per transfer and the ratios.
namespace bench_transferencias {

void mede(const QString& protocolo);

}  // namespace bench_transferencias
