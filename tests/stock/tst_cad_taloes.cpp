// Ticket-book types: the registry by column, the tickets-per-book limit the ledger can follow,
// deletion refused while the ledger holds books of the series, and the look-up hand-back.
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/fields/tintedit.h"
#include "common/forms/formularios.h"
#include "common/session.h"
#include "stock/formularios_estoque.h"
#include "stock/taloes.h"
#include "stock/u_cad_taloes.h"
#include "stock/u_con_taloes.h"
#include "support/form_driver.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {
// Returns description, line group, section group and tickets per book, in that order; the tests
// read the quantity at index 3. A series that does not exist gives an empty list.
QVariantList serie(const QString& codigo)
{
    db::Query q(u"SELECT T_DES, T_AGL, T_AGS, T_QTD FROM BILTALAO WHERE T_COD=?"_s);
    q.add(codigo).exec();
    if (!q.next()) return {};
    return {q.text(u"T_DES"_s).trimmed(), q.text(u"T_AGL"_s), q.text(u"T_AGS"_s), q.integer(u"T_QTD"_s)};
}

// Writes the series straight to the table, past the checks of the form. Both groups are 01, which
// prepara creates, so the form can find them when it loads the series.
void insere_serie(const QString& codigo, int por_talao)
{
    db::insere(taloes::tabela, {{u"T_COD"_s, codigo}, {u"T_DES"_s, u"SÉRIE "_s + codigo}, {u"T_AGL"_s, u"01"_s},
                                {u"T_AGS"_s, u"01"_s}, {u"T_QTD"_s, por_talao}});
}

// A book of the series, tickets 1 to 50, in company 002's stock.
void talao_de_outra_empresa(const QString& serie)
{
    // The book belongs to company 002 so that the tests show that the checks on the ledger do not
    // stop at one company.
    db::insere(u"BILBILHE"_s, {{u"B_EMP"_s, u"002"_s}, {u"B_DOC"_s, u"A1"_s}, {u"B_SER"_s, serie}, {u"B_INI"_s, 1},
                               {u"B_FIN"_s, 50}, {u"B_QTD"_s, 50}, {u"B_SIT"_s, u"E"_s}});
}
}

class TstCadTaloes : public TesteBanco {
    Q_OBJECT

protected:
    void prepara() override
    {
        // Line groups 01 and 02 and section groups 01 and 03 exist. The two sets differ, so a
        // look-up in the wrong table would not find group 03; group 09 is in neither and serves as
        // the unknown one.
        for (const auto& [g, l] : {std::pair{u"01"_s, u"001"_s}, {u"02"_s, u"002"_s}})
            db::insere(u"BILAGRUL"_s, {{u"AGL_COD"_s, g}, {u"AGL_LIN"_s, l}});
        for (const auto& [g, sec] : {std::pair{u"01"_s, u"01"_s}, {u"03"_s, u"05"_s}})
            db::insere(u"BILAGRUS"_s, {{u"AGS_COD"_s, g}, {u"AGS_SEC"_s, sec}});
    }

private slots:
    void initTestCase() { registra_formularios_estoque(); }

    void inclui_e_altera_por_coluna()
    {
        Tcad_taloes f;
        mostra(&f);
        auto* tal = campo<QLineEdit>(&f, u"tal"_s);
        // The code is completed to two digits when the field is left, and no series 07 exists yet,
        // so only the inclusion is offered.
        digita(tal, u"7"_s);
        QCOMPARE(tal->text(), u"07"_s);
        QVERIFY(f.Incluir()->isEnabled() && !f.Alterar()->isEnabled());
        digita(campo(&f, u"des"_s), u"RODOVIÁRIO SUL"_s);
        digita(campo(&f, u"agl"_s), u"1"_s);
        digita(campo(&f, u"ags"_s), u"3"_s);
        digita(campo(&f, u"qtd"_s), u"50"_s);
        QCOMPARE(QApplication::focusWidget(), f.Incluir());
        mensagens().answer({true});
        f.IncluirClick();
        // The groups typed as 1 and 3 are stored as 01 and 03.
        QCOMPARE(serie(u"07"_s), (QVariantList{u"RODOVIÁRIO SUL"_s, u"01"_s, u"03"_s, 50}));

        // Typing the code again loads the stored row, which turns the form from inclusion to
        // change and deletion.
        digita(tal, u"07"_s);
        QVERIFY(!f.Incluir()->isEnabled() && f.Excluir()->isEnabled() && f.Alterar()->isEnabled());
        QCOMPARE(campo<TIntEdit>(&f, u"qtd"_s)->Value(), 50);
        redigita(campo(&f, u"agl"_s), u"2"_s);
        redigita(campo(&f, u"qtd"_s), u"100"_s);
        // The number of messages is kept to show that a change, unlike an inclusion, is saved
        // without a question.
        const auto perguntas = mensagens().entries.size();
        f.AlterarClick();
        QCOMPARE(mensagens().entries.size(), perguntas);
        QCOMPARE(serie(u"07"_s), (QVariantList{u"RODOVIÁRIO SUL"_s, u"02"_s, u"03"_s, 100}));
    }

    void grupo_desconhecido_e_recusado_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("linhas") << u"agl"_s << u"Agrupador de Linha não encontrado"_s;
        QTest::newRow("seções") << u"ags"_s << u"Agrupador de Seção não encontrado"_s;
    }

    void grupo_desconhecido_e_recusado()
    {
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        Tcad_taloes f;
        mostra(&f);
        digita(driver::campo(&f, u"tal"_s), u"1"_s);
        // The fetched column is a local variable named campo and hides the function, so the calls
        // here are qualified with driver.
        auto* grupo = driver::campo<QLineEdit>(&f, campo);
        digita(grupo, u"9"_s);
        QCOMPARE(mensagens().texts(), QStringList{mensagem});
        QVERIFY(grupo->text().isEmpty());
        // QTRY_COMPARE keeps processing events until the focus is back, so it may return later
        // than the key press itself.
        QTRY_COMPARE(QApplication::focusWidget(), grupo);
    }

    // The ledger follows the first 100 tickets of a book: inclusion and change share that limit.
    void quantidade_por_talao_data()
    {
        QTest::addColumn<bool>("inclusao");
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<bool>("aceita");
        // The same four quantities run for inclusion and change. 101 and 100 stand on either side
        // of the limit, 0 is the lower refusal and 10000 a value far above.
        for (bool inclusao : {true, false}) {
            const char* op = inclusao ? "inclusao" : "alteracao";
            QTest::addRow("%s 10000", op) << inclusao << 10000 << false;
            QTest::addRow("%s 101", op) << inclusao << 101 << false;
            QTest::addRow("%s 0", op) << inclusao << 0 << false;
            QTest::addRow("%s 100", op) << inclusao << 100 << true;
        }
    }

    void quantidade_por_talao()
    {
        QFETCH(bool, inclusao);
        QFETCH(int, quantidade);
        QFETCH(bool, aceita);
        // A change needs a stored series; its 50 differs from all the quantities tried, so it
        // tells an untouched row from a changed one.
        if (!inclusao) insere_serie(u"05"_s, 50);
        Tcad_taloes f;
        mostra(&f);
        digita(campo(&f, u"tal"_s), u"05"_s);
        redigita(campo(&f, u"qtd"_s), QString::number(quantidade));
        mensagens().answer({true});
        if (inclusao) f.IncluirClick();
        else f.AlterarClick();
        const QVariantList linha = serie(u"05"_s);
        if (aceita) {
            QCOMPARE(linha.value(3).toInt(), quantidade);
        } else {
            QCOMPARE(mensagens().last(), taloes::mensagem_quantidade);
            QCOMPARE(QApplication::focusWidget(), campo(&f, u"qtd"_s));
            // After a refused inclusion there is no row, and value(3) of an empty list converts to
            // 0; after a refused change the 50 is still there. The next line checks that the row
            // itself is absent or present, which the 0 alone would not show.
            QCOMPARE(linha.value(3).toInt(), inclusao ? 0 : 50);
            QCOMPARE(linha.isEmpty(), inclusao);
        }
    }

    void exclusao_recusada_com_talao_no_razao()
    {
        insere_serie(u"04"_s, 50);
        // A book of another company still counts: the series is shared by every company.
        talao_de_outra_empresa(u"04"_s);
        Tcad_taloes f;
        mostra(&f);
        digita(campo(&f, u"tal"_s), u"04"_s);
        mensagens().answer({true});
        f.ExcluirClick();
        // The refusal is the only message, so the ledger is checked before the user is asked to
        // confirm.
        QCOMPARE(mensagens().texts(), QStringList{taloes::mensagem_com_estoque});
        QVERIFY(!serie(u"04"_s).isEmpty());

        // With the ledger emptied the same form, still holding the series, gets as far as the
        // question and deletes it.
        db::executa(u"DELETE FROM BILBILHE"_s);
        f.ExcluirClick();
        QCOMPARE(mensagens().last(), u"Você Confirma a Exclusão ?"_s);
        QVERIFY(serie(u"04"_s).isEmpty());
    }

    // The books in the ledger were cut at their series' size: a change of it is refused while
    // any book is there (of any company), the rest of the series may still change.
    void quantidade_recusada_com_talao_no_razao()
    {
        insere_serie(u"04"_s, 50);
        talao_de_outra_empresa(u"04"_s);
        Tcad_taloes f;
        mostra(&f);
        digita(campo(&f, u"tal"_s), u"04"_s);
        // 40 is within the limit of 100, so the refusal can come only from the book in the ledger.
        redigita(campo(&f, u"qtd"_s), u"40"_s);
        f.AlterarClick();
        QCOMPARE(mensagens().texts(), QStringList{taloes::mensagem_quantidade_com_estoque});
        QCOMPARE(QApplication::focusWidget(), campo(&f, u"qtd"_s));
        QCOMPARE(serie(u"04"_s).value(3).toInt(), 50);
        QCOMPARE(campo<TIntEdit>(&f, u"qtd"_s)->Value(), 40);  // kept for the user to put back

        // The description alone changes.
        redigita(campo(&f, u"qtd"_s), u"50"_s);
        redigita(campo(&f, u"des"_s), u"NOVA DESCRIÇÃO"_s, false);
        // The earlier refusal is removed from the list, so that the emptiness checked below speaks
        // for this change alone.
        mensagens().clear();
        f.AlterarClick();
        QVERIFY(mensagens().entries.isEmpty());
        QCOMPARE(serie(u"04"_s).value(0).toString(), u"NOVA DESCRIÇÃO"_s);

        // Without books in the ledger the size changes.
        db::executa(u"DELETE FROM BILBILHE"_s);
        // The series is loaded again before the next change, so the form starts from the stored
        // row.
        digita(campo(&f, u"tal"_s), u"04"_s);
        redigita(campo(&f, u"qtd"_s), u"40"_s);
        f.AlterarClick();
        QVERIFY(mensagens().entries.isEmpty());
        QCOMPARE(serie(u"04"_s).value(3).toInt(), 40);
    }

    void consulta_devolve_a_serie_escolhida()
    {
        // Inserted in reverse, so that the order 01, 02 expected in the look-up comes from its
        // sorting and not from the order of insertion.
        insere_serie(u"02"_s, 100);
        insere_serie(u"01"_s, 50);
        Tcad_taloes f;
        mostra(&f);
        // The double click chooses the second series, not the one a list would start on, and
        // closes the look-up. The handler is set before the button is clicked because the dialog
        // opens during the click.
        quando_abrir(u"con_taloes"_s, [](QDialog* d) {
            auto* consulta = static_cast<Tcon_taloes*>(d);
            QCOMPARE(coluna(consulta->consulta()), (QStringList{u"01"_s, u"02"_s}));
            duplo_clique(consulta->consulta(), u"02"_s);
        });
        campo<QAbstractButton>(&f, u"BitBtn3"_s)->click();
        QCOMPARE(campo<QLineEdit>(&f, u"tal"_s)->text(), u"02"_s);
        // The quantity of 02 is 100 and that of 01 is 50: the form did not just receive the code,
        // it also loaded the chosen series.
        QCOMPARE(campo<TIntEdit>(&f, u"qtd"_s)->Value(), 100);
        QVERIFY(f.Alterar()->isEnabled());
    }
};

QTEST_MAIN(TstCadTaloes)
#include "tst_cad_taloes.moc"
