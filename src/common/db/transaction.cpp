#include "common/db/transaction.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {
// The one operation of the connection (statements never overlap).
struct Estado {
    int profundidade = 0;
    bool condenada = false;
    bool desfeita = false;  // already rolled back on the server
    QString motivo;
    Falha falha = Falha::Comando;
};

Estado& estado()
{
    static Estado e;
    return e;
}

QString motivo_padrao()
{
    return QStringLiteral("A operação foi interrompida antes do fim; nada foi gravado.");
}

void executa_controle(const QString& sql)
{
    QSqlQuery q(Database::handle());
    if (!q.exec(sql)) throw erro_do_servidor(q.lastError(), sql);
}

// Rolls the server's transaction back once; errors are moot (a lost connection has none left).
void desfaz()
{
    Estado& e = estado();
    if (e.desfeita) return;
    e.desfeita = true;
    QSqlDatabase dbh = Database::handle();
    if (!Database::dialect().beginWrite().isEmpty()) {
        QSqlQuery q(dbh);
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        dbh.rollback();
    }
}
}  // namespace

Transaction::Transaction()
{
    outermost_ = estado().profundidade == 0;
    if (outermost_) {
        Database::garante_conexao();
        QSqlDatabase dbh = Database::handle();
        const QString begin = Database::dialect().beginWrite();
        if (!begin.isEmpty()) executa_controle(begin);
        else if (!dbh.transaction()) throw erro_do_servidor(dbh.lastError(), QStringLiteral("BEGIN"));
        estado() = Estado{};
    } else {
        recusa_se_condenada({});
    }
    ++estado().profundidade;
}

Transaction::~Transaction()
{
    Estado& e = estado();
    --e.profundidade;
    if (done_) return;
    if (outermost_) {
        desfaz();
        e = Estado{};
    } else if (!e.condenada) {
        // Abandoned without a failure (the handler returned early): the outermost rolls back.
        e.condenada = true;
        e.motivo = motivo_padrao();
    }
}

void Transaction::commit()
{
    if (done_) return;
    if (estado().condenada && outermost_) desfaz();
    recusa_se_condenada(QStringLiteral("COMMIT"));
    if (outermost_) {
        QSqlDatabase dbh = Database::handle();
        if (!Database::dialect().beginWrite().isEmpty()) executa_controle(QStringLiteral("COMMIT"));
        else if (!dbh.commit()) throw erro_do_servidor(dbh.lastError(), QStringLiteral("COMMIT"));
        estado().desfeita = true;  // nothing left to roll back
    }
    done_ = true;
}

bool Transaction::active() { return estado().profundidade > 0; }
bool Transaction::condenada() { return estado().condenada; }

void Transaction::condena(const QString& motivo, Falha falha)
{
    Estado& e = estado();
    if (e.profundidade == 0) return;
    e.condenada = true;
    if (!motivo.isEmpty() || e.motivo.isEmpty()) {
        e.motivo = motivo.isEmpty() ? motivo_padrao() : motivo;
        e.falha = falha;
    }
    desfaz();
}

void Transaction::recusa_se_condenada(const QString& statement)
{
    const Estado& e = estado();
    if (e.profundidade > 0 && e.condenada) throw DbError(e.motivo, statement, e.falha);
}

}  // namespace db
