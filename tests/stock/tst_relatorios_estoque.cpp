// The stock entries and transfers reports through the headless command against reference CSVs of
// one small fixture: every holder kind's caption and name, the filters and orders, and a transfer
// made late on the period's last day.
#include "common/forms/formularios.h"
#include "common/report/form_relatorio.h"
#include "common/session.h"
#include "shell/inicio.h"
#include "shell/linha_de_comando.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/referencia_csv.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {

// Inserts one book of fifty tickets, numbered from `primeiro` to `primeiro + 49`: 51 gives 51 to
// 100. All fifty positions of B_PAS start as 'E', whatever holder `sit` names.
void talao(const QString& empresa, const QString& serie, int primeiro, const QString& aidf, const QDate& entrada,
           const QString& sit, const QString& fun, const QDateTime& desde)
{
    // An invalid `desde` goes in as an empty QVariant rather than as an invalid date and time.
    fixture::insere(u"BILBILHE"_s, {{u"B_EMP"_s, empresa}, {u"B_DOC"_s, aidf}, {u"B_SER"_s, serie},
                                    {u"B_INI"_s, primeiro}, {u"B_FIN"_s, primeiro + 49}, {u"B_QTD"_s, 50},
                                    {u"B_DAT"_s, entrada}, {u"B_SIT"_s, sit}, {u"B_FUN"_s, fun},
                                    {u"B_MOV"_s, desde.isValid() ? QVariant(desde) : QVariant()},
                                    {u"B_PAS"_s, QString(50, u'E')}});
}

// Inserts the transfer of one range of fifty tickets. The company is fixed at 001, so cases about
// another company can only come from talao.
void transferencia(const QString& serie, const QDateTime& quando, int documento, int primeiro, const QString& sit,
                   const QString& fun)
{
    fixture::insere(u"BILTRANS"_s, {{u"T_EMP"_s, u"001"_s}, {u"T_SER"_s, serie}, {u"T_DAT"_s, quando},
                                    {u"T_INI"_s, primeiro}, {u"T_FIN"_s, primeiro + 49}, {u"T_QTD"_s, 50},
                                    {u"T_SIT"_s, sit}, {u"T_FUN"_s, fun}, {u"T_DOC"_s, documento}});
}

// The year is fixed at 2026, so the dates in the filters below must stay in that year to match
// these rows.
QDateTime em(int mes, int dia, int hora, int minuto) { return QDateTime(QDate(2026, mes, dia), QTime(hora, minuto)); }

}  // namespace

// Each report test has a `_data` slot whose rows pair a filter with the expected result. The test
// slot inserts the movement rows, runs the report through relatorio and checks the output file.
// The lookup rows that the movements refer to by code come from prepara.
class TstRelatoriosEstoque : public TesteBanco {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> pasta_;

    void prepara() override
    {
        // Replacing the pointer deletes the former directory with its files, so a report left by
        // an earlier run cannot be read as the new one.
        pasta_ = std::make_unique<QTemporaryDir>();
        fixture::insere(u"CTBEMPR2"_s, {{u"E_CO"_s, u"001"_s}, {u"E_NO"_s, u"VIAÇÃO SERRA AZUL LTDA"_s}});
        // The user code is stored in capitals and padded to ten characters, while relatorio passes
        // plain `ana`.
        fixture::insere(u"USUARIOS"_s, {{u"U_COD"_s, u"ANA       "_s}, {u"U_NOM"_s, u"ANA"_s}, {u"U_SEN"_s, u"00000SENHA"_s},
                                        {u"U_LIB"_s, u"S"_s}, {u"U_SI13"_s, QString(160, u'1')}, {u"U_NUM"_s, 1}});
        fixture::insere(u"BILTALAO"_s, {{u"T_COD"_s, u"01"_s}, {u"T_DES"_s, u"BORDO"_s}, {u"T_QTD"_s, 50}});
        fixture::insere(u"BILTALAO"_s, {{u"T_COD"_s, u"02"_s}, {u"T_DES"_s, u"GUICHÊ"_s}, {u"T_QTD"_s, 50}});
        fixture::insere(u"FREFUNCI"_s, {{u"F_COD"_s, u"000123"_s}, {u"F_NOM"_s, u"JOÃO DA SILVA"_s}, {u"F_EMP"_s, u"001"_s}});
        // A_TIP repeats the holder letter used by the movements: 000010 appears with B and 000020
        // with A.
        fixture::insere(u"BILAGENT"_s, {{u"A_COD"_s, u"000010"_s}, {u"A_DES"_s, u"BILHETERIA RODOVIÁRIA"_s}, {u"A_TIP"_s, u"B"_s}});
        fixture::insere(u"BILAGENT"_s, {{u"A_COD"_s, u"000020"_s}, {u"A_DES"_s, u"AGÊNCIA CENTRO"_s}, {u"A_TIP"_s, u"A"_s}});
        registra_formularios();
    }

    // Builds the argument list as the program would receive it, its own name first, and returns
    // the status of the run; callers expect 0. Each entry of `campos` is a `field=value` text and
    // gets its own `--set`. Arguments that cannot be interpreted end the whole test program.
    int relatorio(const QString& nome, const QString& arquivo, const QStringList& campos)
    {
        QStringList args{u"bilheteria"_s, u"--report"_s, nome, u"--empresa"_s, u"001"_s, u"--usuario"_s, u"ana"_s};
        for (const QString& c : campos) args << u"--set"_s << c;
        // The file's extension selects the output option: `rel.csv` becomes `--csv` followed by
        // the path, and `r.xlsx` becomes `--xlsx`.
        args << u"--"_s + QFileInfo(arquivo).suffix() << arquivo;
        QString erro;
        const auto pedido = linha_de_comando::interpreta(args, &erro);
        if (!pedido) qFatal("%s", qPrintable(erro));
        return linha_de_comando::gera(*pedido, u"senha"_s);
    }

    // A failed QCOMPARE returns only from this helper, not from the slot that called it, so
    // callers keep this as their last step.
    void compara_com(const QString& nome, const QStringList& campos, const QString& referencia)
    {
        const QString saida = pasta_->filePath(u"rel.csv"_s);
        QCOMPARE(relatorio(nome, saida, campos), 0);
        // Only the generated text passes through com_marca_da_emissao, so the reference file must
        // already hold what that function puts there.
        referencia::compara(referencia::com_marca_da_emissao(referencia::conteudo(saida)), referencia::arquivo(referencia));
        QVERIFY(mensagens().texts().isEmpty());
    }

    // Books of series 01 entered in March under three AIDFs, one with each holder kind that has a
    // name and one in stock; others outside the period, of another company or series.
    void entradas()
    {
        // Date order and AIDF order differ on purpose: by date the AIDFs run 1415, 1415, 1500,
        // 1300, while by AIDF 1300/26 comes first.
        talao(u"001"_s, u"01"_s, 1, u"1415/26"_s, QDate(2026, 3, 2), u"F"_s, u"000123"_s, em(4, 10, 14, 30));
        talao(u"001"_s, u"01"_s, 51, u"1415/26"_s, QDate(2026, 3, 2), u"B"_s, u"000010"_s, em(4, 11, 9, 5));
        talao(u"001"_s, u"01"_s, 101, u"1500/26"_s, QDate(2026, 3, 20), u"A"_s, u"000020"_s, em(5, 1, 8, 0));
        talao(u"001"_s, u"01"_s, 151, u"1300/26"_s, QDate(2026, 3, 31), u"E"_s, u"      "_s, em(3, 31, 16, 45));
        // These two entries miss March by one day on each side. The second was moved on 1 March,
        // so a filter on B_MOV instead of B_DAT would wrongly let it in.
        talao(u"001"_s, u"01"_s, 201, u"1600/26"_s, QDate(2026, 4, 1), u"X"_s, u"      "_s, em(4, 2, 10, 0));
        talao(u"001"_s, u"01"_s, 251, u"1200/26"_s, QDate(2026, 2, 28), u"C"_s, u"      "_s, em(3, 1, 10, 0));
        // This book and the next differ from the first one in company or in series while sharing
        // its entry date and AIDF, so each tests one filter alone.
        talao(u"002"_s, u"01"_s, 1, u"1415/26"_s, QDate(2026, 3, 2), u"E"_s, u"      "_s, QDateTime());
        talao(u"001"_s, u"02"_s, 1, u"1415/26"_s, QDate(2026, 3, 2), u"E"_s, u"      "_s, QDateTime());
    }

    // Transfers of April: one to each destination kind; the last at 23:50 on the 30th; one just
    // before and one just after the period; one of another series.
    void transferencias()
    {
        transferencia(u"01"_s, em(4, 10, 14, 30), 1, 1, u"F"_s, u"000123"_s);
        transferencia(u"01"_s, em(4, 11, 9, 5), 2, 51, u"B"_s, u"000010"_s);
        // Document 3 covers two ranges, so a filter from document 2 to 3 spans three rows: 51, 201
        // and 251.
        transferencia(u"01"_s, em(4, 20, 10, 0), 3, 201, u"C"_s, u"      "_s);
        transferencia(u"01"_s, em(4, 20, 11, 0), 3, 251, u"C"_s, u"      "_s);
        // Comparing T_DAT with midnight at the start of 30/04 would lose this row; the period has
        // to reach the end of that day.
        transferencia(u"01"_s, em(4, 30, 23, 50), 4, 101, u"A"_s, u"000020"_s);
        // Document 5 is the earliest transfer of April, so date order (5, 1, 2, 3, 3, 4) cannot be
        // mistaken for document order.
        transferencia(u"01"_s, em(4, 2, 8, 0), 5, 301, u"X"_s, u"      "_s);
        // One minute before the period, and below, its first instant after: an upper limit that
        // included 01/05 00:00 would let document 7 in.
        transferencia(u"01"_s, em(3, 31, 23, 59), 6, 351, u"E"_s, u"      "_s);
        transferencia(u"01"_s, em(5, 1, 0, 0), 7, 401, u"F"_s, u"000123"_s);
        transferencia(u"02"_s, em(4, 15, 12, 0), 8, 1, u"F"_s, u"000123"_s);
    }

private slots:
    void entradas_contra_referencia_data()
    {
        QTest::addColumn<QStringList>("filtro");
        QTest::addColumn<QString>("referencia");
        const QStringList marco{u"ser=01"_s, u"dat1=01/03/2026"_s, u"dat2=31/03/2026"_s};
        QTest::newRow("por data") << marco << u"rel_entradas.csv"_s;
        QTest::newRow("por AIDF") << marco + QStringList{u"ord2=S"_s} << u"rel_entradas_aidf.csv"_s;
        // 1300/26 falls below the lower limit and 1500/26 lies exactly on the upper one.
        QTest::newRow("entre duas AIDFs")
            << marco + QStringList{u"aid1=1400/26"_s, u"aid2=1500/26"_s} << u"rel_entradas_entre_aidfs.csv"_s;
    }

    void entradas_contra_referencia()
    {
        QFETCH(QStringList, filtro);
        QFETCH(QString, referencia);
        entradas();
        compara_com(u"rel_entradas"_s, filtro, referencia);
    }

    void transferencias_contra_referencia_data()
    {
        QTest::addColumn<QStringList>("filtro");
        QTest::addColumn<QString>("referencia");
        const QStringList abril{u"ser=01"_s, u"dat1=01/04/2026"_s, u"dat2=30/04/2026"_s};
        QTest::newRow("por data, até o fim do último dia") << abril << u"rel_transferencias.csv"_s;
        QTest::newRow("por documento") << abril + QStringList{u"ord2=S"_s} << u"rel_transferencias_documento.csv"_s;
        QTest::newRow("por destino") << abril + QStringList{u"ord3=S"_s} << u"rel_transferencias_destino.csv"_s;
        // The filter takes the caption, not the letter F stored in T_SIT. Of the three F rows only
        // document 1 qualifies: document 7 is outside April and document 8 belongs to series 02.
        QTest::newRow("a funcionários")
            << abril + QStringList{u"sit_d=Funcionários"_s} << u"rel_transferencias_funcionarios.csv"_s;
        QTest::newRow("entre dois documentos")
            << abril + QStringList{u"doc1=2"_s, u"doc2=3"_s} << u"rel_transferencias_documentos.csv"_s;
    }

    void transferencias_contra_referencia()
    {
        QFETCH(QStringList, filtro);
        QFETCH(QString, referencia);
        transferencias();
        compara_com(u"rel_transferencias"_s, filtro, referencia);
    }

    // The printed page carries the headings over the columns, which the CSV has not.
    void em_pdf_e_planilha_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("filtro");
        QTest::addColumn<QStringList>("esperados");
        // The last expected text is the movement of the first book, em(4, 10, 14, 30), as the page
        // prints it.
        QTest::newRow("entradas") << u"rel_entradas"_s
                                  << QStringList{u"ser=01"_s, u"dat1=01/03/2026"_s, u"dat2=31/03/2026"_s}
                                  << QStringList{u"Entradas de Talões em Estoque"_s, u"CONDIÇÃO ATUAL"_s,
                                                 u"AGÊNCIA CENTRO"_s, u"10/04/2026 14:30"_s};
        QTest::newRow("transferências") << u"rel_transferencias"_s
                                        << QStringList{u"ser=01"_s, u"dat1=01/04/2026"_s, u"dat2=30/04/2026"_s}
                                        << QStringList{u"Transferência de Talões de Passagem"_s, u"MOVIMENTO"_s,
                                                       u"TALÃO"_s, u"JOÃO DA SILVA"_s, u"30/04/2026 23:50"_s};
    }

    void em_pdf_e_planilha()
    {
        QFETCH(QString, nome);
        QFETCH(QStringList, filtro);
        QFETCH(QStringList, esperados);
        // Both sets of rows are loaded for either report, so each one runs with the other's table
        // filled.
        entradas();
        transferencias();
        const QString pdf = pasta_->filePath(u"r.pdf"_s);
        QCOMPARE(relatorio(nome, pdf, filtro), 0);
        QCOMPARE(relatorio(nome, pasta_->filePath(u"r.xlsx"_s), filtro), 0);
        // The spreadsheet's content is not compared. QFileInfo gives size 0 for a file that does
        // not exist, so this also catches one never written.
        QVERIFY(QFileInfo(pasta_->filePath(u"r.xlsx"_s)).size() > 0);
        const QString pagina = referencia::texto_do_pdf(pdf);
        for (const QString& esperado : esperados)
            QVERIFY2(pagina.contains(esperado), qPrintable(esperado + u" não está em:\n"_s + pagina));
    }

    // The buttons wait for a series and both dates.
    void botoes_esperam_serie_e_datas_data()
    {
        QTest::addColumn<QString>("formulario");
        QTest::newRow("entradas") << u"rel_entradas"_s;
        QTest::newRow("transferências") << u"rel_transferencias"_s;
    }

    void botoes_esperam_serie_e_datas()
    {
        QFETCH(QString, formulario);
        std::unique_ptr<QDialog> d(cria_formulario(formulario, nullptr));
        // The cast is unchecked: a form name added to the data rows must create a
        // ParametrosDeRelatorio.
        auto* p = static_cast<ParametrosDeRelatorio*>(d.get());
        mostra(d.get());
        QVERIFY(p->define_campo(u"dat1"_s, u"01/04/2026"_s));
        // Only dat2 is set between this check and the next, so the change from false to true is
        // due to the second date.
        QVERIFY(!p->pronto());
        QVERIFY(p->define_campo(u"dat2"_s, u"30/04/2026"_s));
        QVERIFY(p->pronto());
        QVERIFY(campo<QPushButton>(d.get(), u"visualizar"_s)->isEnabled());
        // Switching ord1 off with N must be refused; the data rows above change the order by
        // setting ord2 or ord3 to S.
        QVERIFY(!p->define_campo(u"ord1"_s, u"N"_s));
    }
};

BIL_DB_TEST_MAIN(TstRelatoriosEstoque)
#include "tst_relatorios_estoque.moc"
