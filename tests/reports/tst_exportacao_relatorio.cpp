/*
 * Exports reports to CSV, XLSX and PDF and reads the files back to check what a user would open.
 * The documents are either filled by hand, as a table of cells, or generated from a small
 * Relatorio, and exporta writes them into a temporary folder. XLSX members are read through unzip
 * and PDFs through pdfinfo and pdftotext, so these programs must be installed. The executable has
 * two roles: main() runs the tests, or with --grava-xlsx does one export, which a test uses by
 * starting the executable again as a child process.
 */
#include "common/report/cabecalho_padrao.h"
#include "common/report/forms/saida.h"
#include "common/session.h"
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace relatorio;

namespace {
// A cell with no amount. The XLSX export may still store its text as a date, as the xlsx test
// expects of 01/03/2026.
Celula texto(const QString& t) { return {t, std::nullopt}; }
Celula numero(const QString& t, const char* valor) { return {t, Money::parse(QString::fromLatin1(valor))}; }

// Has unzip -p send one member of the archive to its output, so nothing is unpacked on disk. A
// failure gives an empty array, which makes a search for expected text fail.
QByteArray le_do_zip(const QString& arquivo, const QString& membro)
{
    QProcess unzip;
    unzip.start(u"unzip"_s, {u"-p"_s, arquivo, membro});
    // waitForFinished is also false when the program could not be started, so a missing unzip ends
    // here too.
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0) return {};
    return unzip.readAllStandardOutput();
}

// Runs a program without a shell, so paths need no quoting, and returns its output read as UTF-8.
// A program that is missing, takes over 20 seconds or exits with another code than 0 gives an
// empty string.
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
    // Set before the heading is built; pdf() looks for this name on the first page.
    Session::current().nome_empresa = u"VIAÇÃO SÃO JOÃO"_s;
    Relatorio rel(u"Relação de Seções"_s, orientacao);
    cabecalho_padrao(rel, u"Relação de Seções"_s);
    Banda& det = rel.banda(TipoBanda::Detalhe, 8);
    Rotulo& nome = det.rotulo(u"nome"_s, {0, 0, 80, 6}, {}, {.pontos = 9});
    int i = 0;
    // The counter rises before the comparison, so the details are numbered 1 to 40 and the 41st
    // call ends the report. pdf() expects number 40 on the second page in both orientations, so
    // another count or band height can break it.
    rel.proximo = [&] { return ++i <= 40; };
    det.antes_de_imprimir = [&] {
        nome.define(u"Seção %1 Ubá–Itaú çãõé"_s.arg(i));
        return true;
    };
    // The handlers hold i and nome by reference, so the generation has to happen before this
    // function returns.
    return rel.gera();
}
}

class tst_exportacao_relatorio : public QObject {
    Q_OBJECT

private slots:
    void csv()
    {
        Documento d;
        // Each row has its own case: headings, an amount whose comma needs no quotes, the three
        // characters that force quotes (separator, quote, line break), and empty cells around a
        // quoted text.
        d.tabela = {
            {texto(u"DATA"_s), texto(u"LINHA"_s), texto(u"TOTAL"_s)},
            {texto(u"01/03/2026"_s), texto(u"São Paulo"_s), numero(u"1,234.56"_s, "1234.56")},
            {texto(u"a;b"_s), texto(u"diz \"oi\""_s), texto(u"duas\nlinhas"_s)},
            {texto({}), texto(u"\"só aspas\""_s), texto({})},
        };
        // Quotes inside a cell are doubled and the cell is then wrapped: diz "oi" becomes "diz
        // ""oi""". Empty cells leave just their separators.
        const QByteArray esperado = u"DATA;LINHA;TOTAL\n"
                                    "01/03/2026;São Paulo;1,234.56\n"
                                    "\"a;b\";\"diz \"\"oi\"\"\";\"duas\nlinhas\"\n"
                                    ";\"\"\"só aspas\"\"\";\n"_s.toUtf8();
        // The text is compared in memory first, so a difference found only in the file below comes
        // from the writing.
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
        // Holds characters a sheet name may not have and is too long for one. Without the
        // brackets, colon and slash it is cut at 31 characters, ending in "por li".
        d.titulo = u"Resumo: Março/2026 [receita] por linha e dia"_s;
        // The last row has a day that does not exist and two amounts with more decimals than their
        // printed texts.
        d.tabela = {
            {texto(u"DATA"_s), texto(u"SÃO JOSÉ"_s)},
            {texto(u"01/03/2026"_s), numero(u"1,234.56"_s, "1234.56")},
            {texto(u"TOTAL"_s), numero(u"-0.05"_s, "-0.05"), texto(u"fim"_s)},
            {texto(u"31/02/2026"_s), numero(u"1,234.57"_s, "1234.5678"), numero(u"12"_s, "11.5")},
        };
        QTemporaryDir dir;
        const QString caminho = dir.filePath(u"saida.xlsx"_s);
        QString erro;
        QVERIFY2(exporta(d, Formato::Xlsx, caminho, &erro), qPrintable(erro));

        const QString livro = QString::fromUtf8(le_do_zip(caminho, u"xl/workbook.xml"_s));
        QVERIFY2(livro.contains(u"name=\"Resumo Março2026 receita por li\""_s), qPrintable(livro));
        const QString folha = QString::fromUtf8(le_do_zip(caminho, u"xl/worksheets/sheet1.xml"_s));
        // The style number is left open, as only the cell's place and its value matter here.
        QVERIFY2(folha.contains(QRegularExpression(u"<c r=\"B2\" s=\"(\\d+)\"><v>1234.56</v></c>"_s)), qPrintable(folha));
        QVERIFY(folha.contains(QRegularExpression(u"<c r=\"B3\" s=\"\\d+\"><v>-0.05</v></c>"_s)));
        // A printed date is a date (days since 1900); an impossible one stays text.
        QVERIFY2(folha.contains(QRegularExpression(u"<c r=\"A2\" s=\"\\d+\"><v>46082</v></c>"_s)), qPrintable(folha));
        // t="s" marks a cell that points into the shared strings, so 31/02/2026 was kept as text.
        QVERIFY(folha.contains(u"<c r=\"A4\" t=\"s\">"_s));
        // Amounts as printed: rounded to the printed decimals.
        QVERIFY(folha.contains(QRegularExpression(u"<c r=\"B4\" s=\"\\d+\"><v>1234.57</v></c>"_s)));
        // The printed text has no decimals, so 11.5 is stored as 12.
        QVERIFY(folha.contains(QRegularExpression(u"<c r=\"C4\" s=\"\\d+\"><v>12</v></c>"_s)));
        // The column headings stay in sight.
        QVERIFY2(folha.contains(u"<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"_s),
                 qPrintable(folha));
        const QString textos = QString::fromUtf8(le_do_zip(caminho, u"xl/sharedStrings.xml"_s));
        for (const QString& t : {u"DATA"_s, u"SÃO JOSÉ"_s, u"TOTAL"_s, u"fim"_s})
            QVERIFY2(textos.contains(u"<t>"_s + t + u"</t>"_s), qPrintable(t));
        // Amounts and real dates must be stored as numbers and so be absent from the shared
        // strings. The searches above have already shown that this member was read; an empty one
        // would pass these two checks.
        QVERIFY(!textos.contains(u"1,234.56"_s));
        QVERIFY(!textos.contains(u"01/03/2026"_s));
        const QString estilos = QString::fromUtf8(le_do_zip(caminho, u"xl/styles.xml"_s));
        for (const QString& formato : {u"#,##0.00"_s, u"#,##0"_s, u"dd/mm/yyyy"_s})
            QVERIFY2(estilos.contains(u"formatCode=\""_s + formato + u'"'), qPrintable(formato));
    }

    // A report with the standard heading: the files say what they are before the table.
    void cabecalho_antes_da_tabela()
    {
        Session::current().nome_empresa = u"VIAÇÃO SÃO JOÃO"_s;
        Relatorio rel(u"Relação de Seções"_s);
        // A fixed issue date keeps the expected output the same on any day.
        rel.data_de_emissao = QDate(2026, 12, 18);
        const CabecalhoPadrao cabecalho = cabecalho_padrao(rel, u"Relação de Seções"_s);
        // Replaces the title when the generation starts; the expected files carry this longer
        // text, not the one given to cabecalho_padrao.
        rel.ao_iniciar([&] { cabecalho.titulo->define(u"Relação de Seções de 01/03/2026 a 31/03/2026"_s); });
        Banda& det = rel.banda(TipoBanda::Detalhe, 8);
        Rotulo& valor = det.rotulo(u"valor"_s, {0, 0, 30, 6}, {}, {}, 0);
        rel.banda(TipoBanda::CabecalhoColunas, 6).rotulo(u"lbValor"_s, {0, 0, 30, 6}, u"VALOR"_s, {}, 0);
        int i = 0;
        rel.proximo = [&] { return ++i <= 2; };
        det.antes_de_imprimir = [&] {
            // Amounts count ten-thousandths: i = 1 gives 15000, which is 1.5 and is printed as
            // "1.50".
            valor.define(u"%1.50"_s.arg(i), Money::fromUnits(i * 10000 + 5000));
            return true;
        };
        const Documento d = rel.gera();

        // The issue date is split into two cells, label and value, and an empty row separates the
        // heading from the table.
        QCOMPARE(QString::fromUtf8(texto_csv(d)), u"VIAÇÃO SÃO JOÃO\n"
                                                  "Relação de Seções de 01/03/2026 a 31/03/2026\n"
                                                  "Emissão:;18/12/2026\n"
                                                  "\n"
                                                  "VALOR\n1.50\n2.50\n"_s);

        QTemporaryDir dir;
        const QString caminho = dir.filePath(u"saida.xlsx"_s);
        QVERIFY(exporta(d, Formato::Xlsx, caminho));
        const QString folha = QString::fromUtf8(le_do_zip(caminho, u"xl/worksheets/sheet1.xml"_s));
        // 46374 is 18/12/2026 as a day number, in the third row beside its label.
        QVERIFY2(folha.contains(QRegularExpression(u"<c r=\"B3\" s=\"\\d+\"><v>46374</v></c>"_s)), qPrintable(folha));
        QVERIFY(folha.contains(QRegularExpression(u"<c r=\"A6\" s=\"\\d+\"><v>1.5</v></c>"_s)));
        // Three heading rows, the empty one and the column heading make five fixed rows, so
        // scrolling starts at A6, the first amount.
        QVERIFY(folha.contains(u"<pane ySplit=\"5\" topLeftCell=\"A6\" activePane=\"bottomLeft\" state=\"frozen\"/>"_s));
        const QString textos = QString::fromUtf8(le_do_zip(caminho, u"xl/sharedStrings.xml"_s));
        for (const QString& t : {u"VIAÇÃO SÃO JOÃO"_s, u"Relação de Seções de 01/03/2026 a 31/03/2026"_s, u"Emissão:"_s, u"VALOR"_s})
            QVERIFY2(textos.contains(u"<t>"_s + t + u"</t>"_s), qPrintable(t));
    }

    // A file that cannot be written is told in the program's words, nothing from the library on
    // standard error.
    void xlsx_sem_mensagens_da_biblioteca()
    {
        // The folder nao_existe is never created, which is what makes the export fail.
        QTemporaryDir dir;
        const QString caminho = dir.filePath(u"nao_existe/saida.xlsx"_s);
        QProcess filho;
        // The two outputs must stay apart, as one has to be empty and the other has to hold the
        // message.
        filho.setProcessChannelMode(QProcess::SeparateChannels);
        // Starts this same executable in the role that main() handles before any test.
        filho.start(QCoreApplication::applicationFilePath(), {u"--grava-xlsx"_s, caminho});
        QVERIFY(filho.waitForFinished(20000));
        QCOMPARE(filho.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(filho.readAllStandardError()), QString());
        QCOMPARE(QString::fromUtf8(filho.readAllStandardOutput()),
                 u"Não foi possível gravar o arquivo %1: a pasta %2 não existe"_s.arg(caminho, dir.filePath(u"nao_existe"_s)));
    }

    void nome_da_planilha_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("nome");
        // The rows follow Excel's rules for sheet names: no []:*?/\, at most 31 characters, no
        // apostrophe at either end, and never empty.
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
        // The qualification is needed because the slot of the same name hides the function inside
        // this class.
        QCOMPARE(relatorio::nome_da_planilha(titulo), nome);
    }

    void pdf_data()
    {
        QTest::addColumn<Orientacao>("orientacao");
        QTest::addColumn<QString>("tamanho");
        // A4 is 210 x 297 mm, which pdfinfo shows in points of 1/72 inch: 595 x 842.
        QTest::newRow("retrato") << Orientacao::Retrato << u"595 x 842 pts (A4)"_s;
        QTest::newRow("paisagem") << Orientacao::Paisagem << u"842 x 595 pts (A4)"_s;
    }
    void pdf()
    {
        QFETCH(Orientacao, orientacao);
        QFETCH(QString, tamanho);
        const Documento d = documento_acentuado(orientacao);
        // The checks below read the second page by index, so a single page has to stop the test
        // here.
        QVERIFY(d.paginas.size() >= 2);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(u"saida.pdf"_s);
        QString erro;
        QVERIFY2(exporta(d, Formato::Pdf, caminho, &erro), qPrintable(erro));

        const QString info = executa(u"pdfinfo"_s, {caminho});
        // The line end in the pattern stops a count of 2 from matching 20.
        QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+%1\\n"_s.arg(d.paginas.size()))), qPrintable(info));
        QVERIFY2(info.contains(tamanho), qPrintable(info));
        const QString texto = executa(u"pdftotext"_s, {u"-layout"_s, caminho, u"-"_s});
        // pdftotext ends each page with a form feed, so page n is at index n - 1.
        const QStringList paginas = texto.split(u'\f');
        for (const QString& esperado : {u"VIAÇÃO SÃO JOÃO"_s, u"Sistema de Arrecadação e Bilheteria"_s,
                                        u"Relação de Seções"_s, u"VORLANI SOFTWARE"_s, u"Seção 1 Ubá–Itaú çãõé"_s})
            QVERIFY2(paginas.at(0).contains(esperado), qPrintable(esperado + u"\n"_s + paginas.at(0)));
        // The issue date is not fixed in this document, so only its form is checked.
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
        // One page and one cell, so the same document has content for the paged format and for
        // both table formats.
        d.paginas << Pagina{};
        d.tabela = {{texto(u"x"_s)}};
        QTemporaryDir dir;
        const QString caminho = dir.filePath(u"nao_existe/saida."_s + extensao(formato));
        QString erro;
        QVERIFY(!exporta(d, formato, caminho, &erro));
        // The cause in the user's words.
        QCOMPARE(erro, u"Não foi possível gravar o arquivo %1: a pasta %2 não existe"_s.arg(caminho, dir.filePath(u"nao_existe"_s)));
        QVERIFY(!QFile::exists(caminho));
    }
};

// "--grava-xlsx <file>": exports a small table, prints the failure on standard output; exit 1 when
// it failed.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (app.arguments().value(1) == u"--grava-xlsx") {
        Documento d;
        d.tabela = {{texto(u"x"_s)}};
        QString erro;
        const bool ok = exporta(d, Formato::Xlsx, app.arguments().value(2), &erro);
        // Written without a line end, because the parent process compares the whole output with
        // the message.
        std::fputs(erro.toUtf8().constData(), stdout);
        return ok ? 0 : 1;
    }
    tst_exportacao_relatorio tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_exportacao_relatorio.moc"
