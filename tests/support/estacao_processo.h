#pragma once
#include "support/test_database.h"
#include <QProcess>
#include <QStringList>
#include <functional>

// Another workstation: this test program started again as a separate process on the same test
// database, playing a role the test names. It talks through its standard output, one line per
// event, so the test can wait for "it holds the lock now".
class EstacaoProcesso {
public:
    // Starts the program with "--estacao <database> <papel...>".
    EstacaoProcesso(const TestDatabase& banco, const QStringList& papel);
    ~EstacaoProcesso();

    // The next line the workstation wrote; empty when it wrote none within the time.
    QString proximaLinha(int esperaMs = 30000);
    // Waits for the end; every line not read yet. Fails the test when the process failed.
    QStringList termina(int esperaMs = 60000);
    // Sends the signal to the workstation; true when it ended within the time (`processo()` then
    // tells how).
    bool interrompe(int sinal, int esperaMs);
    const QProcess& processo() const { return processo_; }

    // The role of a workstation process: opens the program's connection to `database` and runs
    // `papel`, which writes its lines through `escreve`. Returns the exit status.
    using Papel = std::function<int(const QStringList& papel, const std::function<void(const QString&)>& escreve)>;
    static int executa(const QStringList& argumentos, const Papel& papel);

private:
    QProcess processo_;
    QByteArray pendente_;
};

// main() for a database test whose workstations are separate processes of the same program.
#define BIL_DB_TEST_MAIN_ESTACAO(TestClass, papel)                              \
    int main(int argc, char** argv)                                           \
    {                                                                         \
        BIL_TEST_APPLICATION app(argc, argv);                                 \
        if (!TestDatabase::available()) return 77;                            \
        if (app.arguments().value(1) == QStringLiteral("--estacao"))          \
            return EstacaoProcesso::executa(app.arguments().mid(2), papel);      \
        TestClass tc;                                                         \
        QTEST_SET_MAIN_SOURCE_PATH                                            \
        return QTest::qExec(&tc, argc, argv);                                 \
    }
