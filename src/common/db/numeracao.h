#pragma once
#include <QString>

// Numbers and locks shared by every workstation, kept in BILNUMERO. Both run inside the caller's
// db::Transaction and hold their row until it commits or rolls back, so a second workstation
// waits for the first (within the server's bounded lock wait) instead of reading stale data.
namespace db {

// The next number of a series (receipts, agency book codes): 1 for a new series, then one more
// than the last number handed out. Two workstations never get the same number; a number whose
// transaction rolls back is handed out again.
qint64 proximo_numero(const QString& serie);

// Makes the other workstations that ask for the same name wait until this transaction ends: for
// check-then-insert operations (a new tariff validity, a default row) whose check must see the
// other workstation's result.
void serializa(const QString& nome);

}  // namespace db
