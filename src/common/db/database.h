#pragma once
#include "common/db/dialect.h"
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace db {

// The six DataBase values of the configuration file.
struct ConnectionSettings {
    QString protocol;   // "sqlite", "postgresql", "firebird" or "mssql"
    QString host;
    int port = 0;       // 0: the driver's default port
    QString database;   // file path (sqlite, firebird) or database name
    QString user;
    QString password;
};

// Maps the configuration's protocol text to a protocol; "firebird" is matched on its first 8 characters.
std::optional<Protocol> protocolFromText(const QString& text);

// The program's one connection. Opened at start-up, closed when the main form closes.
class Database {
public:
    // Opens the connection; on failure returns false and puts the driver's text into `error`.
    static bool open(const ConnectionSettings& settings, QString* error = nullptr);
    static void close();
    static bool isOpen();
    static QSqlDatabase handle();
    static const Dialect& dialect();
    static Protocol protocol() { return dialect().protocol(); }
    static const ConnectionSettings& settings();

    // Name of the Qt connection; every query of the application runs on it.
    static QString connectionName() { return QStringLiteral("bilheteria"); }
};

}  // namespace db
