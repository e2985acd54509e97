// "Demonstrativo de Utilização de Talões de Passagem" through the headless command against
// reference CSVs of a small ledger (50- and 100-ticket series, gaps in sales, short situation
// texts, other holders and another company), with and without "Somente com falhas de sequência";
// the holder check and the enabling of the buttons on the form.
#include "common/forms/formularios.h"
#include "common/report/form_relatorio.h"
#include "shell/inicio.h"
#include "shell/linha_de_comando.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/referencia_csv.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {

QString repete(QChar c, int n) { return QString(n, c); }

// The last ticket is inclusive: 1001 with 50 tickets ends at 1050. `pas` may be shorter than
// `quantidade`, which is how the short-text books are made.
void talao(const QString& serie, int primeiro, int quantidade, QChar sit, const QString& codigo, const QString& pas,
           const QString& empresa = u"001"_s)
{
    fixture::insere(u"BILBILHE"_s, {{u"B_EMP"_s, empresa}, {u"B_DOC"_s, u"AIDF7"_s}, {u"B_SER"_s, serie},
                                    {u"B_INI"_s, primeiro}, {u"B_FIN"_s, primeiro + quantidade - 1},
                                    {u"B_QTD"_s, quantidade}, {u"B_DAT"_s, QDate(2026, 3, 2)},
                                    {u"B_SIT"_s, QString(sit)}, {u"B_FUN"_s, codigo},
                                    {u"B_MOV"_s, QDateTime(QDate(2026, 3, 10), QTime(14, 25))}, {u"B_PAS"_s, pas}});
}

}  // namespace

// The report slots store the books of livro, run the report through the command-line code with the
// fields of each case, and examine the file it writes. The form slot needs no books, only the
// employees stored by prepara, and drives the dialog directly.
class TstRelSequencia : public TesteBanco {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> pasta_;

    void prepara() override
    {
        // A fresh directory for the output files; replacing the pointer removes the previous
        // directory with its contents.
        pasta_ = std::make_unique<QTemporaryDir>();
        fixture::insere(u"CTBEMPR2"_s, {{u"E_CO"_s, u"001"_s}, {u"E_NO"_s, u"VIAÇÃO SERRA AZUL LTDA"_s}});
        fixture::insere(u"USUARIOS"_s, {{u"U_COD"_s, u"ANA       "_s}, {u"U_NOM"_s, u"ANA"_s}, {u"U_SEN"_s, u"00000SENHA"_s},
                                        {u"U_LIB"_s, u"S"_s}, {u"U_SI13"_s, QString(160, u'1')}, {u"U_NUM"_s, 1}});
        fixture::insere(u"FREFUNCI"_s, {{u"F_COD"_s, u"000123"_s}, {u"F_NOM"_s, u"JOSÉ MOTORISTA"_s}, {u"F_EMP"_s, u"001"_s}});
        // portador_e_botoes types this code and expects this name beside it.
        fixture::insere(u"FREFUNCI"_s, {{u"F_COD"_s, u"000456"_s}, {u"F_NOM"_s, u"RITA COBRADORA"_s}, {u"F_EMP"_s, u"001"_s}});
        // The quantities per book, 50 here and 100 for series 02, must agree with the books that
        // livro stores.
        fixture::insere(u"BILTALAO"_s, {{u"T_COD"_s, u"01"_s}, {u"T_DES"_s, u"RODOVIÁRIO"_s}, {u"T_QTD"_s, 50}});
        fixture::insere(u"BILTALAO"_s, {{u"T_COD"_s, u"02"_s}, {u"T_DES"_s, u"URBANO"_s}, {u"T_QTD"_s, 100}});
        // Needed before cria_formulario can find a form by its name.
        registra_formularios();
    }

    void livro()
    {
        const QString e = u"E"_s;
        // Series 01, 50 tickets per book.
        talao(u"01"_s, 1001, 50, u'F', u"000123"_s, u"VVVEEV"_s + repete(u'E', 44));  // failure at ticket 1006
        // Tickets 1051 to 1070 are sold and the rest are free: no sold ticket follows a free one,
        // so the sequence has no failure.
        talao(u"01"_s, 1051, 50, u'F', u"000123"_s, repete(u'V', 20) + repete(u'E', 30));
        talao(u"01"_s, 1101, 50, u'F', u"000123"_s, u"VVC"_s);  // short text: the rest is available
        // Ticket 1152 is free while 1153 is sold. This is the only book held by 000456.
        talao(u"01"_s, 1151, 50, u'F', u"000456"_s, u"VEV"_s);  // short text with a failure
        // Also has a gap, at 1201, but under holder type A and with a code that has no row in
        // FREFUNCI.
        talao(u"01"_s, 1201, 50, u'A', u"000777"_s, u"EV"_s + repete(u'E', 48));
        // Type S with a blank holder code. The text is 2 + 1 + 46 + 1 = 50 characters, so the sale
        // after the long gap is the very last ticket, 1300.
        talao(u"01"_s, 1251, 50, u'S', u"      "_s, u"VVS"_s + repete(u'E', 46) + u"V"_s);
        // Same series and first ticket as the first book but in company 002; the report is asked
        // for 001, so this gap must not appear.
        talao(u"01"_s, 1001, 50, u'F', u"000123"_s, u"EV"_s + repete(u'E', 48), u"002"_s);
        // Series 02, 100 tickets per book: the failure in the second line.
        talao(u"02"_s, 5001, 100, u'F', u"000123"_s, repete(u'V', 50) + u"E"_s + u"C"_s + repete(u'E', 48));
        // Sold from 5101 to 5200 without a gap, the counterpart of the book before it, where 5051
        // is free and 5052 cancelled.
        talao(u"02"_s, 5101, 100, u'F', u"000123"_s, repete(u'V', 100));
    }

    // Runs the report as the command line would and returns its exit code. Each entry of `campos`
    // is a name=value pair passed with its own --set.
    int relatorio(const QString& arquivo, const QStringList& campos)
    {
        QStringList args{u"bilheteria"_s, u"--report"_s, u"rel_sequencia"_s, u"--empresa"_s, u"001"_s,
                         u"--usuario"_s, u"ana"_s};
        for (const QString& c : campos) args << u"--set"_s << c;
        // The file suffix selects the format: seq.csv gives --csv, seq.pdf gives --pdf.
        args << u"--"_s + QFileInfo(arquivo).suffix() << arquivo;
        QString erro;
        const auto pedido = linha_de_comando::interpreta(args, &erro);
        // Arguments that cannot be parsed end the whole run with the parser's message, so a
        // mistyped case is not mistaken for a report failure.
        if (!pedido) qFatal("%s", qPrintable(erro));
        return linha_de_comando::gera(*pedido, u"senha"_s);
    }

private slots:
    void contra_referencia_data()
    {
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QString>("referencia");
        // Filters shared by the cases on series 01 held by employees; each case adds its own
        // fields to a copy.
        const QStringList func{u"ser=01"_s, u"sit=Funcion"_s};
        QTest::newRow("funcionarios") << func + QStringList{u"falha=N"_s} << u"rel_sequencia.csv"_s;
        QTest::newRow("somente com falhas") << func + QStringList{u"falha=S"_s} << u"rel_sequencia_falhas.csv"_s;
        QTest::newRow("um funcionario") << func + QStringList{u"c2=000456"_s} << u"rel_sequencia_portador.csv"_s;
        // The bounds cut across books: 1060 falls inside the one starting at 1051, and 1101 is the
        // first ticket of the next.
        QTest::newRow("iniciante e encerrante")
            << func + QStringList{u"ini_e=1060"_s, u"enc_e=1101"_s} << u"rel_sequencia_faixa.csv"_s;
        QTest::newRow("suspensos") << QStringList{u"ser=01"_s, u"sit=Suspenso"_s} << u"rel_sequencia_suspensos.csv"_s;
        QTest::newRow("cem bilhetes") << QStringList{u"ser=02"_s, u"sit=Funcion"_s, u"falha=N"_s}
                                      << u"rel_sequencia_cem.csv"_s;
    }

    void contra_referencia()
    {
        QFETCH(QStringList, campos);
        QFETCH(QString, referencia);
        // The books are stored here and not in prepara, since portador_e_botoes does without them.
        livro();
        const QString saida = pasta_->filePath(u"seq.csv"_s);
        QCOMPARE(relatorio(saida, campos), 0);
        referencia::compara(referencia::com_marca_da_emissao(referencia::conteudo(saida)), referencia::arquivo(referencia));
        // The headless run must not raise any message, even when the file itself is right.
        QVERIFY(mensagens().texts().isEmpty());
    }

    void pdf_e_planilha()
    {
        livro();
        const QStringList campos{u"ser=02"_s, u"sit=Funcion"_s};
        const QString pdf = pasta_->filePath(u"seq.pdf"_s);
        QCOMPARE(relatorio(pdf, campos), 0);
        QCOMPARE(relatorio(pasta_->filePath(u"seq.xlsx"_s), campos), 0);
        // Only the presence of content is checked for the spreadsheet; its cells are not read.
        QVERIFY(QFileInfo(pasta_->filePath(u"seq.xlsx"_s)).size() > 0);
        const QString pagina = referencia::texto_do_pdf(pdf);
        // The page draws each ticket in its own cell: no bars of the exported lines on it.
        QVERIFY2(!pagina.contains(u"V|V"_s), qPrintable(pagina));
        // 5001 and 5200 are the first and last tickets of the two books in series 02. 49 equals
        // the free tickets of the first one: 1 at position 51 plus 48 at the end.
        for (const QString& esperado : {u"Demonstrativo de Utilização de Talões de Passagem"_s, u"SITUAÇÃO"_s,
                                        u"5001"_s, u"5200"_s, u"49"_s})
            QVERIFY2(pagina.contains(esperado), qPrintable(esperado + u" não está em:\n"_s + pagina));
    }

    void portador_e_botoes()
    {
        std::unique_ptr<QDialog> d(cria_formulario(u"rel_sequencia"_s, nullptr));
        // An unchecked cast: it relies on the form registered as rel_sequencia being a
        // ParametrosDeRelatorio.
        auto* p = static_cast<ParametrosDeRelatorio*>(d.get());
        // The dialog has to be shown first, because Qt reports a child of a hidden window as not
        // visible and the checks on c2 would mean nothing.
        mostra(d.get());
        // Until a situation is chosen the form is not ready and the holder field stays hidden.
        QVERIFY(!p->pronto());
        QVERIFY(!campo<QWidget>(d.get(), u"c2"_s)->isVisible());
        QVERIFY(p->define_campo(u"sit"_s, u"Funcion"_s));
        QVERIFY(p->pronto());
        QVERIFY(campo<QPushButton>(d.get(), u"visualizar"_s)->isEnabled());
        QCOMPARE(campo<QLabel>(d.get(), u"c1"_s)->text(), u"Funcionário:"_s);
        QVERIFY(campo<QWidget>(d.get(), u"c2"_s)->isVisible());
        QVERIFY(p->define_campo(u"c2"_s, u"000456"_s));
        QCOMPARE(campo<QLabel>(d.get(), u"c4"_s)->text(), u"RITA COBRADORA"_s);
        // An unknown code is judged by its effects: one message, and both the code and the name of
        // the previous employee cleared, so RITA COBRADORA does not linger beside an empty code.
        p->define_campo(u"c2"_s, u"000999"_s);
        // Compares the whole list, so a message raised by any earlier step would fail here too.
        QCOMPARE(mensagens().texts(), QStringList{u"Funcionário não encontrado !"_s});
        QCOMPARE(campo<QLineEdit>(d.get(), u"c2"_s)->text(), QString());
        QCOMPARE(campo<QLabel>(d.get(), u"c4"_s)->text(), QString());
        // Stock has no holder of its own.
        QVERIFY(p->define_campo(u"sit"_s, u"Estoque"_s));
        QVERIFY(!campo<QWidget>(d.get(), u"c2"_s)->isVisible());
    }
};

BIL_DB_TEST_MAIN(TstRelSequencia)
#include "tst_rel_sequencia.moc"
