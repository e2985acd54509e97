/*
 * Gives each test a throwaway database on SQLite, PostgreSQL or Firebird and removes it at the
 * end. The database is either created empty or copied from a model that modelo_pronto fills on
 * first request and then closes. Building a model uses the program's own connection, so the
 * constructors obtain the copy first and call abre afterwards. Setup failures stop the test
 * program through qFatal instead of being returned.
 */
#include "support/test_database.h"
#include "common/db/db_error.h"
#include "common/db/schema.h"
#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <atomic>

namespace {
QString env(const char* name) { return qEnvironmentVariable(name); }

QString uniqueName()
{
    // The process id keeps test programs running side by side apart, the counter the databases
    // within one: bil_t_4711_1, then bil_t_4711_2.
    static std::atomic<int> serial{0};
    return QStringLiteral("bil_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
}

// The server runs as its own user and must be able to write the copy.
void copiaArquivoFirebird(const QString& de, const QString& para)
{
    // QFile::copy does not overwrite, so a leftover file has to go first.
    QFile::remove(para);
    if (!QFile::copy(de, para)) qFatal("Não foi possível copiar o banco Firebird modelo para %s", qPrintable(para));
    QFile::setPermissions(para, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                                    | QFile::ReadOther | QFile::WriteOther);
}

// Runs one administrative statement on the PostgreSQL maintenance database.
void postgresAdmin(const db::ConnectionSettings& s, const QString& sql)
{
    const QString name = QStringLiteral("bil_admin");
    {
        // The inner block ends the handle and its query before removeDatabase, which requires that
        // nothing still uses the connection.
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        admin.setHostName(s.host);
        admin.setPort(s.port);
        admin.setUserName(s.user);
        admin.setPassword(s.password);
        // PostgreSQL cannot drop the database a session is connected to, so the statement runs
        // from this one.
        admin.setDatabaseName(QStringLiteral("postgres"));
        if (!admin.open()) qFatal("PostgreSQL de teste indisponível: %s", qPrintable(admin.lastError().text()));
        QSqlQuery q(admin);
        if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        admin.close();
    }
    QSqlDatabase::removeDatabase(name);
}
}

QString TestDatabase::requestedProtocol()
{
    const QString p = env("BIL_TEST_PROTOCOL");
    return p.isEmpty() ? QStringLiteral("sqlite") : p;
}

bool TestDatabase::available() { return available(requestedProtocol()); }

bool TestDatabase::available(const QString& p)
{
    if (p == u"sqlite") return true;
    if (p == u"postgresql") return !env("BIL_TEST_PG_PORT").isEmpty();
    // The template is required too, because cria_vazio copies that file instead of creating a
    // database.
    if (p == u"firebird") return !env("BIL_TEST_FB_PORT").isEmpty() && !env("BIL_TEST_FB_TEMPLATE").isEmpty();
    // An unknown protocol counts as not configured, so BIL_DB_TEST_MAIN exits with 77.
    return false;
}

db::ConnectionSettings TestDatabase::settingsFor(const QString& database)
{
    return settingsFor(database, requestedProtocol());
}

db::ConnectionSettings TestDatabase::settingsFor(const QString& database, const QString& protocolo)
{
    db::ConnectionSettings s;
    s.protocol = protocolo;
    s.database = database;
    if (s.protocol == u"postgresql") {
        s.host = env("BIL_TEST_PG_HOST").isEmpty() ? QStringLiteral("127.0.0.1") : env("BIL_TEST_PG_HOST");
        s.port = env("BIL_TEST_PG_PORT").toInt();
        s.user = env("BIL_TEST_PG_USER");
        s.password = env("BIL_TEST_PG_PASSWORD");
    } else if (s.protocol == u"firebird") {
        s.host = env("BIL_TEST_FB_HOST").isEmpty() ? QStringLiteral("127.0.0.1") : env("BIL_TEST_FB_HOST");
        s.port = env("BIL_TEST_FB_PORT").toInt();
        s.user = env("BIL_TEST_FB_USER");
        s.password = env("BIL_TEST_FB_PASSWORD");
    }
    return s;
}

QSqlDatabase TestDatabase::openOther(const QString& name) const
{
    static const QMap<QString, QString> drivers = {{QStringLiteral("sqlite"), QStringLiteral("QSQLITE")},
                                                   {QStringLiteral("postgresql"), QStringLiteral("QPSQL")},
                                                   {QStringLiteral("firebird"), QStringLiteral("QIBASE")}};
    QSqlDatabase other = QSqlDatabase::addDatabase(drivers.value(protocol_), name);
    other.setDatabaseName(settings_.database);
    other.setHostName(settings_.host);
    if (settings_.port > 0) other.setPort(settings_.port);
    other.setUserName(settings_.user);
    other.setPassword(settings_.password);
    if (protocol_ == u"sqlite") other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (protocol_ == u"firebird") other.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    // Only a warning: the handle is returned even when closed, so the caller has to check
    // isOpen().
    if (!other.open()) qWarning("Segunda conexão de teste falhou: %s", qPrintable(other.lastError().text()));
    return other;
}

void TestDatabase::cria_vazio(const QString& unique)
{
    if (protocol_ == u"sqlite") {
        // The directory removes itself and the file with this object, which is why dropName_ stays
        // empty for SQLite.
        dir_ = std::make_unique<QTemporaryDir>();
        settings_ = settingsFor(dir_->filePath(QStringLiteral("teste.db")), protocol_);
    } else if (protocol_ == u"postgresql") {
        settings_ = settingsFor(unique, protocol_);
        // PostgreSQL accepts an encoding other than the template's own only when copying
        // template0.
        postgresAdmin(settings_, QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(unique));
        dropName_ = unique;
    } else if (protocol_ == u"firebird") {
        // The server opens this path and QFile copies to it, so both must see the directory under
        // the same name.
        settings_ = settingsFor(env("BIL_TEST_FB_DIR") + u'/' + unique + QStringLiteral(".fdb"), protocol_);
        copiaArquivoFirebird(env("BIL_TEST_FB_TEMPLATE"), settings_.database);
        dropName_ = settings_.database;
    } else {
        qFatal("Protocolo de teste desconhecido: %s", qPrintable(protocol_));
    }
}

void TestDatabase::copia_de(const TestDatabase& modelo, const QString& unique)
{
    if (protocol_ == u"sqlite") {
        dir_ = std::make_unique<QTemporaryDir>();
        settings_ = settingsFor(dir_->filePath(QStringLiteral("teste.db")));
        if (!QFile::copy(modelo.settings_.database, settings_.database))
            qFatal("Não foi possível copiar o banco modelo para %s", qPrintable(settings_.database));
    } else if (protocol_ == u"postgresql") {
        settings_ = settingsFor(unique);
        // PostgreSQL refuses to copy a template that has other sessions connected, so the model
        // has to be closed by now.
        postgresAdmin(settings_, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(unique, modelo.dropName_));
        dropName_ = unique;
    } else {
        settings_ = settingsFor(env("BIL_TEST_FB_DIR") + u'/' + unique + QStringLiteral(".fdb"));
        copiaArquivoFirebird(modelo.settings_.database, settings_.database);
        dropName_ = settings_.database;
    }
}

void TestDatabase::abre()
{
    QString error;
    if (!db::Database::open(settings_, &error, db::Abertura::CriaArquivo))
        qFatal("Conexão de teste falhou: %s", qPrintable(error));
}

TestDatabase::TestDatabase(bool withSchema) : protocol_(requestedProtocol())
{
    // Every test function starting on the bare schema copies one built once per program.
    static const Modelo esquema{QStringLiteral("esquema"), [] {}};
    if (withSchema) {
        // modelo_pronto may open and close the program's connection while it builds the model;
        // abre below then opens it on the copy.
        copia_de(modelo_pronto(esquema), uniqueName());
    } else {
        cria_vazio(uniqueName());
    }
    abre();
}

TestDatabase::TestDatabase(const QString& protocolo, bool withSchema) : protocol_(protocolo)
{
    // No model is used here: models are built for the requested protocol, which may differ from
    // this one.
    cria_vazio(uniqueName());
    abre();
    if (withSchema) db::cria_esquema();
}

TestDatabase::TestDatabase(const Modelo& modelo) : protocol_(requestedProtocol())
{
    copia_de(modelo_pronto(modelo), uniqueName());
    abre();
}

const TestDatabase& TestDatabase::modelo_pronto(const Modelo& modelo)
{
    // The models live until the program ends; the copies are what the tests change.
    static QMap<QString, std::shared_ptr<TestDatabase>> modelos;
    std::shared_ptr<TestDatabase>& pronto = modelos[modelo.nome];
    if (!pronto) {
        // False matters: with true the constructor would ask for the bare schema model and come
        // back here without end.
        auto novo = std::make_shared<TestDatabase>(false);
        try {
            db::cria_esquema();
            modelo.preenche();
        } catch (const db::DbError& e) {
            qFatal("Preparação do banco modelo %s falhou: %s\n%s", qPrintable(modelo.nome), qPrintable(e.text()),
                   qPrintable(e.statement()));
        }
        db::Database::close();
        // By the time the model is destroyed, the program's connection may belong to another
        // database, so its destructor must not close it.
        novo->fechado_ = true;
        pronto = novo;
        // The new entry is already in the map, so the size is 1 just for the first model and the
        // routine is registered once. It runs as the application object is destroyed, while Qt's
        // SQL drivers can still serve the drops; static destruction would come too late.
        if (modelos.size() == 1) qAddPostRoutine([] { modelos.clear(); });
    }
    return *pronto;
}

void TestDatabase::reopen()
{
    db::Database::close();
    QString error;
    if (!db::Database::open(settings_, &error)) qFatal("Reconexão de teste falhou: %s", qPrintable(error));
}

TestDatabase::~TestDatabase()
{
    // Closed before the removal below and before dir_, a member, deletes the SQLite file after
    // this body.
    if (!fechado_) db::Database::close();
    // FORCE ends sessions still connected, such as one left from openOther, which would otherwise
    // make the drop fail.
    if (protocol_ == u"postgresql" && !dropName_.isEmpty())
        postgresAdmin(settings_, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(dropName_));
    else if (protocol_ == u"firebird" && !dropName_.isEmpty())
        QFile::remove(dropName_);
}
