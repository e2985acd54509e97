// Lines of a text file read one at a time and bounded: the breaks each mode knows, a break split
// between two blocks, and a line longer than the bound kept short with its whole length counted.
#include "common/linhas_de_texto.h"
#include <QBuffer>
#include <QtTest>

using Quebras = LeitorDeLinhas::Quebras;

namespace {
// Every line as "bytes/length" ("+" marks a line cut at the bound).
QStringList le(QByteArray texto, qsizetype maximo, Quebras quebras, qint64 bloco)
{
    QBuffer buffer(&texto);
    buffer.open(QIODevice::ReadOnly);
    LeitorDeLinhas leitor(buffer, maximo, quebras, bloco);
    QStringList linhas;
    while (const auto l = leitor.proxima())
        linhas << QString::fromLatin1(l->bytes) + u'/' + QString::number(l->tamanho) + (l->cortada() ? QStringLiteral("+") : QString());
    if (leitor.erro()) linhas << QStringLiteral("erro");
    return linhas;
}
}  // namespace

class TstLinhasDeTexto : public QObject {
    Q_OBJECT

private slots:
    void linhas_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<int>("modo");  // Quebras
        QTest::addColumn<QStringList>("linhas");
        const int lf = int(Quebras::LF), cr_ou_lf = int(Quebras::CR_ou_LF);
        QTest::newRow("vazio") << QByteArray() << cr_ou_lf << QStringList();
        QTest::newRow("uma quebra só") << QByteArray("\r\n") << cr_ou_lf << QStringList{"/0"};
        QTest::newRow("sem quebra no fim") << QByteArray("ab\ncd") << lf << QStringList{"ab/2", "cd/2"};
        QTest::newRow("CR LF, LF e CR") << QByteArray("a\r\nb\nc\rd\n") << cr_ou_lf << QStringList{"a/1", "b/1", "c/1", "d/1"};
        QTest::newRow("LF CR são duas quebras") << QByteArray("a\n\rb") << cr_ou_lf << QStringList{"a/1", "/0", "b/1"};
        QTest::newRow("linha vazia no meio") << QByteArray("a\n\nb\n") << lf << QStringList{"a/1", "/0", "b/1"};
        QTest::newRow("só LF: o CR fica na linha") << QByteArray("a\r\nb\rc\n") << lf << QStringList{"a\r/2", "b\rc/3"};
        QTest::newRow("linhas além do limite")
            << QByteArray("abcdefgh\r\nabcde\rxy") << cr_ou_lf << QStringList{"abcde/8+", "abcde/5", "xy/2"};
        QTest::newRow("uma linha enorme sem quebra")
            << QByteArray(100000, 'x') << lf << QStringList{"xxxxx/100000+"};
    }

    // Every case read in blocks of every size from 1 to 8 bytes: a CR LF split between two blocks
    // is still one break.
    void linhas()
    {
        QFETCH(QByteArray, texto);
        QFETCH(int, modo);
        QFETCH(QStringList, linhas);
        for (qint64 bloco : {1, 2, 3, 5, 8, 64 * 1024})
            QCOMPARE(le(texto, 5, Quebras(modo), bloco), linhas);
    }
};

QTEST_APPLESS_MAIN(TstLinhasDeTexto)
#include "tst_linhas_de_texto.moc"
