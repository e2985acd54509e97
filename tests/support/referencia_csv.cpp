/*
 * Gives report tests stable bytes to compare with reference files: the CSV's emission date gives
 * way to a fixed mark, and a PDF becomes text through the external pdftotext. compara checks the
 * bytes against the reference, rewriting it first when BIL_ATUALIZA_REFERENCIAS is set.
 */
#include "support/referencia_csv.h"
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace referencia {

const QByteArray marca_da_emissao = "Emissão:;<data de emissão>\n";

QString arquivo(const QString& nome) { return QStringLiteral(BIL_FONTE_DOS_TESTES "/fixtures/relatorios/") + nome; }

QByteArray com_marca_da_emissao(QByteArray csv)
{
    const QByteArray hoje =
        QStringLiteral("Emissão:;%1\n").arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))).toUtf8();
    const qsizetype onde = csv.indexOf(hoje);
    if (onde >= 0) csv.replace(onde, hoje.size(), marca_da_emissao);
    return csv;
}

QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString texto_do_pdf(const QString& caminho)
{
    QProcess leitor;
    leitor.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
    // Also false when pdftotext could not be started, so a missing program ends in this same
    // failure.
    if (!leitor.waitForFinished(20000)) {
        QTest::qFail("pdftotext did not finish", __FILE__, __LINE__);
        return {};
    }
    return QString::fromUtf8(leitor.readAllStandardOutput());
}

void compara(const QByteArray& obtido, const QString& caminho_da_referencia)
{
    if (qEnvironmentVariableIsSet("BIL_ATUALIZA_REFERENCIAS")) {
        // Leaving the block closes and flushes the file before conteudo reads it back.
        QFile f(caminho_da_referencia);
        QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(caminho_da_referencia));
        f.write(obtido);
    }
    QCOMPARE(obtido, conteudo(caminho_da_referencia));
}

}  // namespace referencia
