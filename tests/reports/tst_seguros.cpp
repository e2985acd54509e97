// The insurance table file read from small sample files: which lines enter the table, the value of
// a section per direction, and what a missing or unreadable file does.
#include "reports/seguros.h"
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QString amostra(const char* nome)
{
    return QFINDTESTDATA(u"../fixtures/seguros/"_s + QString::fromLatin1(nome));
}

// The most memory the process has held so far (VmHWM), in bytes.
qint64 pico_de_memoria()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("VmHWM:")) return linha.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// A file of `megabytes` of `linha` repeated, with `cabeca` first.
QString arquivo_grande(const QTemporaryDir& pasta, const QByteArray& cabeca, const QByteArray& linha, int megabytes)
{
    const QString caminho = pasta.filePath(seguros::nome_do_arquivo);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) qFatal("não gravado");
    f.write(cabeca);
    const QByteArray mega = linha.repeated((1 << 20) / linha.size());
    for (int i = 0; i < megabytes; ++i) f.write(mega);
    return caminho;
}

}  // namespace

class TstSeguros : public QObject {
    Q_OBJECT

private slots:
    // First, while the process's memory peak is still its own: a 50 MB file is read line by line.
    // Headings and blank lines by the million cost nothing; the table is the two lines among them.
    void arquivo_grande_lido_aos_poucos()
    {
        QTemporaryDir pasta;
        //                                 123456789012345678901234567890
        const QString caminho = arquivo_grande(pasta, "01 OURO       1.50      1.75\r\n02 PRATA      0.80      0.90\r\n",
                                               QByteArray("cabe\xe7" "alho ou linha em branco de um relat\xf3" "rio\r\n"), 50);
        const qint64 antes = pico_de_memoria();
        const seguros::Carga carga = seguros::carrega(caminho);
        const qint64 crescimento = pico_de_memoria() - antes;
        QVERIFY(carga.ok());
        QCOMPARE(carga.tabela.linhas().size(), 2);
        QCOMPARE(carga.tabela.por_passageiro(u"02"_s, u"V"_s), Money::parse(u"0.90"_s));
        QVERIFY2(crescimento < 16 * 1024 * 1024, qPrintable(QString::number(crescimento)));
    }

    // A file of table lines by the million is not an insurance table: refused, saying why.
    void linhas_de_seguro_demais()
    {
        QTemporaryDir pasta;
        const QString caminho = arquivo_grande(pasta, {}, "01 OURO       1.50      1.75\n", 2);
        const seguros::Carga carga = seguros::carrega(caminho);
        QCOMPARE(carga.erro, u"Erro na abertura do arquivo "_s + caminho
                                 + u"\nO arquivo tem mais de 10000 linhas de seguro: não é uma tabela de seguros."_s);
        QVERIFY(carga.tabela.linhas().isEmpty());
        // Exactly the bound is still a table.
        QByteArray no_limite = QByteArray("01 OURO       1.50      1.75\n").repeated(seguros::maximo_de_linhas);
        QCOMPARE(seguros::le_tabela(no_limite).linhas().size(), seguros::maximo_de_linhas);
    }

    void linha_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<QString>("secao");
        QTest::addColumn<QString>("ida");
        QTest::addColumn<QString>("volta");
        //                            123456789012345678901234567890
        QTest::newRow("valores") << u"01 OURO       1.50      1.75"_s << true << u"01"_s << u"1.5"_s << u"1.75"_s;
        QTest::newRow("brancos em volta") << u"02            0.8     0.9  "_s << true << u"02"_s << u"0.8"_s << u"0.9"_s;
        QTest::newRow("quatro casas") << u"13 BHSB     0.3333      0.30"_s << true << u"13"_s << u"0.3333"_s << u"0.3"_s;
        QTest::newRow("ida não numérica") << u"05 CACH        ABC      1.00"_s << false << QString() << QString() << QString();
        QTest::newRow("volta vazia") << u"05 CACH       1.00"_s << false << QString() << QString() << QString();
        QTest::newRow("vírgula decimal") << u"05 CACH       1,00      1.00"_s << false << QString() << QString() << QString();
        QTest::newRow("cabeçalho") << u"SC DESCR     IDA      VOLTA"_s << false << QString() << QString() << QString();
        QTest::newRow("vazia") << QString() << false << QString() << QString() << QString();
    }

    void linha()
    {
        QFETCH(QString, linha);
        QFETCH(bool, aceita);
        const auto lido = seguros::le_linha(linha);
        QCOMPARE(lido.has_value(), aceita);
        if (!aceita) return;
        QFETCH(QString, secao);
        QFETCH(QString, ida);
        QFETCH(QString, volta);
        QCOMPARE(lido->secao, secao);
        QCOMPARE(lido->ida.toPlainString(), ida);
        QCOMPARE(lido->volta.toPlainString(), volta);
    }

    // A Latin-1 file with CR LF, headings and a refused line: the table keeps the accepted lines in
    // file order, and the first line of a section gives its value.
    void tabela_do_arquivo()
    {
        const seguros::Carga carga = seguros::carrega(amostra("SEGUROS.TXT"));
        QVERIFY(carga.ok());
        const seguros::Tabela& t = carga.tabela;
        QStringList secoes;
        for (const seguros::Seguro& s : t.linhas()) secoes << s.secao;
        QCOMPARE(secoes, (QStringList{u"01"_s, u"02"_s, u"01"_s, u"13"_s}));
        QVERIFY(t.em_uso());
        QCOMPARE(t.por_passageiro(u"01"_s, u"I"_s), Money::parse(u"1.50"_s));
        QCOMPARE(t.por_passageiro(u"01"_s, u"V"_s), Money::parse(u"1.75"_s));
        QCOMPARE(t.por_passageiro(u"13"_s, u"I"_s), Money::parse(u"0.3333"_s));
        // A section missing from the table, or only on a refused line, has no value.
        QVERIFY(!t.por_passageiro(u"05"_s, u"I"_s));
        QVERIFY(!t.por_passageiro(u"99"_s, u"V"_s));
    }

    // Insurance comes from the table only with two lines or more.
    void tabela_em_uso()
    {
        QVERIFY(!seguros::carrega(amostra("UMA_LINHA.TXT")).tabela.em_uso());
        QCOMPARE(seguros::carrega(amostra("UMA_LINHA.TXT")).tabela.linhas().size(), 1);
        QVERIFY(!seguros::le_tabela({}).em_uso());
    }

    void arquivo_ausente_ou_ilegivel()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(seguros::nome_do_arquivo);
        const seguros::Carga ausente = seguros::carrega(caminho);
        QVERIFY(ausente.ok());
        QVERIFY(ausente.tabela.linhas().isEmpty());

        // A folder under the file's name cannot be read as the table.
        QVERIFY(QDir(pasta.path()).mkdir(seguros::nome_do_arquivo));
        const seguros::Carga ilegivel = seguros::carrega(caminho);
        QCOMPARE(ilegivel.erro, u"Erro na abertura do arquivo "_s + caminho);
    }
};

QTEST_GUILESS_MAIN(TstSeguros)
#include "tst_seguros.moc"
