#include "common/db/database.h"
#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {
std::unique_ptr<Dialect>& currentDialect()
{
    static std::unique_ptr<Dialect> dialect;
    return dialect;
}

ConnectionSettings& currentSettings()
{
    static ConnectionSettings settings;
    return settings;
}

QString driverFor(Protocol p)
{
    switch (p) {
    case Protocol::SQLite: return QStringLiteral("QSQLITE");
    case Protocol::PostgreSQL: return QStringLiteral("QPSQL");
    case Protocol::Firebird: return QStringLiteral("QIBASE");
    case Protocol::MSSQL: return QStringLiteral("QODBC");
    }
    return {};
}

bool runPragma(QSqlDatabase& dbh, const QString& sql, QString* error)
{
    QSqlQuery q(dbh);
    if (q.exec(sql)) return true;
    if (error) *error = q.lastError().text();
    return false;
}
}  // namespace

std::optional<Protocol> protocolFromText(const QString& text)
{
    const QString p = text.trimmed().toLower();
    if (p == u"sqlite") return Protocol::SQLite;
    if (p == u"postgresql") return Protocol::PostgreSQL;
    if (p.left(8) == u"firebird") return Protocol::Firebird;
    if (p == u"mssql") return Protocol::MSSQL;
    return std::nullopt;
}

bool Database::open(const ConnectionSettings& settings, QString* error)
{
    close();
    const auto protocol = protocolFromText(settings.protocol);
    if (!protocol) {
        if (error) *error = QStringLiteral("Protocolo desconhecido: \"%1\"").arg(settings.protocol);
        return false;
    }
    QSqlDatabase dbh = QSqlDatabase::addDatabase(driverFor(*protocol), connectionName());
    if (!dbh.isValid()) {
        if (error) *error = QStringLiteral("Driver %1 não disponível").arg(driverFor(*protocol));
        QSqlDatabase::removeDatabase(connectionName());
        return false;
    }
    if (*protocol == Protocol::MSSQL) {
        // Through unixODBC with FreeTDS: the host, port and database go into the connection string.
        dbh.setDatabaseName(QStringLiteral("DRIVER={FreeTDS};SERVER=%1;PORT=%2;DATABASE=%3;TDS_Version=7.4")
                                .arg(settings.host).arg(settings.port > 0 ? settings.port : 1433)
                                .arg(settings.database));
    } else {
        dbh.setDatabaseName(settings.database);
        dbh.setHostName(settings.host);
        if (settings.port > 0) dbh.setPort(settings.port);
    }
    dbh.setUserName(settings.user);
    dbh.setPassword(settings.password);
    if (*protocol == Protocol::SQLite)
        dbh.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    else if (*protocol == Protocol::Firebird)
        dbh.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    else if (*protocol == Protocol::PostgreSQL)
        dbh.setConnectOptions(QStringLiteral("connect_timeout=10"));

    if (!dbh.open()) {
        if (error) *error = dbh.lastError().text();
        dbh = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName());
        return false;
    }
    if (*protocol == Protocol::SQLite) {
        if (!runPragma(dbh, QStringLiteral("PRAGMA journal_mode=WAL"), error)
            || !runPragma(dbh, QStringLiteral("PRAGMA synchronous=NORMAL"), error)) {
            dbh.close();
            dbh = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName());
            return false;
        }
    }
    currentDialect() = Dialect::forProtocol(*protocol);
    currentSettings() = settings;
    return true;
}

void Database::close()
{
    if (!QSqlDatabase::contains(connectionName())) return;
    {
        QSqlDatabase dbh = QSqlDatabase::database(connectionName(), false);
        dbh.close();
    }
    QSqlDatabase::removeDatabase(connectionName());
    currentDialect().reset();
}

bool Database::isOpen()
{
    return QSqlDatabase::contains(connectionName()) && QSqlDatabase::database(connectionName(), false).isOpen();
}

QSqlDatabase Database::handle() { return QSqlDatabase::database(connectionName(), false); }

const Dialect& Database::dialect()
{
    // Before a connection exists, statements are still built for the embedded default.
    if (!currentDialect()) currentDialect() = Dialect::forProtocol(Protocol::SQLite);
    return *currentDialect();
}

const ConnectionSettings& Database::settings() { return currentSettings(); }

}  // namespace db
