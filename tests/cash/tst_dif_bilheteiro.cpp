// A clerk's cash difference as the daily summary's user records it (include, change, delete, the
// registration check), the day's list, and the period's report through the headless command
// against reference CSVs; a registration gone from the payroll keeps its stored difference in
// both.
#include "cash/u_cad_dif_bilheteiro.h"
#include "common/db/query.h"
#include "common/fields/tcurrencyedit.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {

// The default day of abre and guardada; the list test also stores a row one day later. The form
// shows it as 14/05/2026, which inclui_altera_e_exclui compares as literal text, so the two change
// together.
const QDate dia(2026, 5, 14);

// Writes the row straight to the table, past the form's own checks, so a test can store a
// difference for a registration with no payroll row, such as 000777. `valor` is decimal text with
// a point, as in "-8.40".
void diferenca(const QString& empresa, const QDate& data, const QString& matricula, const char* valor,
               const QString& observacao = {})
{
    fixture::insere(u"BIL_DIF_BILHETEIRO"_s, {{u"DB_EMP"_s, empresa}, {u"DB_DAT"_s, data}, {u"DB_BIL"_s, matricula},
                                              {u"DB_VLR"_s, fixture::dinheiro(valor)}, {u"DB_OBS"_s, observacao}});
}

// The stored difference as "value|remark"; empty when there is none.
QString guardada(const QString& matricula, const QDate& data = dia)
{
    // The parameters fill the question marks in order: company, day, registration. A row that is
    // found gives at least the bar, as in "20.00|" with no remark, so an empty result can only
    // mean that there is no row.
    db::Query q(u"SELECT DB_VLR,DB_OBS FROM BIL_DIF_BILHETEIRO WHERE DB_EMP=? AND DB_DAT=? AND DB_BIL=?"_s);
    q.add(u"001"_s).add(data).add(matricula).exec();
    if (!q.next()) return {};
    return q.money(u"DB_VLR"_s).toString(2) + u'|' + q.text(u"DB_OBS"_s);
}

}  // namespace

// prepara lays down the company, user and payroll rows. The form tests go through abre, work the
// fields by object name and read the table back with guardada, so what the screen shows and what
// was stored are checked apart. The report tests store rows with periodo_do_relatorio and run
// relatorio, which goes through the command line's own argument parsing.
class TstDifBilheteiro : public TesteBanco {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> pasta_;
    // Owns the open form. The pointer abre hands out is borrowed and dies at the next abre or
    // prepara.
    std::unique_ptr<QDialog> form_;

    void prepara() override
    {
        // Destroyed before the new rows go in, so that no form from an earlier test is still alive
        // while the data changes.
        form_.reset();
        pasta_ = std::make_unique<QTemporaryDir>();
        fixture::insere(u"CTBEMPR2"_s, {{u"E_CO"_s, u"001"_s}, {u"E_NO"_s, u"VIAÇÃO SERRA AZUL LTDA"_s}});
        // The code is stored padded to ten characters while relatorio passes "ana", so the command
        // has to find the user despite case and padding. U_SI13 holds '1' in all 160 positions, so
        // that no right stands in the report's way.
        fixture::insere(u"USUARIOS"_s, {{u"U_COD"_s, u"ANA       "_s}, {u"U_NOM"_s, u"ANA"_s}, {u"U_SEN"_s, u"00000SENHA"_s},
                                        {u"U_LIB"_s, u"S"_s}, {u"U_SI13"_s, QString(160, u'1')}, {u"U_NUM"_s, 1}});
        // The three registrations on the payroll. 000999 and 000777 are left out on purpose: the
        // first is typed as an unknown clerk, the second has stored differences but no name.
        fixture::insere(u"FOLFUNCI"_s, {{u"FP_COD"_s, u"001351"_s}, {u"FP_NOM"_s, u"JOÃO DA SILVA"_s}});
        fixture::insere(u"FOLFUNCI"_s, {{u"FP_COD"_s, u"002040"_s}, {u"FP_NOM"_s, u"MARIA SOUZA"_s}});
        fixture::insere(u"FOLFUNCI"_s, {{u"FP_COD"_s, u"003000"_s}, {u"FP_NOM"_s, u"PEDRO ALVES"_s}});
        registra_formularios();
    }

    Tcad_dif_bilheteiro* abre(const QDate& data = dia)
    {
        // The form is found by its registered name, so registra_formularios must have run first.
        // The day goes in as the form's argument and fills `dat`. The cast below is unchecked and
        // relies on the name standing for Tcad_dif_bilheteiro.
        form_.reset(cria_formulario(u"cad_dif_bilheteiro"_s, nullptr, data));
        mostra(form_.get());
        return static_cast<Tcad_dif_bilheteiro*>(form_.get());
    }

    QPushButton* botao(const QString& nome) { return campo<QPushButton>(form_.get(), nome); }

    // Enabled state of Incluir, Alterar, Excluir as "IAE" letters ("-" when disabled).
    QString botoes()
    {
        auto* f = static_cast<TFormCadastro*>(form_.get());
        // The first letter is wrapped in a QString so that each + appends; two bare char16_t
        // values would be added as numbers.
        return QString(f->Incluir()->isEnabled() ? u'I' : u'-') + (f->Alterar()->isEnabled() ? u'A' : u'-')
               + (f->Excluir()->isEnabled() ? u'E' : u'-');
    }

    // Each entry of `campos` is a name=value pair and becomes one --set. The file's suffix picks
    // the output option: dif.csv gives --csv, dif.pdf gives --pdf. The result is the command's
    // exit status, 0 on success.
    int relatorio(const QString& arquivo, const QStringList& campos)
    {
        QStringList args{u"bilheteria"_s, u"--report"_s, u"rel_dif_bilheteiro"_s, u"--empresa"_s, u"001"_s,
                         u"--usuario"_s, u"ana"_s};
        for (const QString& c : campos) args << u"--set"_s << c;
        args << u"--"_s + QFileInfo(arquivo).suffix() << arquivo;
        QString erro;
        const auto pedido = linha_de_comando::interpreta(args, &erro);
        // Arguments that do not parse end the whole test program here, so the request is never
        // read when it is empty and a returned number always comes from gera.
        if (!pedido) qFatal("%s", qPrintable(erro));
        return linha_de_comando::gera(*pedido, u"senha"_s);
    }

    // Five rows fall within company 001 and May: 15.25 - 8.40 + 1200.00 - 3.35 + 0.10 = 1203.60,
    // the total the PDF test looks for. They are inserted in order of neither day nor
    // registration.
    void periodo_do_relatorio()
    {
        diferenca(u"001"_s, QDate(2026, 5, 2), u"002040"_s, "15.25", u"SOBRA"_s);
        diferenca(u"001"_s, QDate(2026, 5, 20), u"001351"_s, "-8.40", u"FALTA NO TROCO"_s);
        diferenca(u"001"_s, QDate(2026, 5, 3), u"001351"_s, "1200.00");
        // Left the payroll after the difference was recorded: still printed, without a name.
        diferenca(u"001"_s, QDate(2026, 5, 9), u"000777"_s, "-3.35", u"DESLIGADO"_s);
        diferenca(u"001"_s, QDate(2026, 5, 31), u"003000"_s, "0.10");
        // Another company, and days outside the period.
        diferenca(u"002"_s, QDate(2026, 5, 4), u"001351"_s, "99.00");
        // The days directly before and after the period. A limit off by one at either end would
        // shift the total, to 1,280.60 with this row or to 1,269.60 with the next.
        diferenca(u"001"_s, QDate(2026, 4, 30), u"001351"_s, "77.00");
        diferenca(u"001"_s, QDate(2026, 6, 1), u"001351"_s, "66.00");
    }

private slots:
    void inclui_altera_e_exclui()
    {
        auto* f = abre();
        QCOMPARE(f->windowTitle(), u"Diferença de Caixa Apurada por Bilheteiro"_s);
        QCOMPARE(campo<QLineEdit>(f, u"dat"_s)->text(), u"14/05/2026"_s);
        QCOMPARE(botoes(), u"---"_s);

        // The registration is completed with zeros, checked and named.
        digita(campo(f, u"bil"_s), u"1351"_s);
        QCOMPARE(campo<QLineEdit>(f, u"bil"_s)->text(), u"001351"_s);
        QCOMPARE(campo<QLabel>(f, u"des_bil"_s)->text(), u"JOÃO DA SILVA"_s);
        QCOMPARE(botoes(), u"I--"_s);
        // Typed with a comma and one decimal, stored as -12.50, and shown in the grid in
        // parentheses as (12.50); a positive value appears there plain, as 20.00.
        digita(campo(f, u"vlr"_s), u"-12,5"_s);
        digita(campo(f, u"obs"_s), u"FALTA"_s, false);
        mensagens().answer({true});
        f->IncluirClick();
        QCOMPARE(guardada(u"001351"_s), u"-12.50|FALTA"_s);
        QCOMPARE(coluna(f->grade(), 0), QStringList{u"001351"_s});
        QCOMPARE(coluna(f->grade(), 1), QStringList{u"JOÃO DA SILVA"_s});
        QCOMPARE(coluna(f->grade(), 2), QStringList{u"(12.50)"_s});
        // Cleared for the next clerk; the day stays.
        QCOMPARE(campo<QLineEdit>(f, u"bil"_s)->text(), QString());
        QCOMPARE(campo<QLineEdit>(f, u"dat"_s)->text(), u"14/05/2026"_s);
        QCOMPARE(botoes(), u"---"_s);

        // Found again: a change in place, or a deletion.
        duplo_clique(f->grade(), 0);
        QCOMPARE(campo<QLineEdit>(f, u"bil"_s)->text(), u"001351"_s);
        // Money counts in ten-thousandths here: -12.50 is -125000 units.
        QCOMPARE(campo<TCurrencyEdit>(f, u"vlr"_s)->Value(), Money::fromUnits(-125000));
        QCOMPARE(botoes(), u"-AE"_s);
        // Only the value is retyped; the remark loaded by the double-click must go back unchanged,
        // hence "20.00|FALTA".
        redigita(campo(f, u"vlr"_s), u"20"_s);
        f->AlterarClick();
        QCOMPARE(guardada(u"001351"_s), u"20.00|FALTA"_s);
        QCOMPARE(coluna(f->grade(), 2), QStringList{u"20.00"_s});

        // Typing the registration finds the stored row as the double-click did, so it can be
        // deleted at once.
        digita(campo(f, u"bil"_s), u"1351"_s);
        mensagens().answer({true});
        f->ExcluirClick();
        QCOMPARE(guardada(u"001351"_s), QString());
        QCOMPARE(f->grade()->model()->rowCount(), 0);
    }

    void matricula_desconhecida()
    {
        auto* f = abre();
        // An unknown registration gives one message, empties the field and leaves all three
        // buttons off, so nothing can be recorded for it.
        digita(campo(f, u"bil"_s), u"999"_s);
        QCOMPARE(mensagens().texts(), QStringList{u"Matrícula não encontrada"_s});
        QCOMPARE(campo<QLineEdit>(f, u"bil"_s)->text(), QString());
        QCOMPARE(botoes(), u"---"_s);
    }

    void lista_so_o_dia_da_empresa_e_quem_saiu_da_folha()
    {
        diferenca(u"001"_s, dia, u"002040"_s, "3.00");
        diferenca(u"001"_s, dia, u"000777"_s, "-4.10", u"DESLIGADO"_s);
        diferenca(u"002"_s, dia, u"001351"_s, "9.00");
        diferenca(u"001"_s, dia.addDays(1), u"001351"_s, "9.00");
        auto* f = abre();
        // Only two of the four rows belong to this company and day. 000777 was inserted second but
        // is listed first, and its name is blank because the payroll has no row for it.
        QCOMPARE(coluna(f->grade(), 0), (QStringList{u"000777"_s, u"002040"_s}));
        QCOMPARE(coluna(f->grade(), 1), (QStringList{QString(), u"MARIA SOUZA"_s}));
        // Its stored difference can still be removed.
        duplo_clique(f->grade(), u"000777"_s);
        // No message here, unlike the typed 999: opening a stored row must not fail because the
        // clerk has left the payroll, or the row could not be deleted.
        QVERIFY(mensagens().texts().isEmpty());
        QCOMPARE(campo<QLineEdit>(f, u"obs"_s)->text(), u"DESLIGADO"_s);
        QCOMPARE(botoes(), u"-AE"_s);
        mensagens().answer({true});
        f->ExcluirClick();
        QCOMPARE(guardada(u"000777"_s), QString());
        QCOMPARE(coluna(f->grade(), 0), QStringList{u"002040"_s});
    }

    void relatorio_contra_referencia_data()
    {
        QTest::addColumn<QStringList>("limites");
        QTest::addColumn<QString>("referencia");
        // The limits narrow step by step: none at all, then from 001351 on, which is above 000777,
        // then up to 002040 as well, which is below 003000. They are given without leading zeros.
        QTest::newRow("todos os bilheteiros") << QStringList() << u"rel_dif_bilheteiro.csv"_s;
        QTest::newRow("do inicial em diante") << QStringList{u"bil1=1351"_s} << u"rel_dif_bilheteiro_inicial.csv"_s;
        QTest::newRow("entre dois") << QStringList{u"bil1=1351"_s, u"bil2=2040"_s} << u"rel_dif_bilheteiro_entre.csv"_s;
    }

    void relatorio_contra_referencia()
    {
        QFETCH(QStringList, limites);
        QFETCH(QString, referencia);
        periodo_do_relatorio();
        const QString saida = pasta_->filePath(u"dif.csv"_s);
        QCOMPARE(relatorio(saida, QStringList{u"dat1=01/05/2026"_s, u"dat2=31/05/2026"_s} + limites), 0);
        const QByteArray obtido = referencia::com_marca_da_emissao(referencia::conteudo(saida));
        referencia::compara(obtido, referencia::arquivo(referencia));
        QVERIFY(mensagens().texts().isEmpty());
    }

    void relatorio_em_pdf_e_planilha()
    {
        periodo_do_relatorio();
        const QStringList periodo{u"dat1=01/05/2026"_s, u"dat2=31/05/2026"_s};
        const QString pdf = pasta_->filePath(u"dif.pdf"_s);
        QCOMPARE(relatorio(pdf, periodo), 0);
        QCOMPARE(relatorio(pasta_->filePath(u"dif.xlsx"_s), periodo), 0);
        QVERIFY(QFileInfo(pasta_->filePath(u"dif.xlsx"_s)).size() > 0);
        const QString pagina = referencia::texto_do_pdf(pdf);
        // The total is the sum of the five rows from periodo_do_relatorio, written with a comma
        // for thousands.
        for (const QString& esperado : {u"Diferença de Caixa Apurada por Bilheteiro"_s, u"VORLANI SOFTWARE"_s,
                                        u"OBSERVAÇÃO"_s, u"000777"_s, u"TOTAL:"_s, u"1,203.60"_s})
            QVERIFY2(pagina.contains(esperado), qPrintable(esperado + u" não está em:\n"_s + pagina));
    }

    void relatorio_espera_as_duas_datas()
    {
        std::unique_ptr<QDialog> d(cria_formulario(u"rel_dif_bilheteiro"_s, nullptr));
        auto* p = static_cast<ParametrosDeRelatorio*>(d.get());
        mostra(d.get());
        // pronto needs both dates: it is still false after dat1 alone, and the buttons follow it.
        QVERIFY(!p->pronto());
        QVERIFY(p->define_campo(u"dat1"_s, u"01/05/2026"_s));
        QVERIFY(!p->pronto());
        QVERIFY(!campo<QPushButton>(d.get(), u"visualizar"_s)->isEnabled());
        QVERIFY(p->define_campo(u"dat2"_s, u"31/05/2026"_s));
        QVERIFY(p->pronto());
        QVERIFY(campo<QPushButton>(d.get(), u"imprimir"_s)->isEnabled());
    }
};

BIL_DB_TEST_MAIN(TstDifBilheteiro)
#include "tst_dif_bilheteiro.moc"
