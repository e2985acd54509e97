// Line–section association: both grids on the latest validity, moving a section across with a
// double-click stored at once, unknown lines, and the look-up's hand-back.
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/fields/ttextedit.h"
#include "common/forms/form_consulta.h"
#include "common/forms/formularios.h"
#include "common/session.h"
#include "registry/formularios_cadastro.h"
#include "registry/u_ass_linha_secao.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QLabel>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {
// Sections are registered per validity date. January is the superseded validity here and July the
// latest one, so what exists only under janeiro must stay out of both grids.
const QDate janeiro(2025, 1, 1);
const QDate julho(2026, 7, 1);

// Reads the association table itself, so a test checks what was stored and not what the grid
// shows. The fixed order by section lets the list be compared whatever the order of insertion.
QStringList associadas(const QString& linha)
{
    db::Query q(u"SELECT AL_SEC FROM BILASSOL WHERE AL_LIN=? ORDER BY AL_SEC"_s);
    q.add(linha).exec();
    QStringList c;
    while (q.next()) c << q.text(u"AL_SEC"_s);
    return c;
}
}

// QtTest runs the private slots as tests in the order declared. Q_OBJECT in a .cpp file needs the
// .moc include at the end.
class TstAssLinhaSecao : public TesteBanco {
    Q_OBJECT

protected:
    // The tests count on these rows and no association at their start: consulta_devolve_a_linha
    // expects exactly two rows although earlier tests store associations of their own.
    void prepara() override
    {
        fixture::linha(u"001"_s, u"001"_s, u"BELO HORIZONTE - BETIM"_s);
        fixture::linha(u"002"_s, u"001"_s, u"OUTRA EMPRESA"_s);  // the same code in another company
        fixture::linha(u"001"_s, u"002"_s, u"BELO HORIZONTE - SABARÁ"_s);
        for (const auto& [codigo, nome] : {std::pair{u"01"_s, u"BH - CONTAGEM"_s}, {u"02"_s, u"BH - BETIM"_s},
                                           {u"03"_s, u"CONTAGEM - BETIM"_s}, {u"04"_s, u"BH - SABARÁ"_s}})
            fixture::secao(julho, codigo, nome);
        fixture::secao(janeiro, u"01"_s, u"BH - CONTAGEM"_s);
        // 09 has no row under julho, which makes it the one section outside the latest validity.
        fixture::secao(janeiro, u"09"_s, u"EXTINTA"_s);
    }

private slots:
    void initTestCase() { registra_formularios_cadastro(); }

    void move_secoes_com_duplo_clique()
    {
        Tass_linha_secao f;
        mostra(&f);
        auto* disponiveis = f.findChild<QTableView*>(u"disponiveis"_s);
        auto* agrupadas = f.findChild<QTableView*>(u"agrupadas"_s);
        digita(f.findChild<QWidget*>(u"lin"_s), u"1"_s);
        QCOMPARE(f.findChild<QLabel*>(u"des_lin"_s)->text(), u"BELO HORIZONTE - BETIM"_s);
        QCOMPARE(coluna(disponiveis), (QStringList{u"01"_s, u"02"_s, u"03"_s, u"04"_s}));
        QVERIFY(coluna(agrupadas).isEmpty());

        // Row 2 of 01, 02, 03, 04 is section 03. The table is read right after the double-click,
        // with no save button pressed in between.
        duplo_clique(disponiveis, 2);
        QCOMPARE(associadas(u"001"_s), QStringList{u"03"_s});
        QCOMPARE(coluna(disponiveis), (QStringList{u"01"_s, u"02"_s, u"04"_s}));
        QCOMPARE(coluna(agrupadas), QStringList{u"03"_s});
        // With 03 gone, row 0 is 01. It lands before 03 in the other grid, which is kept by code
        // and not by order of arrival.
        duplo_clique(disponiveis, 0);
        QCOMPARE(coluna(agrupadas), (QStringList{u"01"_s, u"03"_s}));
        QVERIFY(mensagens().entries.isEmpty());  // no question asked

        // Sorted by description on a title click: BH - CONTAGEM before CONTAGEM - BETIM.
        f.ordena_agrupadas(1);
        QCOMPARE(agrupadas->model()->headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
                 TFormConsulta::cor_titulo_ordenado);
        // Row 1 under this sort is 03, so the double-click deletes its association and leaves 01
        // stored.
        duplo_clique(agrupadas, 1);
        QCOMPARE(associadas(u"001"_s), QStringList{u"01"_s});
        QCOMPARE(coluna(disponiveis), (QStringList{u"02"_s, u"03"_s, u"04"_s}));

        f.LimparClick();
        QVERIFY(coluna(disponiveis).isEmpty() && coluna(agrupadas).isEmpty());
        QVERIFY(f.findChild<TTextEdit*>(u"lin"_s)->text().isEmpty());
        duplo_clique(disponiveis, 0);  // an empty grid: nothing happens
        // Clearing the form empties the grids only; the association of 01 stays in the table.
        QCOMPARE(associadas(u"001"_s), QStringList{u"01"_s});
    }

    void secao_fora_da_ultima_vigencia_nao_aparece()
    {
        db::insere(u"BILASSOL"_s, {{u"AL_LIN"_s, u"002"_s}, {u"AL_SEC"_s, u"09"_s}});
        db::insere(u"BILASSOL"_s, {{u"AL_LIN"_s, u"002"_s}, {u"AL_SEC"_s, u"04"_s}});
        Tass_linha_secao f;
        mostra(&f);
        digita(f.findChild<QWidget*>(u"lin"_s), u"002"_s);
        QCOMPARE(coluna(f.findChild<QTableView*>(u"disponiveis"_s)), (QStringList{u"01"_s, u"02"_s, u"03"_s}));
        QCOMPARE(coluna(f.findChild<QTableView*>(u"agrupadas"_s)), QStringList{u"04"_s});
    }

    // A code with no line gives the message, empties the field and leaves the focus there, with no
    // sections offered.
    void linha_inexistente()
    {
        Tass_linha_secao f;
        mostra(&f);
        auto* lin = f.findChild<TTextEdit*>(u"lin"_s);
        digita(lin, u"7"_s);
        QCOMPARE(mensagens().last(), u"Linha não encontrada"_s);
        QVERIFY(lin->text().isEmpty());
        QVERIFY(coluna(f.findChild<QTableView*>(u"disponiveis"_s)).isEmpty());
        QCOMPARE(QApplication::focusWidget(), lin);
    }

    // Line codes take letters, as the lines registry stores them ("A1" becomes "0A1").
    void linha_com_letras()
    {
        fixture::linha(u"001"_s, u"0A1"_s, u"CIRCULAR A1"_s);
        // Stored before the code is typed, since the grids are filled when the line is read.
        db::insere(u"BILASSOL"_s, {{u"AL_LIN"_s, u"0A1"_s}, {u"AL_SEC"_s, u"03"_s}});
        Tass_linha_secao f;
        mostra(&f);
        auto* lin = campo<TTextEdit>(&f, u"lin"_s);
        digita(lin, u"A1"_s);
        QCOMPARE(lin->text(), u"0A1"_s);
        QVERIFY(mensagens().entries.isEmpty());
        QCOMPARE(campo<QLabel>(&f, u"des_lin"_s)->text(), u"CIRCULAR A1"_s);
        QCOMPARE(coluna(campo<QTableView>(&f, u"agrupadas"_s)), QStringList{u"03"_s});
        // Picked by its code instead of a row number, so the step does not depend on the grid's
        // order.
        duplo_clique(campo<QTableView>(&f, u"disponiveis"_s), u"01"_s);
        QCOMPARE(associadas(u"0A1"_s), (QStringList{u"01"_s, u"03"_s}));
    }

    void linha_em_branco_esvazia_as_duas_grades()
    {
        Tass_linha_secao f;
        mostra(&f);
        auto* lin = campo<TTextEdit>(&f, u"lin"_s);
        auto* disponiveis = campo<QTableView>(&f, u"disponiveis"_s);
        digita(lin, u"1"_s);
        QCOMPARE(coluna(disponiveis).size(), 4);
        // Unlike a group's candidates, the sections are not kept without a line.
        redigita(lin, QString());
        QVERIFY(coluna(disponiveis).isEmpty() && coluna(campo<QTableView>(&f, u"agrupadas"_s)).isEmpty());
        QVERIFY(campo<QLabel>(&f, u"des_lin"_s)->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), lin);
        // Sorting with no line chosen must not bring the sections back.
        f.ordena_disponiveis(1);
        QVERIFY(coluna(disponiveis).isEmpty());
        QVERIFY(mensagens().entries.isEmpty());
    }

    void consulta_devolve_a_linha()
    {
        db::insere(u"BILASSOL"_s, {{u"AL_LIN"_s, u"001"_s}, {u"AL_SEC"_s, u"02"_s}});
        db::insere(u"BILASSOL"_s, {{u"AL_LIN"_s, u"002"_s}, {u"AL_SEC"_s, u"04"_s}});
        db::insere(u"BILASSOL"_s, {{u"AL_LIN"_s, u"002"_s}, {u"AL_SEC"_s, u"09"_s}});  // not in the latest validity
        Tass_linha_secao f;
        mostra(&f);
        // The handler is set before the click on ajuda, because the results are checked as soon as
        // that click returns.
        quando_abrir(u"con_ass_linha_secao"_s, [](QDialog* d) {
            auto* consulta = static_cast<TFormConsulta*>(d);
            auto* modelo = consulta->consulta()->model();
            // One row per association, with the session company's line name.
            QCOMPARE(modelo->rowCount(), 2);
            QCOMPARE(modelo->index(0, 1).data().toString(), u"BELO HORIZONTE - BETIM"_s);
            QCOMPARE(modelo->index(0, 3).data().toString(), u"BH - BETIM"_s);
            consulta->ordena(1);  // by line name: BETIM before SABARÁ
            consulta->consulta()->selectRow(1);
            consulta->BitBtn1Click();
        });
        f.findChild<QToolButton*>(u"ajuda"_s)->click();
        QCOMPARE(f.findChild<TTextEdit*>(u"lin"_s)->text(), u"002"_s);
        QCOMPARE(f.findChild<QLabel*>(u"des_lin"_s)->text(), u"BELO HORIZONTE - SABARÁ"_s);
        QCOMPARE(coluna(f.findChild<QTableView*>(u"agrupadas"_s)), QStringList{u"04"_s});
    }

    // An association holds only line and section codes, no date, so it carries over to a new
    // validity. The 2027 one has just section 02, already associated, which leaves nothing
    // available.
    void nova_vigencia_aparece_sem_mudar_associacoes()
    {
        db::insere(u"BILASSOL"_s, {{u"AL_LIN"_s, u"001"_s}, {u"AL_SEC"_s, u"02"_s}});
        fixture::secao(QDate(2027, 1, 1), u"02"_s, u"BH - BETIM (NOVA)"_s);
        Tass_linha_secao f;
        mostra(&f);
        digita(f.findChild<QWidget*>(u"lin"_s), u"001"_s);
        auto* agrupadas = f.findChild<QTableView*>(u"agrupadas"_s);
        QCOMPARE(agrupadas->model()->index(0, 1).data().toString(), u"BH - BETIM (NOVA)"_s);
        QVERIFY(coluna(f.findChild<QTableView*>(u"disponiveis"_s)).isEmpty());
    }
};

BIL_DB_TEST_MAIN(TstAssLinhaSecao)
#include "tst_ass_linha_secao.moc"
