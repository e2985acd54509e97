/*
 * Runs a second copy of the test executable and reads newline-terminated text from it. The
 * constructor passes the database name and the role's words, which reach executa in the child;
 * that opens the database and runs the role. The parent gathers the bytes in `pendente_`, from
 * which proximaLinha takes one line at a time and termina takes the rest.
 */
#include "support/estacao_processo.h"
#include "common/db/database.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QtTest>
#include <cstdio>
#include <signal.h>

EstacaoProcesso::EstacaoProcesso(const TestDatabase& banco, const QStringList& papel)
{
    // The child's errors go straight to this process's standard error, so they never mix with the
    // event lines.
    processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo_.start(QCoreApplication::applicationFilePath(),
                    QStringList{QStringLiteral("--estacao"), banco.settings().database} + papel);
    if (!processo_.waitForStarted(10000)) qWarning("outra estação não iniciou: %s", qPrintable(processo_.errorString()));
}

EstacaoProcesso::~EstacaoProcesso()
{
    if (processo_.state() != QProcess::NotRunning) {
        processo_.kill();
        processo_.waitForFinished(5000);
    }
}

QString EstacaoProcesso::proximaLinha(int esperaMs)
{
    const QDeadlineTimer prazo(esperaMs);
    while (!pendente_.contains('\n')) {
        pendente_ += processo_.readAllStandardOutput();
        if (pendente_.contains('\n')) break;
        if (prazo.hasExpired() || processo_.state() == QProcess::NotRunning) {
            // The child may write and exit after the read above, so one last read keeps its final
            // line.
            pendente_ += processo_.readAllStandardOutput();
            if (!pendente_.contains('\n')) return {};
            break;
        }
        processo_.waitForReadyRead(int(std::max<qint64>(1, std::min<qint64>(prazo.remainingTime(), 200))));
    }
    const qsizetype fim = pendente_.indexOf('\n');
    const QString linha = QString::fromUtf8(pendente_.left(fim));
    pendente_.remove(0, fim + 1);
    return linha;
}

QStringList EstacaoProcesso::termina(int esperaMs)
{
    if (!processo_.waitForFinished(esperaMs)) qWarning("outra estação não terminou a tempo");
    pendente_ += processo_.readAllStandardOutput();
    QStringList linhas;
    for (const QByteArray& l : pendente_.split('\n'))
        if (!l.isEmpty()) linhas << QString::fromUtf8(l);
    pendente_.clear();
    // A failure becomes an extra line, such as "SAIDA 2" for status 2, which upsets a comparison
    // with the expected lines.
    if (processo_.exitStatus() != QProcess::NormalExit || processo_.exitCode() != 0)
        linhas << QStringLiteral("SAIDA %1").arg(processo_.exitCode());
    return linhas;
}

bool EstacaoProcesso::interrompe(int sinal, int esperaMs)
{
    if (processo_.state() == QProcess::NotRunning || ::kill(pid_t(processo_.processId()), sinal) != 0) return false;
    return processo_.waitForFinished(esperaMs);
}

int EstacaoProcesso::executa(const QStringList& argumentos, const Papel& papel)
{
    QString erro;
    if (argumentos.isEmpty() || !db::Database::open(TestDatabase::settingsFor(argumentos.first()), &erro)) {
        std::fprintf(stderr, "outra estação: %s\n", qPrintable(erro));
        return 2;
    }
    const auto escreve = [](const QString& linha) {
        std::fprintf(stdout, "%s\n", linha.toUtf8().constData());
        // Output to a pipe is buffered in blocks; without the flush the parent would wait for a
        // line already written.
        std::fflush(stdout);
    };
    const int status = papel(argumentos.mid(1), escreve);
    db::Database::close();
    return status;
}
