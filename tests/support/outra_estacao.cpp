#include "support/outra_estacao.h"
#include <QSqlError>
#include <QSqlQuery>

namespace {
QString driver(const QString& protocolo)
{
    if (protocolo == u"postgresql") return QStringLiteral("QPSQL");
    if (protocolo == u"firebird") return QStringLiteral("QIBASE");
    return QStringLiteral("QSQLITE");
}

QString texto(const QSqlError& e) { return e.databaseText().isEmpty() ? e.text() : e.databaseText(); }
}

OutraEstacao::OutraEstacao(const db::ConnectionSettings& settings, const QString& nome)
    : nome_(nome), protocolo_(settings.protocol)
{
    QSqlDatabase dbh = QSqlDatabase::addDatabase(driver(protocolo_), nome_);
    dbh.setDatabaseName(settings.database);
    dbh.setHostName(settings.host);
    if (settings.port > 0) dbh.setPort(settings.port);
    dbh.setUserName(settings.user);
    dbh.setPassword(settings.password);
    if (protocolo_ == u"sqlite") dbh.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (protocolo_ == u"firebird") dbh.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!dbh.open()) erro_ = texto(dbh.lastError());
}

OutraEstacao::~OutraEstacao()
{
    {
        QSqlDatabase dbh = QSqlDatabase::database(nome_, false);
        dbh.close();
    }
    QSqlDatabase::removeDatabase(nome_);
}

QString OutraEstacao::inicia()
{
    QSqlDatabase dbh = QSqlDatabase::database(nome_, false);
    if (protocolo_ == u"sqlite") return executa(QStringLiteral("BEGIN IMMEDIATE"));
    return dbh.transaction() ? QString() : texto(dbh.lastError());
}

QString OutraEstacao::confirma()
{
    QSqlDatabase dbh = QSqlDatabase::database(nome_, false);
    if (protocolo_ == u"sqlite") return executa(QStringLiteral("COMMIT"));
    return dbh.commit() ? QString() : texto(dbh.lastError());
}

QString OutraEstacao::desfaz()
{
    QSqlDatabase dbh = QSqlDatabase::database(nome_, false);
    if (protocolo_ == u"sqlite") return executa(QStringLiteral("ROLLBACK"));
    return dbh.rollback() ? QString() : texto(dbh.lastError());
}

QString OutraEstacao::executa(const QString& sql, const QVariantList& parametros)
{
    QSqlQuery q(QSqlDatabase::database(nome_, false));
    if (parametros.isEmpty()) return q.exec(sql) ? QString() : texto(q.lastError());
    if (!q.prepare(sql)) return texto(q.lastError());
    for (const QVariant& p : parametros) q.addBindValue(p);
    return q.exec() ? QString() : texto(q.lastError());
}

QVariant OutraEstacao::valor(const QString& sql, const QVariantList& parametros)
{
    QSqlQuery q(QSqlDatabase::database(nome_, false));
    q.prepare(sql);
    for (const QVariant& p : parametros) q.addBindValue(p);
    if (!q.exec() || !q.next()) return {};
    return q.value(0);
}
