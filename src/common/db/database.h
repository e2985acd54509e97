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
    int espera_bloqueio = 10;  // seconds a statement waits for rows another workstation holds
};

// How open() treats an embedded database file that does not exist yet.
enum class Abertura {
    Existente,    // the file must exist and be writable: a mistyped path is an error, not a new database
    CriaArquivo,  // creates an empty file first (the demo and database-creation tools, the tests)
};

// Maps the configuration's protocol text to a protocol; "firebird" is matched on its first 8 characters.
std::optional<Protocol> protocolFromText(const QString& text);

// A connection of its own named `nome`, opened as the program's connection is (driver, options,
// the session's bounded lock wait), for a tool that reads one database while it writes another
// through the program's connection. On failure returns false with the driver's text in `error`
// and leaves nothing registered; the caller closes it and removes it (QSqlDatabase::removeDatabase).
bool abre_conexao(const ConnectionSettings& settings, const QString& nome, QString* error = nullptr,
                  Abertura abertura = Abertura::Existente);

// The program's one connection. Opened at start-up, closed when the main form closes.
class Database {
public:
    // Opens the connection; on failure returns false and puts the driver's text into `error`.
    static bool open(const ConnectionSettings& settings, QString* error = nullptr,
                     Abertura abertura = Abertura::Existente);
    static void close();
    static bool isOpen();
    static QSqlDatabase handle();
    static const Dialect& dialect();
    static Protocol protocol() { return dialect().protocol(); }
    static const ConnectionSettings& settings();

    // A lost connection is marked when a statement fails and the server no longer answers; the
    // next action reopens it. Returns true when it reopened the connection now; throws DbError
    // (Falha::ConexaoPerdida) when the server still cannot be reached.
    static bool garante_conexao();
    static void marca_conexao_perdida();
    // SQLite: when the process lost its locks on the database's files (some code closed a
    // descriptor of them) or holds a -wal another process deleted, reopens the connection
    // before anything is written through it. Returns true when it reopened; throws DbError
    // (Falha::ConexaoPerdida) when it could not. Called outside any transaction; a read is
    // looked at no more than a few times a second.
    enum class Conferencia { Escrita, Leitura };
    static bool confere_arquivos(Conferencia conferencia = Conferencia::Escrita);
    // The same test without acting on it; false on the servers.
    static bool arquivos_em_risco();
    static bool conexao_perdida();
    // Goes up each time the connection is opened or reopened: a statement prepared on an earlier
    // connection must be prepared again.
    static int geracao();
    // True when the server answers a trivial statement on the connection.
    static bool responde();

    // Name of the Qt connection; every query of the application runs on it.
    static QString connectionName() { return QStringLiteral("bilheteria"); }
};

}  // namespace db
