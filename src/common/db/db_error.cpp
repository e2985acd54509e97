#include "common/db/db_error.h"
#include "common/db/database.h"
#include "common/db/transaction.h"
#include <QSqlError>

namespace db {

namespace {
// A lock wait that ran out, a deadlock or (Firebird) an update conflict with another
// workstation's transaction: the operation can simply be tried again.
bool eh_bloqueio(const QSqlError& erro, Protocol protocolo)
{
    const QString codigo = erro.nativeErrorCode();
    switch (protocolo) {
    case Protocol::SQLite: {
        const int primario = codigo.toInt() & 0xff;
        return primario == 5 || primario == 6;  // SQLITE_BUSY, SQLITE_LOCKED
    }
    case Protocol::PostgreSQL:
        // lock_not_available, deadlock_detected, serialization_failure
        return codigo == u"55P03" || codigo == u"40P01" || codigo == u"40001";
    case Protocol::Firebird: {
        const QString texto = erro.databaseText();
        return codigo == u"-913" || texto.contains(QStringLiteral("update conflicts with concurrent update"))
               || texto.contains(QStringLiteral("lock conflict")) || texto.contains(QStringLiteral("deadlock"));
    }
    case Protocol::MSSQL: return codigo == u"1222" || codigo == u"1205";
    }
    return false;
}

// A row with the same primary or unique key exists (another workstation saved it first).
bool eh_chave_duplicada(const QSqlError& erro, Protocol protocolo)
{
    const QString codigo = erro.nativeErrorCode();
    switch (protocolo) {
    case Protocol::SQLite:
        // SQLITE_CONSTRAINT_PRIMARYKEY, SQLITE_CONSTRAINT_UNIQUE (extended codes), or the text
        // where the driver gives the primary code only.
        return codigo == u"1555" || codigo == u"2067"
               || erro.databaseText().contains(QStringLiteral("UNIQUE constraint failed"));
    case Protocol::PostgreSQL: return codigo == u"23505";  // unique_violation
    case Protocol::Firebird:
        return codigo == u"-803"
               || erro.databaseText().contains(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"));
    case Protocol::MSSQL: return codigo == u"2627" || codigo == u"2601";
    }
    return false;
}
}  // namespace

QString texto_do_servidor(const QSqlError& erro)
{
    QString servidor = erro.databaseText().trimmed();
    // QPSQL appends the SQLSTATE in brackets, "()" when the server sent none: not the server's words.
    const QString codigo = u'(' + erro.nativeErrorCode() + u')';
    if (servidor.endsWith(codigo)) servidor = servidor.chopped(codigo.size()).trimmed();
    return servidor.isEmpty() ? erro.driverText().trimmed() : servidor;
}

DbError erro_do_servidor(const QSqlError& erro, const QString& statement)
{
    const QString texto = texto_do_servidor(erro);
    if (Database::isOpen() && eh_bloqueio(erro, Database::protocol())) {
        Transaction::condena(mensagem_bloqueio(), Falha::Bloqueio, texto);
        return DbError(mensagem_bloqueio(), statement, Falha::Bloqueio, texto);
    }
    const bool duplicada = Database::isOpen() && eh_chave_duplicada(erro, Database::protocol());
    const DbError rejeicao = duplicada ? DbError(mensagem_chave_duplicada(), statement, Falha::ChaveDuplicada, texto)
                                       : DbError(texto, statement);
    // Inside a db::tenta() the server goes back to its savepoint and the operation goes on;
    // the connection answered that statement, so it is not lost.
    if (Transaction::volta_ao_ponto_de_salvamento(rejeicao.text())) return rejeicao;
    // Out of the failed transaction first: PostgreSQL releases prepared statements only outside
    // an aborted transaction, and the probe below needs a working one.
    Transaction::condena(rejeicao.text(), rejeicao.falha(), texto);
    if (!duplicada && !Database::responde()) {
        Database::marca_conexao_perdida();
        Transaction::condena(mensagem_conexao_perdida(), Falha::ConexaoPerdida, texto);
        return DbError(mensagem_conexao_perdida(), statement, Falha::ConexaoPerdida, texto);
    }
    return rejeicao;
}

}  // namespace db
