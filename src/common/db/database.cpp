#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/travas_sqlite.h"
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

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

bool& perdida()
{
    static bool p = false;
    return p;
}

// The embedded database's file, absolute, as opened.
QString& caminhoSqlite()
{
    static QString caminho;
    return caminho;
}

int& contadorGeracao()
{
    static int g = 0;
    return g;
}

bool runStatement(QSqlDatabase& dbh, const QString& sql, const QVariantList& params, QString* error)
{
    QSqlQuery q(dbh);
    const bool ok = params.isEmpty() ? q.exec(sql) : [&] {
        if (!q.prepare(sql)) return false;
        for (const QVariant& p : params) q.addBindValue(p);
        return q.exec();
    }();
    if (ok) return true;
    if (error) *error = texto_do_servidor(q.lastError());
    return false;
}

// The embedded database is one file that must exist and be writable: SQLite would otherwise
// create a new empty database at a mistyped path, or accept a read-only file until the first save.
bool arquivoUtilizavel(const QString& path, Abertura abertura, QString* error)
{
    const auto falha = [error](const QString& texto) {
        if (error) *error = texto;
        return false;
    };
    if (path.trimmed().isEmpty()) return falha(QStringLiteral("Banco_de_Dados não informado no arquivo de configuração."));
    QFileInfo info(path);
    if (!info.exists()) {
        if (abertura == Abertura::Existente)
            return falha(QStringLiteral("Arquivo do banco de dados não encontrado: %1").arg(path));
        QFile novo(path);
        if (!novo.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return falha(QStringLiteral("Não foi possível criar o arquivo do banco de dados %1: %2").arg(path, novo.errorString()));
        novo.close();
        info.refresh();
    }
    if (!info.isFile()) return falha(QStringLiteral("O banco de dados não é um arquivo: %1").arg(path));
    // A file without any write permission is read-only on purpose, even for the administrator.
    const auto escrita = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!info.isWritable() || !(info.permissions() & escrita))
        return falha(QStringLiteral("O arquivo do banco de dados não pode ser gravado: %1").arg(path));
    // The write-ahead log lives beside the file.
    const QFileInfo pasta(info.absolutePath());
    if (!pasta.isWritable() || !(pasta.permissions() & escrita))
        return falha(QStringLiteral("A pasta do banco de dados não pode ser gravada: %1").arg(pasta.filePath()));
    return true;
}

// Settings of the session that every (re)opened connection gets: the bounded lock wait above all.
bool configuraSessao(QSqlDatabase& dbh, Protocol protocol, const ConnectionSettings& settings, QString* error)
{
    const int espera = std::max(1, settings.espera_bloqueio);
    switch (protocol) {
    case Protocol::SQLite:
        // The busy timeout is a connect option (set before opening).
        return runStatement(dbh, QStringLiteral("PRAGMA journal_mode=WAL"), {}, error)
               && runStatement(dbh, QStringLiteral("PRAGMA synchronous=NORMAL"), {}, error);
    case Protocol::PostgreSQL:
        return runStatement(dbh, QStringLiteral("SELECT set_config('lock_timeout', ?, false)"),
                            {QString::number(espera * 1000)}, error);
    case Protocol::MSSQL:
        return runStatement(dbh, QStringLiteral("DECLARE @espera INT = ?; SET LOCK_TIMEOUT @espera"),
                            {espera * 1000}, error);
    case Protocol::Firebird:
        // QIBASE starts every transaction with the default parameters (wait without a timeout)
        // and offers no way to pass a lock timeout: a second writer waits until the first
        // transaction ends and then gets an update conflict, told as the lock message.
        return true;
    }
    return true;
}

// Closes an SQLite connection without the checkpoint and the removal of the -wal that the last
// user of a database does on close. A connection whose locks were dropped cannot know whether it
// is the last user: its checkpoint could copy stale pages over another workstation's commits and
// its removal could delete the live -wal of another process.
void fechaSemCheckpoint(QSqlDatabase& dbh)
{
    const QVariant h = dbh.driver() ? dbh.driver()->handle() : QVariant();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0) {
        if (sqlite3* conexao = *static_cast<sqlite3* const*>(h.constData()))
            sqlite3_db_config(conexao, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    dbh.close();
}

bool arquivosEmRisco()
{
    return !caminhoSqlite().isEmpty() && situacao_dos_arquivos(caminhoSqlite()).em_risco();
}

QString probeStatement(Protocol p)
{
    return p == Protocol::Firebird ? QStringLiteral("SELECT 1 FROM RDB$DATABASE") : QStringLiteral("SELECT 1");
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

bool abre_conexao(const ConnectionSettings& settings, const QString& nome, QString* error, Abertura abertura)
{
    const auto protocol = protocolFromText(settings.protocol);
    if (!protocol) {
        if (error) *error = QStringLiteral("Protocolo desconhecido: \"%1\"").arg(settings.protocol);
        return false;
    }
    QSqlDatabase dbh = QSqlDatabase::addDatabase(driverFor(*protocol), nome);
    if (!dbh.isValid()) {
        if (error) *error = QStringLiteral("Driver %1 não disponível").arg(driverFor(*protocol));
        QSqlDatabase::removeDatabase(nome);
        return false;
    }
    if (*protocol == Protocol::MSSQL) {
        // Through unixODBC with FreeTDS: the host, port and database go into the connection string.
        dbh.setDatabaseName(QStringLiteral("DRIVER={FreeTDS};SERVER=%1;PORT=%2;DATABASE=%3;TDS_Version=7.4")
                                .arg(settings.host).arg(settings.port > 0 ? settings.port : 1433)
                                .arg(settings.database));
    } else if (*protocol == Protocol::SQLite) {
        if (!arquivoUtilizavel(settings.database, abertura, error)) {
            dbh = QSqlDatabase();
            QSqlDatabase::removeDatabase(nome);
            return false;
        }
        // Read-write without create, in case the file disappears between the check and the open.
        dbh.setDatabaseName(QUrl::fromLocalFile(QFileInfo(settings.database).absoluteFilePath())
                                .toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
    } else {
        dbh.setDatabaseName(settings.database);
        dbh.setHostName(settings.host);
        if (settings.port > 0) dbh.setPort(settings.port);
    }
    dbh.setUserName(settings.user);
    dbh.setPassword(settings.password);
    if (*protocol == Protocol::SQLite)
        dbh.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1")
                                  .arg(std::max(1, settings.espera_bloqueio) * 1000));
    else if (*protocol == Protocol::Firebird)
        dbh.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    else if (*protocol == Protocol::PostgreSQL)
        dbh.setConnectOptions(QStringLiteral("connect_timeout=10"));

    if (!dbh.open() || !configuraSessao(dbh, *protocol, settings, error)) {
        if (error && !dbh.isOpen()) *error = texto_do_servidor(dbh.lastError());
        dbh.close();
        dbh = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome);
        return false;
    }
    return true;
}

bool Database::open(const ConnectionSettings& settings, QString* error, Abertura abertura)
{
    close();
    if (!abre_conexao(settings, connectionName(), error, abertura)) return false;
    const Protocol protocol = *protocolFromText(settings.protocol);
    currentDialect() = Dialect::forProtocol(protocol);
    currentSettings() = settings;
    caminhoSqlite() = protocol == Protocol::SQLite ? QFileInfo(settings.database).absoluteFilePath() : QString();
    perdida() = false;
    ++contadorGeracao();
    return true;
}

bool Database::garante_conexao()
{
    if (!perdida() || !QSqlDatabase::contains(connectionName())) return false;
    descarta_instrucoes_guardadas();
    QSqlDatabase dbh = handle();
    fechaSemCheckpoint(dbh);
    QString erro;
    if (!dbh.open() || !configuraSessao(dbh, protocol(), settings(), &erro)) {
        if (dbh.isOpen()) dbh.close();
        else erro = texto_do_servidor(dbh.lastError());
        throw DbError(mensagem_conexao_perdida(), {}, Falha::ConexaoPerdida, erro);
    }
    perdida() = false;
    ++contadorGeracao();
    return true;
}

bool Database::confere_arquivos(Conferencia conferencia)
{
    // A read on a connection that lost its locks only risks old data: reads are looked at a few
    // times a second, not once per statement; writes always.
    static QElapsedTimer ultima;
    if (conferencia == Conferencia::Leitura && ultima.isValid() && ultima.elapsed() < 200) return false;
    ultima.start();
    if (!arquivosEmRisco() || !isOpen()) return false;
    std::fprintf(stderr, "bilheteria: o processo perdeu as travas do banco de dados %s; conexão reaberta\n",
                 qPrintable(caminhoSqlite()));
    marca_conexao_perdida();
    return garante_conexao();
}

bool Database::arquivos_em_risco() { return arquivosEmRisco(); }

void Database::marca_conexao_perdida() { perdida() = true; }
bool Database::conexao_perdida() { return perdida(); }
int Database::geracao() { return contadorGeracao(); }

bool Database::responde()
{
    QSqlDatabase dbh = handle();
    if (!dbh.isOpen()) return false;
    QSqlQuery q(dbh);
    return q.exec(probeStatement(protocol()));
}

void Database::close()
{
    if (!QSqlDatabase::contains(connectionName())) return;
    descarta_instrucoes_guardadas();
    {
        QSqlDatabase dbh = QSqlDatabase::database(connectionName(), false);
        if (arquivosEmRisco()) fechaSemCheckpoint(dbh);
        else dbh.close();
    }
    QSqlDatabase::removeDatabase(connectionName());
    currentDialect().reset();
    caminhoSqlite().clear();
    perdida() = false;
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
