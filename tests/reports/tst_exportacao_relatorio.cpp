#include "common/report/cabecalho_padrao.h"
#include "common/report/saida.h"
#include "common/session.h"
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace relatorio;

namespace {
Celula texto(const QString& t) { return {t, std::nullopt}; }
Celula numero(const QString& t, const char* valor) { return {t, Money::parse(QString::fromLatin1(valor))}; }

QByteArray le_do_zip(const QString& arquivo, const QString& membro)
{
    QProcess unzip;
    unzip.start(u"unzip"_s, {u"-p"_s, arquivo, membro});
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0) return {};
    return unzip.readAllStandardOutput();
}

QString executa(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Two pages with the standard heading and accented details.
Documento documento_acentuado(Orientacao orientacao)
{
    Session::current().nome_empresa = u"VIAÇÃO SÃO JOÃO"_s;
    Relatorio rel(u"Relação de Seções"_s, orientacao);
    cabecalho_padrao(rel, u"Relação de Seções"_s);
    Banda& det = rel.banda(TipoBanda::Detalhe, 8);
    Rotulo& nome = det.rotulo(u"nome"_s, {0, 0, 80, 6}, {}, {.pontos = 9});
    int i = 0;
    rel.proximo = [&] { return ++i <= 40; };
    det.antes_de_imprimir = [&] {
        nome.define(u"Seção %1 Ubá–Itaú çãõé"_s.arg(i));
        return true;
    };
    return rel.gera();
}
}

class tst_exportacao_relatorio : public QObject {
    Q_OBJECT

private slots:
    void csv()
    {
        Documento d;
        d.tabela = {
            {texto(u"DATA"_s), texto(u"LINHA"_s), texto(u"TOTAL"_s)},
            {texto(u"01/03/2026"_s), texto(u"São Paulo"_s), numero(u"1,234.56"_s, "1234.56")},
            {texto(u"a;b"_s), texto(u"diz \"oi\""_s), texto(u"duas\nlinhas"_s)},
            {texto({}), texto(u"\"só aspas\""_s), texto({})},
        };
        const QByteArray esperado = u"DATA;LINHA;TOTAL\n"
                                    "01/03/2026;São Paulo;1,234.56\n"
                                    "\"a;b\";\"diz \"\"oi\"\"\";\"duas\nlinhas\"\n"
                                    ";\"\"\"só aspas\"\"\";\n"_s.toUtf8();
        QCOMPARE(texto_csv(d), esperado);

        QTemporaryDir dir;
        const QString caminho = dir.filePath(u"saida.csv"_s);
        QVERIFY(exporta(d, Formato::Csv, caminho));
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), esperado);  // no BOM, "\n" only
    }

    void xlsx()
    {
        Documento d;
        d.titulo = u"Resumo: Março/2026 [receita] por linha e dia"_s;
        d.tabela = {
            {texto(u"DATA"_s), texto(u"SÃO JOSÉ"_s)},
            {texto(u"01/03/2026"_s), numero(u"1,234.56"_s, "1234.56")},
            {texto(u"TOTAL"_s), numero(u"-0.05"_s, "-0.05"), texto(u"fim"_s)},
        };
        QTemporaryDir dir;
        const QString caminho = dir.filePath(u"saida.xlsx"_s);
        QString erro;
        QVERIFY2(exporta(d, Formato::Xlsx, caminho, &erro), qPrintable(erro));

        const QString livro = QString::fromUtf8(le_do_zip(caminho, u"xl/workbook.xml"_s));
        QVERIFY2(livro.contains(u"name=\"Resumo Março2026 receita por li\""_s), qPrintable(livro));
        const QString folha = QString::fromUtf8(le_do_zip(caminho, u"xl/worksheets/sheet1.xml"_s));
        QVERIFY2(folha.contains(QRegularExpression(u"<c r=\"B2\" s=\"(\\d+)\"><v>1234.56</v></c>"_s)), qPrintable(folha));
        QVERIFY(folha.contains(QRegularExpression(u"<c r=\"B3\" s=\"\\d+\"><v>-0.05</v></c>"_s)));
        QVERIFY(folha.contains(u"<c r=\"A2\" t=\"s\">"_s));
        const QString textos = QString::fromUtf8(le_do_zip(caminho, u"xl/sharedStrings.xml"_s));
        for (const QString& t : {u"DATA"_s, u"SÃO JOSÉ"_s, u"01/03/2026"_s, u"TOTAL"_s, u"fim"_s})
            QVERIFY2(textos.contains(u"<t>"_s + t + u"</t>"_s), qPrintable(t));
        QVERIFY(!textos.contains(u"1,234.56"_s));
        QVERIFY(QString::fromUtf8(le_do_zip(caminho, u"xl/styles.xml"_s)).contains(u"formatCode=\"#,##0.00\""_s));
    }

    void nome_da_planilha_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("curto") << u"Resumo"_s << u"Resumo"_s;
        QTest::newRow("proibidos") << u"a[b]c:d*e?f/g\\h"_s << u"abcdefgh"_s;
        QTest::newRow("31 caracteres") << u"Resumo Mensal da Receita no período de 01/03/2026"_s
                                       << u"Resumo Mensal da Receita no per"_s;
        QTest::newRow("vazio") << QString() << u"Planilha1"_s;
        QTest::newRow("apostrofos nas pontas") << u"'Resumo'"_s << u"Resumo"_s;
    }
    void nome_da_planilha()
    {
        QFETCH(QString, titulo);
        QFETCH(QString, nome);
        QCOMPARE(relatorio::nome_da_planilha(titulo), nome);
    }

    void pdf_data()
    {
        QTest::addColumn<Orientacao>("orientacao");
        QTest::addColumn<QString>("tamanho");
        QTest::newRow("retrato") << Orientacao::Retrato << u"595 x 842 pts (A4)"_s;
        QTest::newRow("paisagem") << Orientacao::Paisagem << u"842 x 595 pts (A4)"_s;
    }
    void pdf()
    {
        QFETCH(Orientacao, orientacao);
        QFETCH(QString, tamanho);
        const Documento d = documento_acentuado(orientacao);
        QVERIFY(d.paginas.size() >= 2);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(u"saida.pdf"_s);
        QString erro;
        QVERIFY2(exporta(d, Formato::Pdf, caminho, &erro), qPrintable(erro));

        const QString info = executa(u"pdfinfo"_s, {caminho});
        QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+%1\\n"_s.arg(d.paginas.size()))), qPrintable(info));
        QVERIFY2(info.contains(tamanho), qPrintable(info));
        const QString texto = executa(u"pdftotext"_s, {u"-layout"_s, caminho, u"-"_s});
        const QStringList paginas = texto.split(u'\f');
        for (const QString& esperado : {u"VIAÇÃO SÃO JOÃO"_s, u"Sistema de Arrecadação e Bilheteria"_s,
                                        u"Relação de Seções"_s, u"VORLANI SOFTWARE"_s, u"Seção 1 Ubá–Itaú çãõé"_s})
            QVERIFY2(paginas.at(0).contains(esperado), qPrintable(esperado + u"\n"_s + paginas.at(0)));
        QVERIFY(paginas.at(0).contains(QRegularExpression(u"Emissão: \\d\\d/\\d\\d/\\d{4}"_s)));
        QVERIFY(paginas.at(0).contains(u"Página: 1"_s));
        QVERIFY(paginas.at(1).contains(u"Página: 2"_s));
        QVERIFY(paginas.at(1).contains(u"Seção 40 Ubá–Itaú çãõé"_s));
    }

    void caminho_sem_permissao_data()
    {
        QTest::addColumn<Formato>("formato");
        QTest::newRow("pdf") << Formato::Pdf;
        QTest::newRow("csv") << Formato::Csv;
        QTest::newRow("xlsx") << Formato::Xlsx;
    }
    void caminho_sem_permissao()
    {
        QFETCH(Formato, formato);
        Documento d;
        d.paginas << Pagina{};
        d.tabela = {{texto(u"x"_s)}};
        QTemporaryDir dir;
        const QString caminho = dir.filePath(u"nao_existe/saida."_s + extensao(formato));
        QString erro;
        QVERIFY(!exporta(d, formato, caminho, &erro));
        QVERIFY2(erro.startsWith(u"Não foi possível gravar o arquivo "_s + caminho + u": "_s), qPrintable(erro));
        QVERIFY(erro.size() > (u"Não foi possível gravar o arquivo "_s + caminho + u": "_s).size());
        QVERIFY(!QFile::exists(caminho));
    }
};

QTEST_MAIN(tst_exportacao_relatorio)
#include "tst_exportacao_relatorio.moc"
