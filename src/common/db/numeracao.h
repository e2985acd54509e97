#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

// Numbers and locks shared by every workstation, kept in BILNUMERO. Both run inside the caller's
// db::Transaction and hold their row until it commits or rolls back, so a second workstation
// waits for the first (within the server's bounded lock wait) instead of reading stale data.
namespace db {

// The next number of a series (receipts, agency book codes): 1 for a new series, then one more
// than the last number handed out. Two workstations never get the same number; a number whose
// transaction rolls back is handed out again.
qint64 proximo_numero(const QString& serie);

// Where a series' numbers are already stored: the column of the table that holds them and the
// conditions (column = value, the values bound) that pick the series' rows, e.g. BILTRANS.T_DOC
// for T_EMP = company and T_SER = series. Table and column names are the program's constants,
// never typed text: a name that is not a plain identifier is refused.
struct NumerosGravados {
    QString tabela;
    QString coluna;
    QList<std::pair<QString, QVariant>> condicoes;
};

// The same, above every number already stored as well: one more than the larger of the counter
// and the highest stored number, read under the series' lock. A database carried over from
// another system, or rows another program wrote, never get their numbers twice.
qint64 proximo_numero(const QString& serie, const NumerosGravados& gravados);

// Makes the other workstations that ask for the same name wait until this transaction ends: for
// check-then-insert operations (a new tariff validity, a default row) whose check must see the
// other workstation's result.
void serializa(const QString& nome);

}  // namespace db
