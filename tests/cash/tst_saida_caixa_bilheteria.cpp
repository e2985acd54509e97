// The cash-outflow and occasional-revenue report in its two modes: the form as each menu command
// opens it, the account buttons handing an account back from the chart, and the report through
// the headless command against reference CSVs; the lines of another company find their accounts
// in the chart kept under "001"; the final date takes in the whole day.
#include "cash/u_rec_SaidaCaixaBilheteria.h"
#include "cash/u_con_contas.h"
#include "common/db/query.h"
#include "common/forms/formularios.h"
#include "common/session.h"
#include "shell/inicio.h"
#include "shell/linha_de_comando.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/referencia_csv.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {

// Adds an account to the chart with C_SN fixed at "0". Inside linha() below, the parameter `conta`
// hides this function.
void conta(const QString& empresa, const QString& codigo, const QString& descricao)
{
    fixture::insere(u"CPGCONTA"_s, {{u"C_EM"_s, empresa}, {u"C_CO"_s, codigo}, {u"C_DE"_s, descricao}, {u"C_SN"_s, u"0"_s}});
}

// Writes a detail line directly, without the summary row or its totals. The caller chooses the
// sequence; the data below restarts it for each account within a day, office and kind.
void linha(const QString& empresa, const QVariant& data, const QString& bilheteria, int tipo, const QString& conta,
           int seq, const QString& descricao, int quantidade, const char* valor)
{
    fixture::insere(u"BILDETALHES"_s, {{u"D_EMP"_s, empresa}, {u"D_DAT"_s, data}, {u"D_BIL"_s, bilheteria},
                                       {u"D_TIP"_s, tipo}, {u"D_CON"_s, conta}, {u"D_SEQ"_s, seq},
                                       {u"D_DES"_s, descricao}, {u"D_QTD"_s, quantidade},
                                       {u"D_VLR"_s, fixture::dinheiro(valor)}, {u"D_OBS"_s, u"0"_s}});
}

}  // namespace

// pasta_ holds the report files of a test and deletes them when it is replaced or destroyed.
class TstSaidaCaixaBilheteria : public TesteBanco {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> pasta_;

    void prepara() override
    {
        pasta_ = std::make_unique<QTemporaryDir>();
        fixture::insere(u"CTBEMPR2"_s, {{u"E_CO"_s, u"001"_s}, {u"E_NO"_s, u"VIAÇÃO SERRA AZUL LTDA"_s}});
        fixture::insere(u"CTBEMPR2"_s, {{u"E_CO"_s, u"002"_s}, {u"E_NO"_s, u"EXPRESSO VALE VERDE LTDA"_s}});
        // The stored user code is upper case and filled with blanks to ten characters, while
        // relatorio() signs in as "ana". The reports therefore also depend on the sign-in
        // normalising the code.
        fixture::insere(u"USUARIOS"_s, {{u"U_COD"_s, u"ANA       "_s}, {u"U_NOM"_s, u"ANA"_s}, {u"U_SEN"_s, u"00000SENHA"_s},
                                        {u"U_LIB"_s, u"S"_s}, {u"U_SI13"_s, QString(160, u'1')}, {u"U_NUM"_s, 1}});
        // The third one is of type "A", an agency, and must not show up in the form's list of
        // offices.
        for (const auto& [codigo, tipo, nome] : {std::tuple{u"000001"_s, u"B"_s, u"RODOVIÁRIA CENTRAL"_s},
                                                 std::tuple{u"000002"_s, u"B"_s, u"POSTO NORTE"_s},
                                                 std::tuple{u"000009"_s, u"A"_s, u"AGÊNCIA CENTRO"_s}})
            fixture::insere(u"BILAGENT"_s, {{u"A_COD"_s, codigo}, {u"A_TIP"_s, tipo}, {u"A_DES"_s, nome}});
        // The chart every company books under; company 002 has no chart of its own.
        conta(u"001"_s, u"0400"_s, u"RECEITAS EVENTUAIS"_s);
        conta(u"001"_s, u"0401"_s, u"ALUGUEL DE ESPAÇO"_s);
        conta(u"001"_s, u"0402"_s, u"GUARDA-VOLUMES"_s);
        conta(u"001"_s, u"5101"_s, u"MATERIAL DE LIMPEZA"_s);
        conta(u"001"_s, u"5102"_s, u"LANCHES"_s);

        // The first and last dates used inside the May range that the filtered reports ask for.
        const QDate d1(2016, 5, 2), d2(2016, 5, 31);
        linha(u"001"_s, d1, u"000001"_s, 10, u"5102"_s, 1, u"CAFÉ E AÇÚCAR"_s, 0, "18.90");
        // The filtered outflow report, account 5101 at office 000001 in May, matches this line and
        // PANOS: 12.35 + 9.99 = 22.34. VASSOURA has the right account but the other office.
        linha(u"001"_s, d1, u"000001"_s, 10, u"5101"_s, 1, u"DETERGENTE"_s, 0, "12.35");
        linha(u"001"_s, d1, u"000002"_s, 10, u"5101"_s, 1, u"VASSOURA"_s, 0, "25.00");
        linha(u"001"_s, d2, u"000001"_s, 10, u"5101"_s, 2, u"PANOS"_s, 0, "9.99");
        // One day past the range, and the next line one day before it, so a limit that is off by a
        // day at either end shows up.
        linha(u"001"_s, QDate(2016, 6, 1), u"000001"_s, 10, u"5101"_s, 1, u"JUNHO"_s, 0, "40.00");
        linha(u"001"_s, QDate(2016, 4, 30), u"000002"_s, 10, u"5102"_s, 1, u"ABRIL"_s, 0, "-5.00");
        // Kind 4 is occasional revenue and kind 10 is cash outflow; the report's mode decides
        // which of the two is read.
        linha(u"001"_s, d1, u"000001"_s, 4, u"0401"_s, 1, u"ALUGUEL DA LANCHONETE"_s, 0, "350.00");
        linha(u"001"_s, d2, u"000002"_s, 4, u"0402"_s, 1, u"GUARDA-VOLUMES"_s, 3, "21.00");
        // Another kind of line, and another company's lines.
        linha(u"001"_s, d1, u"000001"_s, 14, u"5101"_s, 1, u"PEDÁGIO"_s, 0, "7.00");
        // Company 002 uses accounts that exist only in the chart of 001. Looking for them under
        // 002 would find no description.
        linha(u"002"_s, d1, u"000001"_s, 10, u"5102"_s, 1, u"ÁGUA MINERAL"_s, 0, "6.50");
        linha(u"002"_s, d1, u"000001"_s, 4, u"0401"_s, 1, u"ALUGUEL"_s, 0, "100.00");
        registra_formularios();
    }

    // Runs a report the way the command line would and returns its exit code, 0 on success. Each
    // entry of `campos` is "field=value" and becomes one --set. The extension of `arquivo` picks
    // the format option, so "saidas.csv" gives --csv.
    int relatorio(const QString& comando, const QString& empresa, const QStringList& campos, const QString& arquivo)
    {
        QStringList args{u"bilheteria"_s, u"--report"_s, comando, u"--empresa"_s, empresa, u"--usuario"_s, u"ana"_s};
        for (const QString& c : campos) args << u"--set"_s << c;
        args << u"--"_s + QFileInfo(arquivo).suffix() << arquivo;
        QString erro;
        const auto pedido = linha_de_comando::interpreta(args, &erro);
        // The QVERIFY macros return without a value and can't be used in a function returning int,
        // so bad arguments stop the program with the parser's message.
        if (!pedido) qFatal("%s", qPrintable(erro));
        return linha_de_comando::gera(*pedido, u"senha"_s);
    }

private slots:
    void formulario_em_cada_modo_data()
    {
        QTest::addColumn<QVariant>("argumento");
        QTest::addColumn<QString>("legenda");
        // The argument the menu command passes picks the mode: 0 for outflows, 1 for occasional
        // revenue.
        QTest::newRow("saídas") << QVariant(0) << u"Saídas de Caixa (Bilheteria)"_s;
        QTest::newRow("receitas eventuais") << QVariant(1) << u"Receitas Eventuais (Bilheteria)"_s;
    }

    void formulario_em_cada_modo()
    {
        QFETCH(QVariant, argumento);
        QFETCH(QString, legenda);
        std::unique_ptr<QDialog> d(cria_formulario(u"rec_SaidaCaixaBilheteria"_s, nullptr, argumento));
        mostra(d.get());
        QCOMPARE(d->windowTitle(), legenda);
        auto* lista = campo<QComboBox>(d.get(), u"cboBilheteria"_s);
        // Nothing is selected at first, although "TODAS" heads the list. The reports without a
        // cboBilheteria value run from this state.
        QCOMPARE(lista->currentIndex(), -1);
        QStringList itens;
        for (int i = 0; i < lista->count(); ++i) itens << lista->itemText(i);
        // The agency 000009 is missing because only offices of type "B" are offered.
        QCOMPARE(itens, (QStringList{u"TODAS"_s, u"000001  RODOVIÁRIA CENTRAL"_s, u"000002  POSTO NORTE"_s}));
        QVERIFY(campo<QPushButton>(d.get(), u"btnVisualizar"_s)->isEnabled());
    }

    void botao_de_conta_abre_o_plano_de_contas_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("campo_alvo");
        QTest::newRow("inicial") << u"btnConta1"_s << u"txtConta1"_s;
        QTest::newRow("final") << u"btnConta2"_s << u"txtConta2"_s;
    }

    void botao_de_conta_abre_o_plano_de_contas()
    {
        QFETCH(QString, botao);
        QFETCH(QString, campo_alvo);
        std::unique_ptr<QDialog> d(cria_formulario(u"rec_SaidaCaixaBilheteria"_s, nullptr, 0));
        mostra(d.get());
        auto* b = campo<QToolButton>(d.get(), botao);
        QCOMPARE(b->toolTip(), u"Consulta Contas"_s);
        // Has to be set up before the click: the field is checked right after click(), so the
        // chart must be answered while the click is still running.
        quando_abrir(u"con_contas"_s, [](QDialog* consulta) {
            auto* contas = static_cast<Tcon_contas*>(consulta);
            const QStringList codigos = coluna(contas->consulta());
            // The chart shows the account with its separator, "51-02", while the field receives
            // the plain code "5102".
            contas->consulta()->selectRow(int(codigos.indexOf(u"51-02"_s)));
            contas->BitBtn1Click();
        });
        b->click();
        QCOMPARE(campo<QLineEdit>(d.get(), campo_alvo)->text(), u"5102"_s);
    }

    void relatorio_contra_referencia_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QString>("referencia");
        // The form's own name works as the command too; the other rows use the menu commands,
        // which also carry the mode.
        QTest::newRow("saídas sem filtro") << u"rec_SaidaCaixaBilheteria"_s << u"001"_s << QStringList()
                                           << u"saida_caixa_bilheteria.csv"_s;
        // Each filter is set at once: a period, an account range closed on a single account, and
        // one office.
        QTest::newRow("saídas filtradas")
            << u"mnuSaidaCaixaBilheteria"_s << u"001"_s
            << QStringList{u"dteData1=01/05/2016"_s, u"dteData2=31/05/2016"_s, u"txtConta1=5101"_s,
                           u"txtConta2=5101"_s, u"cboBilheteria=000001"_s}
            << u"saida_caixa_bilheteria_filtrada.csv"_s;
        QTest::newRow("receitas eventuais") << u"mnuReceitasEventuaisBilheteria"_s << u"001"_s
                                            << QStringList{u"dteData1=01/05/2016"_s, u"dteData2=31/05/2016"_s}
                                            << u"receitas_eventuais_bilheteria.csv"_s;
        // No chart under 002: the accounts are read under "001".
        QTest::newRow("outra empresa") << u"mnuSaidaCaixaBilheteria"_s << u"002"_s << QStringList{u"cboBilheteria=TODAS"_s}
                                       << u"saida_caixa_bilheteria_002.csv"_s;
    }

    void relatorio_contra_referencia()
    {
        QFETCH(QString, comando);
        QFETCH(QString, empresa);
        QFETCH(QStringList, campos);
        QFETCH(QString, referencia);
        const QString saida = pasta_->filePath(u"saidas.csv"_s);
        QCOMPARE(relatorio(comando, empresa, campos, saida), 0);
        const QByteArray obtido = referencia::com_marca_da_emissao(referencia::conteudo(saida));
        referencia::compara(obtido, referencia::arquivo(referencia));
        // A report run without a screen must not try to show a message, even when it succeeds.
        QVERIFY(mensagens().texts().isEmpty());
    }

    void data_final_inclui_o_dia_inteiro()
    {
        // A line stored with a time of day on the final date.
        db::executa(u"UPDATE BILDETALHES SET D_DAT=? WHERE D_DES=?"_s,
                    {QDateTime(QDate(2016, 5, 31), QTime(17, 45)), u"PANOS"_s});
        const QString saida = pasta_->filePath(u"dia.csv"_s);
        // Start and end are the same date, so the period is exactly one day and must still hold
        // the whole of it.
        QCOMPARE(relatorio(u"rec_SaidaCaixaBilheteria"_s, u"001"_s,
                           {u"dteData1=31/05/2016"_s, u"dteData2=31/05/2016"_s}, saida), 0);
        QVERIFY2(referencia::conteudo(saida).contains("PANOS"), referencia::conteudo(saida).constData());
    }

    void relatorio_em_pdf_e_planilha()
    {
        const QString pdf = pasta_->filePath(u"receitas.pdf"_s);
        // Office 000002 has a single revenue line, GUARDA-VOLUMES for 21.00, so its amount is also
        // the report's total.
        QCOMPARE(relatorio(u"mnuReceitasEventuaisBilheteria"_s, u"001"_s, {u"cboBilheteria=000002"_s}, pdf), 0);
        QCOMPARE(relatorio(u"mnuReceitasEventuaisBilheteria"_s, u"001"_s, {}, pasta_->filePath(u"r.xlsx"_s)), 0);
        // Only checks that the spreadsheet was written with some content; its cells are not read.
        QVERIFY(QFileInfo(pasta_->filePath(u"r.xlsx"_s)).size() > 0);
        const QString pagina = referencia::texto_do_pdf(pdf);
        // No dates were given, so the title keeps its empty brackets, "( até )". On failure the
        // whole page text is printed to show what was there instead.
        for (const QString& esperado : {u"Relatório de Receitas Eventuais (Bilheteria) ( até )"_s,
                                        u"Bilheteria:   POSTO NORTE"_s, u"Conta:"_s, u"0402"_s,
                                        u"QUANTIDADE"_s, u"TOTAL:"_s, u"21.00"_s})
            QVERIFY2(pagina.contains(esperado), qPrintable(esperado + u" não está em:\n"_s + pagina));
    }
};

BIL_DB_TEST_MAIN(TstSaidaCaixaBilheteria)
#include "tst_saida_caixa_bilheteria.moc"
