#pragma once
#include "common/db/database.h"
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// A fresh, empty database of the protocol named by BIL_TEST_PROTOCOL (sqlite when unset), opened
// as the program's connection. PostgreSQL and Firebird come from the environment the test
// command sets up (BIL_TEST_PG_* and BIL_TEST_FB_*); without them the test is skipped.
class TestDatabase {
public:
    // Starting rows shared by many test functions: built once per test program under its name (the
    // schema, then `preenche`), then copied for each database that asks for it, which is much
    // cheaper than filling it again on a server.
    struct Modelo {
        QString nome;
        std::function<void()> preenche;
    };

    // Creates the database and opens the connection; with `withSchema` also creates every table.
    explicit TestDatabase(bool withSchema = true);
    // A new database on the server of `protocolo`, whatever the test's protocol is (for a test that
    // works across two servers), opened; without tables, or with every table when `withSchema`.
    TestDatabase(const QString& protocolo, bool withSchema);
    // A copy of the model, opened as the program's connection.
    explicit TestDatabase(const Modelo& modelo);
    ~TestDatabase();

    QString protocol() const { return protocol_; }
    db::ConnectionSettings settings() const { return settings_; }
    // Closes and reopens the connection (to check what really reached the server).
    void reopen();

    // A plain Qt connection named `name` to the same database, as another workstation opens it;
    // use and remove it in the thread that opened it.
    QSqlDatabase openOther(const QString& name) const;
    // The settings of an existing database of the requested protocol (another process's test
    // database), the server taken from the environment.
    static db::ConnectionSettings settingsFor(const QString& database);
    static db::ConnectionSettings settingsFor(const QString& database, const QString& protocolo);

    // True when the server for BIL_TEST_PROTOCOL (or `protocolo`) is configured in the environment.
    static bool available();
    static bool available(const QString& protocolo);
    static QString requestedProtocol();

private:
    // Creates an empty database of the protocol under `unique` (nothing opened).
    void cria_vazio(const QString& unique);
    // Creates the database as a copy of the model's database.
    void copia_de(const TestDatabase& modelo, const QString& unique);
    void abre();
    // The model's database, built on its first request.
    static const TestDatabase& modelo_pronto(const Modelo& modelo);

    QString protocol_;
    db::ConnectionSettings settings_;
    bool fechado_ = false;  // a model: closed after it was built, not the program's connection
    QString dropName_;  // PostgreSQL database or Firebird file to remove at the end
    std::unique_ptr<QTemporaryDir> dir_;
};

// The application of a test program: a widget one where the program links the forms (QtTest then
// declares QApplication), a plain one for the tests of widget-free code.
#ifdef QT_WIDGETS_LIB
#define BIL_TEST_APPLICATION QApplication
#else
#define BIL_TEST_APPLICATION QCoreApplication
#endif

// main() for a database test: exits 77 (skipped) when the requested server is not configured.
#define BIL_DB_TEST_MAIN(TestClass)                                            \
    int main(int argc, char** argv)                                           \
    {                                                                         \
        BIL_TEST_APPLICATION app(argc, argv);                                 \
        if (!TestDatabase::available()) return 77;                            \
        TestClass tc;                                                         \
        QTEST_SET_MAIN_SOURCE_PATH                                            \
        return QTest::qExec(&tc, argc, argv);                                 \
    }
