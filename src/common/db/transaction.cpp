#include "common/db/transaction.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {
int& depth()
{
    static int d = 0;
    return d;
}

void runControl(const QString& sql)
{
    QSqlQuery q(Database::handle());
    if (!q.exec(sql)) throw DbError(q.lastError().text(), sql);
}
}

Transaction::Transaction()
{
    outermost_ = depth() == 0;
    if (outermost_) {
        QSqlDatabase dbh = Database::handle();
        const QString begin = Database::dialect().beginWrite();
        if (!begin.isEmpty()) runControl(begin);
        else if (!dbh.transaction()) throw DbError(dbh.lastError().text(), QStringLiteral("BEGIN"));
    }
    ++depth();
}

Transaction::~Transaction()
{
    --depth();
    if (!outermost_ || done_) return;
    QSqlDatabase dbh = Database::handle();
    if (!Database::dialect().beginWrite().isEmpty()) {
        QSqlQuery q(dbh);
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        dbh.rollback();
    }
}

void Transaction::commit()
{
    if (!outermost_ || done_) return;
    QSqlDatabase dbh = Database::handle();
    if (!Database::dialect().beginWrite().isEmpty()) {
        runControl(QStringLiteral("COMMIT"));
    } else if (!dbh.commit()) {
        throw DbError(dbh.lastError().text(), QStringLiteral("COMMIT"));
    }
    done_ = true;
}

bool Transaction::active() { return depth() > 0; }

}  // namespace db
