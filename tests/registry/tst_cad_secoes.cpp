// Sections per tariff validity: the registry's round trip, totals, the allocation and free-fare
// mark carried to every validity, deletion of one validity, localities, and the look-up.
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/fields/tcurrencyedit.h"
#include "common/fields/tdataedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/formularios.h"
#include "common/session.h"
#include "registry/formularios_cadastro.h"
#include "registry/u_cad_secoes.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {
// The two validities shared by the tests. july 2026 is the later one, so it is the one the
// registry offers on opening.
const QDate janeiro(2025, 1, 1);
const QDate julho(2026, 7, 1);

// A section with the agency outbound fare `tarifa`, every other price zero.
void insere_secao(const QDate& vigencia, const QString& codigo, const QString& descricao, const char* tarifa,
                  const QString& linha = u"001"_s)
{
    fixture::insere(u"BILSECAO"_s, {{u"S_DAT"_s, vigencia}, {u"S_COD"_s, codigo}, {u"S_DES"_s, descricao},
                                    {u"S_I_TAR_A"_s, fixture::dinheiro(tarifa)}, {u"S_LOC1"_s, u"001"_s},
                                    {u"S_LOC2"_s, u"002"_s}, {u"S_LINHA"_s, linha}, {u"S_GRAT"_s, u"N"_s}});
}

// A column name cannot be bound as a parameter, so nome is placed in the SQL text and has to be a
// column literal from the test. Without a matching row the result is invalid, which callers use to
// test that a section is absent.
QVariant bruto(const QDate& vigencia, const QString& codigo, const QString& nome)
{
    return db::valor_unico(u"SELECT %1 FROM BILSECAO WHERE S_DAT=? AND S_COD=?"_s.arg(nome), {vigencia, codigo});
}

// A text column without the padding some servers add to CHAR columns.
QString coluna(const QDate& vigencia, const QString& codigo, const QString& nome)
{
    // Blanks are removed from the end alone, so a leading blank stored by mistake would still make
    // a comparison fail.
    QString t = bruto(vigencia, codigo, nome).toString();
    while (t.endsWith(u' ')) t.chop(1);
    return t;
}

// S_LINHA as stored: three blanks for "no line" (read padded further by some servers).
QString alocacao(const QDate& vigencia, const QString& codigo) { return bruto(vigencia, codigo, u"S_LINHA"_s).toString().left(3); }

Money dinheiro(const QDate& vigencia, const QString& codigo, const QString& nome)
{
    db::Query q(u"SELECT %1 FROM BILSECAO WHERE S_DAT=? AND S_COD=?"_s.arg(nome));
    q.add(vigencia).add(codigo).exec();
    // A missing row gives -1, which matches none of the expected prices, whereas zero could pass
    // for a column that was stored empty.
    return q.next() ? q.money(nome) : Money::fromInt(-1);
}

// The parse result is dereferenced without a check, so texto must be a literal that parses as an
// amount.
Money m(const char* texto) { return *Money::parse(QString::fromLatin1(texto)); }
}

// Each test builds its own registry form on the stack and calls the button handlers directly, such
// as IncluirClick. Where it matters whether a button is available, that is checked separately,
// because a direct call does not go through the button.
class TstCadSecoes : public TesteBanco {
    Q_OBJECT

protected:
    void prepara() override
    {
        for (const auto& [codigo, nome] : {std::pair{u"001"_s, u"BELO HORIZONTE"_s}, {u"002"_s, u"SANTA LUZIA"_s},
                                           {u"003"_s, u"PINGO D'ÁGUA"_s}})
            db::insere(u"RECLOCAL"_s, {{u"L_CO"_s, codigo}, {u"L_DE"_s, nome}, {u"L_SIT"_s, u"I"_s}});
        fixture::linha(u"001"_s, u"001"_s, u"BELO HORIZONTE - SANTA LUZIA"_s);
        fixture::linha(u"001"_s, u"002"_s, u"BELO HORIZONTE - PINGO D'ÁGUA"_s);
        fixture::linha(u"002"_s, u"009"_s, u"LINHA DE OUTRA EMPRESA"_s);
        insere_secao(janeiro, u"05"_s, u"BH - SANTA LUZIA"_s, "8.00");
        insere_secao(julho, u"05"_s, u"BH - SANTA LUZIA"_s, "9.20");
        insere_secao(julho, u"06"_s, u"ANTIGA"_s, "4.10", u"   "_s);
    }

private slots:
    void initTestCase() { registra_formularios_cadastro(); }

    void inclui_confere_e_le_de_volta()
    {
        Tcad_secoes f;
        mostra(&f);
        auto* dat = campo<QComboBox>(&f, u"dat"_s);
        // Three sections are stored but under two dates, so each validity is listed once.
        QCOMPARE(dat->count(), 2);
        QCOMPARE(f.vigencia(), julho);  // the most recent validity
        auto* linhas = campo<QComboBox>(&f, u"linhas"_s);
        QCOMPARE(linhas->count(), 3);  // no line, then the two lines of the session company
        QCOMPARE(linhas->itemText(1), u"001  BELO HORIZONTE - SANTA LUZIA"_s);

        // Section 07 does not exist in July, so the form offers Incluir and moves on to the
        // description.
        digita(campo(&f, u"sec"_s), u"7"_s);
        QVERIFY(f.Incluir()->isEnabled() && !f.Alterar()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), campo(&f, u"des"_s));
        digita(campo(&f, u"des"_s), u"PINGO D'ÁGUA - SANTA LUZIA"_s);
        digita(campo(&f, u"comis"_s), u"12.5"_s);
        digita(campo(&f, u"km_i"_s), u"33.4"_s);
        digita(campo(&f, u"km_v"_s), u"34"_s);
        digita(campo(&f, u"loc1"_s), u"3"_s);
        QCOMPARE(campo<QLabel>(&f, u"des_loc1"_s)->text(), u"PINGO D'ÁGUA"_s);
        digita(campo(&f, u"loc2"_s), u"2"_s);
        QCOMPARE(campo<QLabel>(&f, u"des_loc2"_s)->text(), u"SANTA LUZIA"_s);
        const QList<std::pair<const char*, const char*>> precos = {
            {"i_tar_a", "10"}, {"i_seg_a", "0.5"}, {"i_tut_a", "1"}, {"i_ped_a", "2"}, {"i_out_a", "0"},
            {"taxa_i", "3"},   {"v_tar_a", "11"},  {"v_seg_a", "0.5"}, {"v_tut_a", "1.25"}, {"v_out_a", "0.1"},
            {"taxa_v", "2.75"}, {"i_tar_e", "12"}, {"i_seg_e", "0.5"}, {"i_ped_e", "2"}, {"v_tar_e", "12.3456"},
        };
        for (const auto& [nome, valor] : precos) digita(campo(&f, QString::fromLatin1(nome)), QString::fromLatin1(valor));
        // The boarding fee stays out of the total; in transit there is no TUT.
        QCOMPARE(campo<TCurrencyEdit>(&f, u"i_tot_a"_s)->Value(), m("13.50"));
        QCOMPARE(campo<TCurrencyEdit>(&f, u"i_tot_a"_s)->text(), u"13.50"_s);
        // 11 + 0.5 + 1.25 + 0.1 = 12.85. The toll was not typed and counts as zero, and the 2.75
        // of taxa_v stays out.
        QCOMPARE(campo<TCurrencyEdit>(&f, u"v_tot_a"_s)->Value(), m("12.85"));
        // 12 + 0.5 + 2 = 14.50. The next total has a single part, 12.3456, and must keep its four
        // decimals although an amount may be shown with two.
        QCOMPARE(campo<TCurrencyEdit>(&f, u"i_tot_e"_s)->Value(), m("14.50"));
        QCOMPARE(campo<TCurrencyEdit>(&f, u"v_tot_e"_s)->Value(), m("12.3456"));
        campo<QCheckBox>(&f, u"grat"_s)->setChecked(true);
        linhas->setCurrentIndex(2);
        // Enter on the allocation, the last field, lands on Incluir.
        linhas->setFocus();
        QTest::keyClick(linhas, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.Incluir());
        // The refused question must store nothing and leave the typed values in place, because the
        // second IncluirClick stores them without any retyping.
        mensagens().answer({false});
        f.IncluirClick();
        QCOMPARE(mensagens().last(), u"Você Confirma a Inclusão ?"_s);
        QCOMPARE(db::valor_unico(u"SELECT COUNT(*) FROM BILSECAO WHERE S_COD='07'"_s).toInt(), 0);
        f.IncluirClick();

        QCOMPARE(coluna(julho, u"07"_s, u"S_DES"_s), u"PINGO D'ÁGUA - SANTA LUZIA"_s);
        QCOMPARE(dinheiro(julho, u"07"_s, u"S_COM"_s), m("12.5"));
        QCOMPARE(dinheiro(julho, u"07"_s, u"S_KM_I"_s), m("33.4"));
        QCOMPARE(dinheiro(julho, u"07"_s, u"S_KM_V"_s), m("34"));
        QCOMPARE(dinheiro(julho, u"07"_s, u"S_I_TUT_A"_s), m("1"));
        QCOMPARE(dinheiro(julho, u"07"_s, u"S_V_OUT_A"_s), m("0.1"));
        QCOMPARE(dinheiro(julho, u"07"_s, u"S_V_TAR_E"_s), m("12.3456"));
        QCOMPARE(dinheiro(julho, u"07"_s, u"S_TAXA_I"_s), m("3"));
        QCOMPARE(dinheiro(julho, u"07"_s, u"S_TAXA_V"_s), m("2.75"));
        QCOMPARE(coluna(julho, u"07"_s, u"S_LOC1"_s), u"003"_s);
        QCOMPARE(coluna(julho, u"07"_s, u"S_LOC2"_s), u"002"_s);
        // Index 2 of the list is the second line, 002, as index 0 stands for no line.
        QCOMPARE(coluna(julho, u"07"_s, u"S_LINHA"_s), u"002"_s);
        QCOMPARE(coluna(julho, u"07"_s, u"S_GRAT"_s), u"S"_s);

        // Cleared: buttons off, the validity kept, no line, every value zero.
        QVERIFY(!f.Incluir()->isEnabled() && !f.Alterar()->isEnabled() && !f.Excluir()->isEnabled());
        QVERIFY(campo<QLineEdit>(&f, u"sec"_s)->text().isEmpty());
        QCOMPARE(f.vigencia(), julho);
        QCOMPARE(linhas->currentIndex(), 0);
        QCOMPARE(campo<TCurrencyEdit>(&f, u"comis"_s)->Value(), Money());
        QCOMPARE(campo<TCurrencyEdit>(&f, u"i_tot_a"_s)->Value(), Money());
        QVERIFY(campo<QLabel>(&f, u"des_loc1"_s)->text().isEmpty());

        digita(campo(&f, u"sec"_s), u"07"_s);
        QVERIFY(!f.Incluir()->isEnabled() && f.Alterar()->isEnabled() && f.Excluir()->isEnabled());
        QCOMPARE(campo<QLineEdit>(&f, u"des"_s)->text(), u"PINGO D'ÁGUA - SANTA LUZIA"_s);
        QCOMPARE(campo<QLineEdit>(&f, u"comis"_s)->text(), u"12.5"_s);
        QCOMPARE(campo<TCurrencyEdit>(&f, u"v_tar_e"_s)->Value(), m("12.3456"));
        // The total is not typed again, so it has to be worked out from the prices read back.
        QCOMPARE(campo<TCurrencyEdit>(&f, u"i_tot_a"_s)->Value(), m("13.50"));
        QCOMPARE(campo<QLabel>(&f, u"des_loc1"_s)->text(), u"PINGO D'ÁGUA"_s);
        QVERIFY(campo<QCheckBox>(&f, u"grat"_s)->isChecked());
        QCOMPARE(linhas->currentIndex(), 2);
        linhas->setFocus();
        QTest::keyClick(linhas, Qt::Key_Return);
        // The same Enter that led to Incluir for a new section now leads to Alterar, the button
        // available for a stored one.
        QCOMPARE(QApplication::focusWidget(), f.Alterar());
    }

    // The fare belongs to the chosen validity, while the allocation and the free-fare mark belong
    // to the section in all its validities. One change therefore updates the fare of July alone
    // and the other two columns in January as well.
    void alterar_leva_alocacao_e_gratuidade_a_todas_as_vigencias()
    {
        Tcad_secoes f;
        mostra(&f);
        digita(campo(&f, u"sec"_s), u"5"_s);
        QCOMPARE(campo<TCurrencyEdit>(&f, u"i_tar_a"_s)->Value(), m("9.20"));
        redigita(campo(&f, u"i_tar_a"_s), u"9.85"_s);
        campo<QCheckBox>(&f, u"grat"_s)->setChecked(true);
        campo<QComboBox>(&f, u"linhas"_s)->setCurrentIndex(0);
        const int antes = int(mensagens().entries.size());
        f.AlterarClick();
        QCOMPARE(int(mensagens().entries.size()), antes);  // no question
        QCOMPARE(dinheiro(julho, u"05"_s, u"S_I_TAR_A"_s), m("9.85"));
        QCOMPARE(dinheiro(janeiro, u"05"_s, u"S_I_TAR_A"_s), m("8.00"));
        for (const QDate& d : {janeiro, julho}) {
            QCOMPARE(coluna(d, u"05"_s, u"S_GRAT"_s), u"S"_s);
            QCOMPARE(alocacao(d, u"05"_s), u"   "_s);
        }
        // Section 06 shares the July validity but was not edited, so spreading the mark must be
        // limited by the section code.
        QCOMPARE(coluna(julho, u"06"_s, u"S_GRAT"_s), u"N"_s);
    }

    // A line the list does not show (deleted, or of another company) is shown as its code and
    // kept by a change that does not touch the allocation; choosing a line still replaces it.
    void alocacao_fora_da_lista_fica_gravada_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<int>("escolha");  // item chosen before Alterar; -1: none
        QTest::addColumn<QString>("gravada");
        QTest::newRow("linha de outra empresa") << u"009"_s << -1 << u"009"_s;
        QTest::newRow("linha excluída") << u"077"_s << -1 << u"077"_s;
        QTest::newRow("outra linha escolhida") << u"077"_s << 1 << u"001"_s;
        QTest::newRow("sem linha escolhida") << u"009"_s << 0 << u"   "_s;
    }

    void alocacao_fora_da_lista_fica_gravada()
    {
        QFETCH(QString, linha);
        QFETCH(int, escolha);
        QFETCH(QString, gravada);
        // There is no condition on the date, so both validities start with the same foreign
        // allocation. It has to run before the section is loaded into the form.
        db::executa(u"UPDATE BILSECAO SET S_LINHA=? WHERE S_COD='05'"_s, {linha});
        Tcad_secoes f;
        mostra(&f);
        auto* linhas = campo<QComboBox>(&f, u"linhas"_s);
        digita(campo(&f, u"sec"_s), u"5"_s);
        QCOMPARE(linhas->currentText(), linha);
        QCOMPARE(linhas->count(), 4);  // the stored code after the list's own items
        if (escolha >= 0) linhas->setCurrentIndex(escolha);
        // A price is changed so that Alterar has something to write even when the allocation is
        // left alone.
        redigita(campo(&f, u"i_tar_a"_s), u"9.85"_s);
        f.AlterarClick();
        QVERIFY(mensagens().entries.isEmpty());
        QCOMPARE(dinheiro(julho, u"05"_s, u"S_I_TAR_A"_s), m("9.85"));
        for (const QDate& d : {janeiro, julho}) QCOMPARE(alocacao(d, u"05"_s), gravada);
        // Cleared: the stored code is no item of the list any more.
        QCOMPARE(linhas->count(), 3);
        QCOMPARE(linhas->currentIndex(), 0);
    }

    // A change writes only what the user changed: what another workstation stored meanwhile in
    // the other columns stays.
    void alterar_grava_so_o_que_mudou()
    {
        Tcad_secoes f;
        mostra(&f);
        digita(campo(&f, u"sec"_s), u"5"_s);
        // Runs after the form has read the section. The form still holds the old description and a
        // zero insurance value, so writing back the whole row would undo both changes.
        db::executa(u"UPDATE BILSECAO SET S_DES='DA OUTRA ESTAÇÃO', S_I_SEG_A=1 WHERE S_COD='05'"_s);
        redigita(campo(&f, u"i_tar_a"_s), u"9.85"_s);
        f.AlterarClick();
        QCOMPARE(dinheiro(julho, u"05"_s, u"S_I_TAR_A"_s), m("9.85"));
        QCOMPARE(coluna(julho, u"05"_s, u"S_DES"_s), u"DA OUTRA ESTAÇÃO"_s);
        QCOMPARE(dinheiro(julho, u"05"_s, u"S_I_SEG_A"_s), m("1"));
    }

    void excluir_so_a_vigencia_escolhida()
    {
        Tcad_secoes f;
        mostra(&f);
        auto* dat = campo<QComboBox>(&f, u"dat"_s);
        digita(campo(&f, u"sec"_s), u"05"_s);
        // Choosing another validity finds the section again under it.
        dat->setFocus();
        // Key_Up moves to the previous entry, which is January, as the validities are listed from
        // the oldest to the newest.
        QTest::keyClick(dat, Qt::Key_Up);
        QCOMPARE(f.vigencia(), janeiro);
        QCOMPARE(campo<TCurrencyEdit>(&f, u"i_tar_a"_s)->Value(), m("8.00"));
        QVERIFY(f.Excluir()->isEnabled());
        f.ExcluirClick();
        QCOMPARE(mensagens().last(), u"Você Confirma a Exclusão ?"_s);
        // Section 05 was the only one stored for January, so no section has that date any more,
        // and yet the list must stay on it.
        QVERIFY(!bruto(janeiro, u"05"_s, u"S_COD"_s).isValid());
        QCOMPARE(coluna(julho, u"05"_s, u"S_COD"_s), u"05"_s);
        QCOMPARE(f.vigencia(), janeiro);  // the list keeps its choice
    }

    void localidade_inexistente()
    {
        Tcad_secoes f;
        mostra(&f);
        digita(campo(&f, u"sec"_s), u"08"_s);
        auto* loc1 = campo<TTextEdit>(&f, u"loc1"_s);
        digita(loc1, u"9"_s);
        QCOMPARE(mensagens().last(), u"Localidade não encontrada"_s);
        QVERIFY(loc1->text().isEmpty());
        QVERIFY(campo<QLabel>(&f, u"des_loc1"_s)->text().isEmpty());
        // Events are processed while waiting, so the focus may return to the field shortly after
        // the message.
        QTRY_COMPARE(QApplication::focusWidget(), loc1);

        // Letters never reach a locality code; a code typed and never left is checked on saving.
        digita(loc1, u"A9"_s, false);
        QCOMPARE(loc1->text(), u"9"_s);
        mensagens().clear();
        f.IncluirClick();
        // The single message shows that the locality is refused before the confirmation question
        // appears.
        QCOMPARE(mensagens().texts(), QStringList{u"Localidade não encontrada"_s});
        QVERIFY(!bruto(julho, u"08"_s, u"S_COD"_s).isValid());
    }

    void alocacao_vazia_e_a_consulta()
    {
        Tcad_secoes f;
        mostra(&f);
        digita(campo(&f, u"sec"_s), u"9"_s);
        digita(campo(&f, u"des"_s), u"SEM LINHA"_s);
        f.IncluirClick();
        QCOMPARE(alocacao(julho, u"09"_s), u"   "_s);

        // From the menu: the latest validity, money with two decimals, an empty ALOC cell.
        Session::current().retorno_consulta = u"Z"_s;
        Tcon_secoes consulta;
        mostra(&consulta);
        QCOMPARE(campo<TDataEdit>(&consulta, u"vig"_s)->data(), julho);
        auto* modelo = consulta.consulta()->model();
        // July now has sections 05, 06 and 09; the last was included just above without a line and
        // is the row whose allocation cell must be empty.
        QCOMPARE(modelo->rowCount(), 3);
        QCOMPARE(modelo->headerData(4, Qt::Horizontal).toString(), u"TARIFA_AG"_s);
        QCOMPARE(modelo->index(0, 0).data().toString(), u"05"_s);
        QCOMPARE(modelo->index(0, 4).data().toString(), u"9.20"_s);
        QCOMPARE(modelo->index(0, 6).data().toString(), u"001"_s);
        QCOMPARE(modelo->index(2, 6).data().toString(), QString());
        consulta.ordena(1);  // by description: ANTIGA, BH - SANTA LUZIA, SEM LINHA
        QCOMPARE(modelo->index(0, 0).data().toString(), u"06"_s);
        consulta.BitBtn1Click();
        QVERIFY(campo<QLineEdit>(&f, u"sec"_s)->text().isEmpty());

        // A date that does not exist is refused in `vig`.
        Tcon_secoes outra;
        mostra(&outra);
        mensagens().clear();
        // 30 February 2026 has valid digits but is no date, so the field has to check the calendar
        // and not just the format.
        redigita(campo(&outra, u"vig"_s), u"30022026"_s);
        QCOMPARE(mensagens().last(), u"Data informada, incoerente..."_s);
    }

    void consulta_devolve_a_secao_e_a_sua_vigencia()
    {
        Tcad_secoes f;
        mostra(&f);
        // The handler is registered before the click that opens the look-up. The cast relies on
        // the form name: a dialog of another type under it would not be detected.
        quando_abrir(u"con_secoes"_s, [](QDialog* d) {
            auto* consulta = static_cast<Tcon_secoes*>(d);
            QCOMPARE(consulta->findChild<TDataEdit*>(u"vig"_s)->data(), julho);  // the registry's validity
            QCOMPARE(consulta->consulta()->model()->rowCount(), 2);
            // In code order row 1 is section 06, so the registry must load it and not the first
            // row.
            consulta->consulta()->selectRow(1);
            consulta->BitBtn1Click();
        });
        campo<QToolButton>(&f, u"ajuda"_s)->click();
        QCOMPARE(campo<QLineEdit>(&f, u"sec"_s)->text(), u"06"_s);
        QCOMPARE(campo<QLineEdit>(&f, u"des"_s)->text(), u"ANTIGA"_s);
        QVERIFY(f.Alterar()->isEnabled());

        // Another validity typed in the look-up: the registry follows it.
        quando_abrir(u"con_secoes"_s, [](QDialog* d) {
            auto* consulta = static_cast<Tcon_secoes*>(d);
            // In January section 05 is the only one, so the list shrinks to one row and the button
            // hands that row back without a selection made here.
            redigita(consulta->findChild<TDataEdit*>(u"vig"_s), u"01012025"_s);
            consulta->ordena(0);
            QCOMPARE(consulta->consulta()->model()->rowCount(), 1);
            consulta->BitBtn1Click();
        });
        campo<QToolButton>(&f, u"ajuda"_s)->click();
        // The validity has to change before the section is searched; with July still chosen, code
        // 05 would load 9.20 instead of 8.00.
        QCOMPARE(f.vigencia(), janeiro);
        QCOMPARE(campo<QLineEdit>(&f, u"sec"_s)->text(), u"05"_s);
        QCOMPARE(campo<TCurrencyEdit>(&f, u"i_tar_a"_s)->Value(), m("8.00"));
        QVERIFY(f.Alterar()->isEnabled());
    }

    void primeira_vigencia_sem_secoes()
    {
        // With no sections there is no validity to list, so the form has to offer the current
        // date, and the first inclusion is stored under it.
        db::executa(u"DELETE FROM BILSECAO"_s);
        Tcad_secoes f;
        mostra(&f);
        QCOMPARE(f.vigencia(), QDate::currentDate());
        digita(campo(&f, u"sec"_s), u"1"_s);
        digita(campo(&f, u"des"_s), u"PRIMEIRA"_s);
        f.IncluirClick();
        QCOMPARE(coluna(QDate::currentDate(), u"01"_s, u"S_DES"_s), u"PRIMEIRA"_s);
    }
};

// As the Q_OBJECT class is defined in this .cpp file, the .moc include has to follow it.
BIL_DB_TEST_MAIN(TstCadSecoes)
#include "tst_cad_secoes.moc"
