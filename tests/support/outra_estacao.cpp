/*
 * Opens a second, separately named Qt connection to the test's database and runs statements and
 * transactions on it, so that a test can play a competing workstation. A failed open is kept as
 * text instead of stopping the test, and executa_e_confirma reads it before chaining begin,
 * statement and commit up to the first error. The object stores the connection's name and looks
 * the handle up in Qt's registry when it needs it.
 */
#include "support/outra_estacao.h"
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace {
QString driver(db::Protocol p)
{
    switch (p) {
    case db::Protocol::PostgreSQL: return QStringLiteral("QPSQL");
    case db::Protocol::Firebird: return QStringLiteral("QIBASE");
    default: return QStringLiteral("QSQLITE");
    }
}
}

OutraEstacao::OutraEstacao(const db::ConnectionSettings& s)
{
    // Connection names are shared by the whole process and a repeated one replaces the earlier
    // connection; the atomic keeps them distinct across threads.
    static std::atomic<int> serie{0};
    nome_ = QStringLiteral("outra_estacao_%1").arg(++serie);
    protocolo_ = db::protocolFromText(s.protocol).value_or(db::Protocol::SQLite);
    QSqlDatabase dbh = QSqlDatabase::addDatabase(driver(protocolo_), nome_);
    dbh.setDatabaseName(s.database);
    dbh.setHostName(s.host);
    if (s.port > 0) dbh.setPort(s.port);
    dbh.setUserName(s.user);
    dbh.setPassword(s.password);
    if (protocolo_ == db::Protocol::SQLite) dbh.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    else if (protocolo_ == db::Protocol::Firebird) dbh.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!dbh.open()) erro_ = dbh.lastError().text();
}

OutraEstacao::~OutraEstacao()
{
    {
        QSqlDatabase dbh = QSqlDatabase::database(nome_, false);
        // A transaction left without confirma is undone here, so its locks end with the station.
        if (dbh.isOpen()) dbh.rollback();
        dbh.close();
    }
    QSqlDatabase::removeDatabase(nome_);
}

QString OutraEstacao::executa(const QString& sql, const QVariantList& parametros)
{
    QSqlQuery q(QSqlDatabase::database(nome_, false));
    if (parametros.isEmpty()) {
        if (!q.exec(sql)) return q.lastError().text();
        return {};
    }
    if (!q.prepare(sql)) return q.lastError().text();
    for (const QVariant& p : parametros) q.addBindValue(p);
    return q.exec() ? QString() : q.lastError().text();
}

QString OutraEstacao::inicia()
{
    // BEGIN IMMEDIATE takes the write lock at once; Qt's transaction() sends a plain BEGIN, which
    // would put it off until the first write.
    if (protocolo_ == db::Protocol::SQLite) return executa(QStringLiteral("BEGIN IMMEDIATE"));
    QSqlDatabase dbh = QSqlDatabase::database(nome_, false);
    return dbh.transaction() ? QString() : dbh.lastError().text();
}

QString OutraEstacao::confirma()
{
    if (protocolo_ == db::Protocol::SQLite) return executa(QStringLiteral("COMMIT"));
    QSqlDatabase dbh = QSqlDatabase::database(nome_, false);
    return dbh.commit() ? QString() : dbh.lastError().text();
}

QString OutraEstacao::executa_e_confirma(const db::ConnectionSettings& settings, const QString& sql,
                                         const QVariantList& parametros)
{
    OutraEstacao estacao(settings);
    QString erro = estacao.erro_ao_abrir();
    if (erro.isEmpty()) erro = estacao.inicia();
    if (erro.isEmpty()) erro = estacao.executa(sql, parametros);
    if (erro.isEmpty()) erro = estacao.confirma();
    return erro;
}

QString OutraEstacao::serializa(const QString& nome)
{
    const auto dialeto = db::Dialect::forProtocol(protocolo_);
    const QString serie = QStringLiteral("#") + nome;
    // The row has to exist before the UPDATE below can lock it.
    QString erro = executa(dialeto->insertIfMissing(QStringLiteral("BILNUMERO"), {QStringLiteral("N_SERIE"), QStringLiteral("N_ULTIMO")},
                                                    {QStringLiteral("N_SERIE")}),
                           {serie, QStringLiteral("0")});
    // Writing the value onto itself changes nothing but holds the row's lock until the transaction
    // ends, so call inicia first.
    if (erro.isEmpty()) erro = executa(QStringLiteral("UPDATE BILNUMERO SET N_ULTIMO=N_ULTIMO WHERE N_SERIE=?"), {serie});
    return erro;
}
