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

}  // namespace

class TstSeguros : public QObject {
    Q_OBJECT

private slots:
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
