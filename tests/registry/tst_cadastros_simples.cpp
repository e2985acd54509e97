// Holidays, localities and payment types: the registry life cycle and the look-up hand-back.
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/fields/tdataedit.h"
#include "common/forms/form_consulta.h"
#include "common/forms/formularios.h"
#include "common/session.h"
#include "registry/formularios_cadastro.h"
#include "registry/u_cad_feriados.h"
#include "registry/u_cad_localidades.h"
#include "registry/u_cad_tipos.h"
#include "support/form_driver.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {
// A snapshot, not a live view: the flags are those at the moment of the call, so callers ask again
// after each step. The field order must match the order of the initializer in botoes().
struct Estado {
    bool incluir, excluir, alterar;
};

// Buttons are found by object name and dereferenced at once, so a form tested here must have
// children named Incluir, Excluir and Alterar.
Estado botoes(QDialog* f)
{
    return {f->findChild<QPushButton*>(u"Incluir"_s)->isEnabled(), f->findChild<QPushButton*>(u"Excluir"_s)->isEnabled(),
            f->findChild<QPushButton*>(u"Alterar"_s)->isEnabled()};
}

// QPushButton::click() does nothing on a disabled button, so clicking at the wrong moment shows up
// only in the checks that follow.
void clica(QDialog* f, const QString& botao) { f->findChild<QPushButton*>(botao)->click(); }

// Table and column names cannot be bound as parameters, so they go into the SQL text and must come
// from this test's own literals; the key value is bound. The result is trimmed, so expected texts
// must have no spaces at the ends.
QString descricao(const QString& tabela, const QString& coluna, const QString& chave, const QVariant& valor)
{
    return db::valor_unico(u"SELECT %1 FROM %2 WHERE %3=?"_s.arg(coluna, tabela, chave), {valor}).toString().trimmed();
}
}

class TstCadastrosSimples : public TesteBanco {
    Q_OBJECT

private slots:
    // Runs once before the tests, because ciclo_completo() creates its forms by name.
    void initTestCase() { registra_formularios_cadastro(); }

    // What is typed and what is stored differ on purpose: "7" must become the key "007", "1" must
    // become "01", and "25122026" a real date. The key column is a QVariant so that date and text
    // keys fit the same table.
    void ciclo_completo_data()
    {
        QTest::addColumn<QString>("formulario");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QVariant>("chave");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("colunaChave");
        QTest::addColumn<QString>("colunaDescricao");
        QTest::newRow("feriados") << u"cad_feriados"_s << u"25122026"_s << QVariant(QDate(2026, 12, 25)) << u"RECFERIA"_s
                                  << u"F_DA"_s << u"F_FE"_s;
        QTest::newRow("localidades") << u"cad_localidades"_s << u"7"_s << QVariant(u"007"_s) << u"RECLOCAL"_s << u"L_CO"_s
                                     << u"L_DE"_s;
        QTest::newRow("tipos") << u"cad_tipos"_s << u"1"_s << QVariant(u"01"_s) << u"BILTIPOP"_s << u"T_COD"_s
                               << u"T_DES"_s;
    }

    void ciclo_completo()
    {
        QFETCH(QString, formulario);
        QFETCH(QString, digitado);
        QFETCH(QVariant, chave);
        QFETCH(QString, tabela);
        QFETCH(QString, colunaChave);
        QFETCH(QString, colunaDescricao);
        // Created without a parent, so the unique_ptr is the only owner.
        std::unique_ptr<QDialog> f(cria_formulario(formulario, nullptr));
        mostra(f.get());
        auto* codi = f->findChild<QLineEdit*>(u"Ecodi"_s);
        auto* desc = f->findChild<QLineEdit*>(u"Edesc"_s);

        // Empty key: nothing enabled and nothing read.
        digita(codi, QString());
        QVERIFY(!botoes(f.get()).incluir && !botoes(f.get()).excluir && !botoes(f.get()).alterar);

        digita(codi, digitado);
        QVERIFY(botoes(f.get()).incluir && !botoes(f.get()).excluir);
        // The quote, semicolon and accent must reach the table as plain data. The text is cut to
        // what the field accepts: with a limit of 10 it would be "D'Ávila'; ", whose final space
        // is why the stored value is compared with the trimmed text.
        const QString texto = u"D'Ávila'; DROP TABLE USUARIOS; --"_s.left(desc->maxLength());
        digita(desc, texto);
        QCOMPARE(QApplication::focusWidget(), f->findChild<QPushButton*>(u"Incluir"_s));
        // Queues a single "no". The first click must therefore leave the table empty, while the
        // second finds no queued answer, counts as accepted and writes the row.
        mensagens().answer({false});
        clica(f.get(), u"Incluir"_s);
        QCOMPARE(mensagens().last(), u"Você Confirma a Inclusão ?"_s);
        QCOMPARE(db::valor_unico(u"SELECT COUNT(*) FROM %1"_s.arg(tabela)).toInt(), 0);
        clica(f.get(), u"Incluir"_s);
        QCOMPARE(descricao(tabela, colunaDescricao, colunaChave, chave), texto.trimmed());
        // After saving, the key is blank again. An empty date field still shows the slashes of its
        // mask, which trimming does not remove, hence the second alternative.
        QVERIFY(codi->text().trimmed().isEmpty() || codi->text() == u"  /  /    "_s);
        QVERIFY(!botoes(f.get()).incluir);
        QVERIFY(db::tabela_existe(u"USUARIOS"_s));

        // Found: only Excluir and Alterar; Alterar writes without asking.
        digita(codi, digitado);
        QVERIFY(!botoes(f.get()).incluir && botoes(f.get()).excluir && botoes(f.get()).alterar);
        QCOMPARE(desc->text(), texto);
        redigita(desc, u"NOVA"_s);
        QCOMPARE(QApplication::focusWidget(), f->findChild<QPushButton*>(u"Alterar"_s));
        // Messages pile up during the test, so the absence of a question is shown by an unchanged
        // count, not by an empty list.
        const int perguntas = int(mensagens().entries.size());
        clica(f.get(), u"Alterar"_s);
        QCOMPARE(int(mensagens().entries.size()), perguntas);
        QCOMPARE(descricao(tabela, colunaDescricao, colunaChave, chave), u"NOVA"_s);

        digita(codi, digitado);
        mensagens().answer({false});
        clica(f.get(), u"Excluir"_s);
        QCOMPARE(db::valor_unico(u"SELECT COUNT(*) FROM %1"_s.arg(tabela)).toInt(), 1);
        clica(f.get(), u"Excluir"_s);
        QCOMPARE(mensagens().last(), u"Você Confirma a Exclusão ?"_s);
        QCOMPARE(db::valor_unico(u"SELECT COUNT(*) FROM %1"_s.arg(tabela)).toInt(), 0);
    }

    // Two rows are needed: an update that lost its key condition would rename the second holiday
    // too. The key is typed with a two-digit year, and "010126" must find 2026-01-01.
    void alterar_muda_so_a_sua_data()
    {
        db::insere(u"RECFERIA"_s, {{u"F_DA"_s, QDate(2026, 1, 1)}, {u"F_FE"_s, u"CONFRATERNIZAÇÃO"_s}});
        db::insere(u"RECFERIA"_s, {{u"F_DA"_s, QDate(2026, 4, 21)}, {u"F_FE"_s, u"TIRADENTES"_s}});
        Tcad_feriados f;
        mostra(&f);
        digita(f.findChild<QLineEdit*>(u"Ecodi"_s), u"010126"_s);
        redigita(f.findChild<QLineEdit*>(u"Edesc"_s), u"ANO NOVO"_s);
        f.AlterarClick();
        QCOMPARE(descricao(u"RECFERIA"_s, u"F_FE"_s, u"F_DA"_s, QDate(2026, 1, 1)), u"ANO NOVO"_s);
        QCOMPARE(descricao(u"RECFERIA"_s, u"F_FE"_s, u"F_DA"_s, QDate(2026, 4, 21)), u"TIRADENTES"_s);
    }

    void chave_duplicada_mostra_o_erro_do_servidor()
    {
        Tcad_tipos f;
        mostra(&f);
        digita(f.findChild<QLineEdit*>(u"Ecodi"_s), u"5"_s);
        digita(f.findChild<QLineEdit*>(u"Edesc"_s), u"PIX"_s);
        // Another workstation saves the same code meanwhile.
        db::insere(u"BILTIPOP"_s, {{u"T_COD"_s, u"05"_s}, {u"T_DES"_s, u"CARTÃO"_s}});
        // The order matters: the key was looked up while "05" was still free, so the form is in
        // insertion mode when the row appears. Had the row been there before, typing the key would
        // have loaded it.
        f.IncluirClick();
        QCOMPARE(mensagens().entries.last().kind, MessageService::Kind::Error);
        QVERIFY(!mensagens().last().isEmpty());
        QCOMPARE(f.findChild<QLineEdit*>(u"Edesc"_s)->text(), u"PIX"_s);  // kept for a retry
        QCOMPARE(descricao(u"BILTIPOP"_s, u"T_DES"_s, u"T_COD"_s, u"05"_s), u"CARTÃO"_s);
    }

    void consulta_devolve_a_chave_ao_cadastro()
    {
        db::insere(u"RECFERIA"_s, {{u"F_DA"_s, QDate(2026, 11, 15)}, {u"F_FE"_s, u"PROCLAMAÇÃO"_s}});
        db::insere(u"RECFERIA"_s, {{u"F_DA"_s, QDate(2026, 9, 7)}, {u"F_FE"_s, u"INDEPENDÊNCIA"_s}});
        Tcad_feriados f;
        mostra(&f);
        // Must be set before the click on ajuda, since this callback is what picks the row and
        // confirms once the look-up opens.
        quando_abrir(u"con_feriados"_s, [](QDialog* d) {
            auto* consulta = static_cast<TFormConsulta*>(d);
            QCOMPARE(consulta->coluna_ordenada(), 0);
            consulta->ordena(1);  // by name: INDEPENDÊNCIA first, PROCLAMAÇÃO second
            consulta->consulta()->selectRow(1);
            consulta->BitBtn1Click();
        });
        static_cast<QAbstractButton*>(f.findChild<QWidget*>(u"ajuda"_s))->click();
        QCOMPARE(static_cast<TDataEdit*>(f.findChild<QLineEdit*>(u"Ecodi"_s))->data(), QDate(2026, 11, 15));
        QCOMPARE(f.findChild<QLineEdit*>(u"Edesc"_s)->text(), u"PROCLAMAÇÃO"_s);
        // The returned key is looked up as if typed: the record counts as existing, so it can be
        // changed but not inserted.
        QVERIFY(f.Alterar()->isEnabled() && !f.Incluir()->isEnabled());
        // Asks the form for its own focus widget, which does not depend on which window is active
        // after the look-up closes.
        QCOMPARE(f.focusWidget(), f.findChild<QWidget*>(u"Edesc"_s));
        // The key took the code from the look-up and was left: it is no longer bold.
        QVERIFY(!f.findChild<QLineEdit*>(u"Ecodi"_s)->font().bold());
        QVERIFY(f.findChild<QLineEdit*>(u"Edesc"_s)->font().bold() == false);  // a plain edit
    }

    // Only a move forward from the last field lands on the action button; going back or
    // clicking elsewhere goes where the user asked, and the next Enter saves nothing.
    void ultimo_campo_so_adiante_data()
    {
        QTest::addColumn<QString>("saida");
        QTest::addColumn<bool>("no_botao");
        QTest::newRow("Enter") << u"enter"_s << true;
        QTest::newRow("Tab") << u"tab"_s << true;
        QTest::newRow("seta para cima") << u"cima"_s << false;
        QTest::newRow("Shift+Tab") << u"backtab"_s << false;
        QTest::newRow("clique") << u"clique"_s << false;
    }

    void ultimo_campo_so_adiante()
    {
        QFETCH(QString, saida);
        QFETCH(bool, no_botao);
        Tcad_tipos f;
        mostra(&f);
        auto* codi = f.findChild<QLineEdit*>(u"Ecodi"_s);
        auto* desc = f.findChild<QLineEdit*>(u"Edesc"_s);
        digita(codi, u"3"_s);
        // The false keeps the focus in the description, so that the way out is the one chosen by
        // the row below.
        digita(desc, u"BOLETO"_s, false);
        if (saida == u"enter") QTest::keyClick(desc, Qt::Key_Return);
        else if (saida == u"tab") QTest::keyClick(desc, Qt::Key_Tab);
        else if (saida == u"cima") QTest::keyClick(desc, Qt::Key_Up);
        else if (saida == u"backtab") QTest::keyClick(desc, Qt::Key_Backtab, Qt::ShiftModifier);
        else QTest::mouseClick(codi, Qt::LeftButton);
        if (no_botao) {
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Incluir()));
            return;
        }
        // All three ways back end on the key, since it is also the field clicked, so they share
        // these checks.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(codi));
        // Enter on the key must only move on to the description. A press of Incluir would leave a
        // message or a row behind.
        QTest::keyClick(codi, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(desc));
        QVERIFY(mensagens().entries.isEmpty());
        QCOMPARE(db::valor_unico(u"SELECT COUNT(*) FROM BILTIPOP"_s).toInt(), 0);
    }

    void consulta_do_menu_so_fecha()
    {
        db::insere(u"RECLOCAL"_s, {{u"L_CO"_s, u"001"_s}, {u"L_DE"_s, u"BELO HORIZONTE"_s}, {u"L_SIT"_s, u"I"_s}});
        Tcad_localidades aberto;
        mostra(&aberto);
        // With this value in the session, confirming the look-up must not fill the registry form
        // that is open.
        Session::current().retorno_consulta = u"Z"_s;
        Tcon_localidades consulta;
        mostra(&consulta);
        // A row is already selected, so the key staying empty below cannot be put down to having
        // nothing to return.
        QCOMPARE(consulta.codigo_selecionado(), u"001"_s);
        consulta.BitBtn1Click();
        QVERIFY(aberto.findChild<QLineEdit*>(u"Ecodi"_s)->text().isEmpty());
        QVERIFY(!aberto.Incluir()->isEnabled() && !aberto.Alterar()->isEnabled());
    }

    void titulos_coloridos_pela_ordem()
    {
        TT_con_tipos consulta;
        mostra(&consulta);
        // Fetched once and read again after the reordering, so the look-up must keep the same
        // model object when it sorts.
        auto* modelo = consulta.consulta()->model();
        QCOMPARE(modelo->headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), TFormConsulta::cor_titulo_ordenado);
        QCOMPARE(modelo->headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), TFormConsulta::cor_titulo);
        // Emits the header's signal directly, which stands for a click on the title without
        // computing its position.
        consulta.consulta()->horizontalHeader()->sectionClicked(1);
        QCOMPARE(consulta.coluna_ordenada(), 1);
        QCOMPARE(modelo->headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), TFormConsulta::cor_titulo);
        QCOMPARE(modelo->headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), TFormConsulta::cor_titulo_ordenado);
    }
};

BIL_DB_TEST_MAIN(TstCadastrosSimples)
#include "tst_cadastros_simples.moc"
