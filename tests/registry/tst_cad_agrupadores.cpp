// Line and section groups: members moved between the two grids, and the look-ups' hand-back.
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/fields/ttextedit.h"
#include "common/forms/form_consulta.h"
#include "common/forms/formularios.h"
#include "common/session.h"
#include "registry/form_membros.h"
#include "registry/formularios_cadastro.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {
// Lines of two companies (line "002" exists in both) and sections of two validities; group
// "07" exists in both tables.
void linhas_e_secoes()
{
    fixture::linha(u"001"_s, u"001"_s, u"CENTRO - BARREIRO"_s);
    fixture::linha(u"001"_s, u"002"_s, u"SANT'ANA - PAMPULHA"_s);
    fixture::linha(u"001"_s, u"003"_s, u"ANEL RODOVIÁRIO"_s);
    fixture::linha(u"002"_s, u"002"_s, u"EXPRESSO SERRA AZUL"_s);
    // Sections "01" to "03" exist in both validities, while "04" exists only in the older one.
    // That makes "04" usable later as a member no longer offered.
    const QDate antiga(2026, 1, 1), atual(2026, 6, 1);
    for (const QString& c : {u"01"_s, u"02"_s, u"03"_s, u"04"_s}) fixture::secao(antiga, c, u"ANTIGA "_s + c);
    fixture::secao(atual, u"01"_s, u"BH - BETIM"_s);
    fixture::secao(atual, u"02"_s, u"BETIM - D'ÁVILA"_s);
    fixture::secao(atual, u"03"_s, u"BETIM - JUATUBA"_s);
    // Each table starts with exactly one row, so a later count of 1 proves that a refused action
    // stored nothing.
    db::insere(u"BILAGRUL"_s, {{u"AGL_COD"_s, u"07"_s}, {u"AGL_LIN"_s, u"002"_s}});
    db::insere(u"BILAGRUS"_s, {{u"AGS_COD"_s, u"07"_s}, {u"AGS_SEC"_s, u"02"_s}});
}

// What differs between the two kinds of group: the names of the registry form and of its look-up,
// then the table with its group and member columns. It lets one test body run for both kinds.
struct Tipo {
    QString cadastro, consulta, tabela, grupo, membro;
};

// Any name other than "linhas" yields the sections' set, so a misspelt row name would silently
// test sections.
Tipo tipo(const QString& nome)
{
    if (nome == u"linhas") return {u"cad_ag_linhas"_s, u"con_ag_linhas"_s, u"BILAGRUL"_s, u"AGL_COD"_s, u"AGL_LIN"_s};
    return {u"cad_ag_secoes"_s, u"con_ag_secoes"_s, u"BILAGRUS"_s, u"AGS_COD"_s, u"AGS_SEC"_s};
}

// Reads the table directly instead of trusting the grids. Column and table names cannot be bound
// as parameters, so they are put into the text, while the group is bound. The ordering makes list
// comparisons independent of insertion order, and a group without rows gives an empty list.
QStringList membros_gravados(const Tipo& t, const QString& grupo)
{
    db::Query q(u"SELECT %1 FROM %2 WHERE %3=? ORDER BY %1"_s.arg(t.membro, t.tabela, t.grupo));
    q.add(grupo).exec();
    QStringList r;
    while (q.next()) r << q.text(0);
    return r;
}

// A stand-in for the ticket-book types registry, which receives groups through letter "B".
class Taloes : public QDialog {
public:
    // Builds one two-character field per kind of group, found later by its object name. The dialog
    // is the parent of both and deletes them.
    Taloes()
    {
        setObjectName(u"cad_taloes"_s);
        for (const QString& nome : {u"agl"_s, u"ags"_s}) {
            auto* campo = new TTextEdit(this);
            campo->setObjectName(nome);
            campo->setMaxLength(2);
            // The name is captured by copy because the loop's list no longer exists when the
            // signal fires.
            connect(campo, &TCampo::saida, this, [this, nome] { saidas << nome; });
        }
    }
    // The name must be "agl" or "ags": any other makes findChild return null, which is
    // dereferenced here.
    QString texto(const QString& nome) const { return findChild<TTextEdit*>(nome)->text(); }
    // Names of the fields whose exit signal fired, in order, so a test can tell a real hand-back
    // from a text that was merely set.
    QStringList saidas;
};
}

class TstCadAgrupadores : public TesteBanco {
    Q_OBJECT
    std::unique_ptr<QDialog> form_;
    // These three pointers belong to the form held by form_. They are valid only after abre() and
    // dangle once cleanup() has destroyed that form.
    TTextEdit* agr_ = nullptr;
    QTableView* disponiveis_ = nullptr;
    QTableView* agrupadas_ = nullptr;

    // Creates the registry form by its name, shows it and looks up the three widgets the tests
    // work on. Every test using agr_ or the grids must call this first, after storing any rows the
    // form should find.
    void abre(const QString& nome)
    {
        form_.reset(cria_formulario(nome, nullptr));
        mostra(form_.get());
        agr_ = form_->findChild<TTextEdit*>(u"agr"_s);
        disponiveis_ = form_->findChild<QTableView*>(u"disponiveis"_s);
        agrupadas_ = form_->findChild<QTableView*>(u"agrupadas"_s);
    }

protected:
    void prepara() override { linhas_e_secoes(); }

private slots:
    // Qt Test runs this once before the first test, so the forms are registered by the time a test
    // asks for one by name.
    void initTestCase() { registra_formularios_cadastro(); }
    // Runs after each data row, even one that failed half-way. The form goes first, so that it no
    // longer exists when the base class cleans up.
    void cleanup()
    {
        form_.reset();
        TesteBanco::cleanup();
    }

    void membros_entram_e_saem_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("candidatos");  // by code; line "002" of both companies
        QTest::addColumn<QString>("descricao");       // of the first candidate
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<QString>("segundo");  // before `primeiro` by description
        // The two members are chosen so that code and description sort in opposite ways: "001" is
        // CENTRO and "003" is ANEL, so by description "003" comes first. Sections do the same with
        // BH ("01") and BETIM ("03").
        QTest::newRow("linhas") << u"linhas"_s << QStringList{u"001"_s, u"002"_s, u"002"_s, u"003"_s}
                                << u"CENTRO - BARREIRO"_s << u"001"_s << u"003"_s;
        // Only the latest validity; section "04" of the older one is not offered.
        QTest::newRow("secoes") << u"secoes"_s << QStringList{u"01"_s, u"02"_s, u"03"_s} << u"BH - BETIM"_s << u"01"_s
                                << u"03"_s;
    }

    void membros_entram_e_saem()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, candidatos);
        QFETCH(QString, descricao);
        QFETCH(QString, primeiro);
        QFETCH(QString, segundo);
        // The local variable hides the function of the same name, hence the global qualifier.
        const Tipo t = ::tipo(tipo);
        abre(t.cadastro);
        QCOMPARE(QApplication::focusWidget(), agr_);

        // A group without members: every candidate available, none grouped.
        digita(agr_, u"5"_s);
        // The code is filled with zeros to two digits when the field is left: "5" becomes "05".
        // The stored rows are looked for under that form.
        QCOMPARE(agr_->text(), u"05"_s);
        QCOMPARE(coluna(disponiveis_), candidatos);
        QCOMPARE(coluna(disponiveis_, 1).first(), descricao);
        QVERIFY(coluna(agrupadas_).isEmpty());

        // The first double-click creates the group.
        duplo_clique(disponiveis_, primeiro);
        QCOMPARE(membros_gravados(t, u"05"_s), QStringList{primeiro});
        QCOMPARE(coluna(agrupadas_), QStringList{primeiro});
        QVERIFY(!coluna(disponiveis_).contains(primeiro));
        // The second member joins the group already stored, and both lists come back in code
        // order.
        duplo_clique(disponiveis_, segundo);
        QCOMPARE(membros_gravados(t, u"05"_s), (QStringList{primeiro, segundo}));
        QCOMPARE(coluna(agrupadas_), (QStringList{primeiro, segundo}));

        // Sorted by description, with the clicked title highlighted.
        agrupadas_->horizontalHeader()->sectionClicked(1);
        QCOMPARE(coluna(agrupadas_), (QStringList{segundo, primeiro}));
        QCOMPARE(agrupadas_->model()->headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
                 TFormConsulta::cor_titulo_ordenado);
        QCOMPARE(agrupadas_->model()->headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
                 TFormConsulta::cor_titulo);

        // Limpar empties both grids; confirming the code again shows the stored members.
        form_->findChild<QPushButton*>(u"Limpar"_s)->click();
        QVERIFY(agr_->text().isEmpty());
        // Row counts cannot be negative, so a sum of zero means that both grids are empty.
        QCOMPARE(disponiveis_->model()->rowCount() + agrupadas_->model()->rowCount(), 0);
        QCOMPARE(QApplication::focusWidget(), agr_);
        digita(agr_, u"05"_s);
        QCOMPARE(coluna(agrupadas_), (QStringList{primeiro, segundo}));

        // Removing the last member makes the group disappear, also from its look-up.
        duplo_clique(agrupadas_, primeiro);
        QCOMPARE(membros_gravados(t, u"05"_s), QStringList{segundo});
        duplo_clique(agrupadas_, segundo);
        QVERIFY(membros_gravados(t, u"05"_s).isEmpty());
        QVERIFY(coluna(agrupadas_).isEmpty());
        QCOMPARE(coluna(disponiveis_), candidatos);
        QVERIFY(mensagens().entries.isEmpty());  // no question is ever asked

        // The letter is set before the look-up is created, as an opener would do. "Z" is the
        // letter used for opening from the menu.
        Session::current().retorno_consulta = u"Z"_s;
        std::unique_ptr<QDialog> consulta(cria_formulario(t.consulta, nullptr));
        mostra(consulta.get());
        const QStringList grupos = coluna(static_cast<TFormConsulta*>(consulta.get())->consulta());
        QVERIFY(!grupos.contains(u"05"_s));
        // Group "07" must still be listed; otherwise an empty look-up would pass the check for
        // "05" as well.
        QVERIFY(grupos.contains(u"07"_s));
    }

    // These rows also feed two other tests, which fetch only the columns they need.
    void codigo_so_de_digitos_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("membro");  // of group "07"
        QTest::addColumn<QString>("descricao");
        QTest::newRow("linhas") << u"linhas"_s << u"002"_s << u"SANT'ANA - PAMPULHA"_s;
        QTest::newRow("secoes") << u"secoes"_s << u"02"_s << u"BETIM - D'ÁVILA"_s;
    }

    void codigo_so_de_digitos()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, membro);
        QFETCH(QString, descricao);
        abre(::tipo(tipo).cadastro);
        // Typed letters never reach the field.
        digita(agr_, u"A7"_s);
        QCOMPARE(agr_->text(), u"07"_s);
        QCOMPARE(coluna(agrupadas_).first(), membro);
        // The description is searched among all rows because line "002" appears once per company,
        // and the other company's row carries a different text.
        QVERIFY(coluna(agrupadas_, 1).contains(descricao));

        // Letters put there otherwise (pasted) are refused before anything is read.
        agr_->setFocus();
        // setText does not pass through the key handling, so the apostrophe and the letter do land
        // in the field. Return then triggers the check.
        agr_->setText(u"7'A"_s);
        QTest::keyClick(agr_, Qt::Key_Return);
        QCOMPARE(mensagens().last(), u"Atenção !  Código do Agrupador inválido"_s);
        QCOMPARE(mensagens().entries.last().kind, MessageService::Kind::Warning);
        QVERIFY(agr_->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), agr_);
        // The grid showed the members of "07" a moment ago, so zero rows and an empty key mean the
        // refused code also dropped the group that was open.
        QCOMPARE(agrupadas_->model()->rowCount(), 0);
        QCOMPARE(static_cast<TFormMembros*>(form_.get())->chave(), QString());
    }

    void membro_pede_um_agrupador_data() { codigo_so_de_digitos_data(); }

    void membro_pede_um_agrupador()
    {
        QFETCH(QString, tipo);
        const Tipo t = ::tipo(tipo);
        abre(t.cadastro);
        digita(agr_, u"07"_s);
        const QStringList candidatos = coluna(disponiveis_);
        // A blank code empties the members' grid; the candidates stay listed.
        redigita(agr_, QString());
        QCOMPARE(agrupadas_->model()->rowCount(), 0);
        QCOMPARE(coluna(disponiveis_), candidatos);
        duplo_clique(disponiveis_, candidatos.first());
        QCOMPARE(mensagens().last(), u"Atenção !  Informe o Código do Agrupador"_s);
        // Only the seeded row of "07" remains: the double-click without a code stored no member
        // under a blank group.
        QCOMPARE(db::valor_unico(u"SELECT COUNT(*) FROM %1"_s.arg(t.tabela)).toInt(), 1);
        QCOMPARE(QApplication::focusWidget(), agr_);
    }

    void membro_sem_cadastro_fica_guardado_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("orfao");    // no such line / a section only of the older validity
        QTest::addColumn<QString>("novo");
        QTest::newRow("linhas") << u"linhas"_s << u"099"_s << u"001"_s;
        QTest::newRow("secoes") << u"secoes"_s << u"04"_s << u"01"_s;
    }

    void membro_sem_cadastro_fica_guardado()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, orfao);
        QFETCH(QString, novo);
        const Tipo t = ::tipo(tipo);
        // The orphan is stored before the form opens, so the form has the chance to read it.
        db::insere(t.tabela, {{t.grupo, u"05"_s}, {t.membro, orfao}});
        abre(t.cadastro);
        digita(agr_, u"05"_s);
        QVERIFY(!coluna(disponiveis_).contains(orfao));
        // The group has a stored row, yet its grid is empty: a member without a registry entry is
        // shown in neither grid.
        QVERIFY(coluna(agrupadas_).isEmpty());
        duplo_clique(disponiveis_, novo);
        QCOMPARE(coluna(agrupadas_), QStringList{novo});
        // Two rows against one shown, for lines "099" and "001": adding a member must not rewrite
        // the group from what the grid displays, or the orphan would be lost.
        QCOMPARE(membros_gravados(t, u"05"_s).size(), 2);
        QVERIFY(membros_gravados(t, u"05"_s).contains(orfao));
    }

    void membro_incluido_por_outra_estacao()
    {
        const Tipo t = ::tipo(u"linhas"_s);
        abre(t.cadastro);
        digita(agr_, u"05"_s);
        // Inserted behind the form's back after it read "05" as empty, so line "003" is still
        // offered. The double-click then tries to store a pair that exists, and must end in one
        // error with the row still single.
        db::insere(u"BILAGRUL"_s, {{u"AGL_COD"_s, u"05"_s}, {u"AGL_LIN"_s, u"003"_s}});
        duplo_clique(disponiveis_, u"003"_s);
        QCOMPARE(mensagens().entries.size(), 1);
        QCOMPARE(mensagens().entries.last().kind, MessageService::Kind::Error);
        QCOMPARE(membros_gravados(t, u"05"_s), QStringList{u"003"_s});
    }

    void consulta_devolve_ao_cadastro_data() { codigo_so_de_digitos_data(); }

    void consulta_devolve_ao_cadastro()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, membro);
        const Tipo t = ::tipo(tipo);
        abre(t.cadastro);
        // Starts at -1 so that a look-up that never opened, or a failed check inside the handler,
        // which returns only from the lambda, fails the comparison with 2.
        int linhas = -1;
        // The handler has to be set before the button is clicked. It captures locals by reference,
        // and its result is read right after the click.
        quando_abrir(t.consulta, [&](QDialog* d) {
            auto* consulta = static_cast<TFormConsulta*>(d);
            QCOMPARE(consulta->coluna_ordenada(), 0);
            // Line "002" of two companies, section "02" of two validities: two rows.
            linhas = consulta->consulta()->model()->rowCount();
            // Accepts the current row. Both rows belong to group "07", so the result does not
            // depend on which one is current.
            consulta->BitBtn1Click();
        });
        form_->findChild<QToolButton*>(u"ajuda"_s)->click();
        QCOMPARE(linhas, 2);
        QCOMPARE(Session::current().retorno_consulta, u"A"_s);
        QCOMPARE(agr_->text(), u"07"_s);
        QStringList agrupadas = coluna(agrupadas_);
        // Line "002" is listed once for each company, so the repeated code is folded before
        // comparing with the single member.
        agrupadas.removeDuplicates();
        QCOMPARE(agrupadas, QStringList{membro});
    }

    void consulta_devolve_aos_taloes_data()
    {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("letra");
        QTest::addColumn<QString>("campo");  // that receives the group; empty: none
        QTest::newRow("linhas B") << u"con_ag_linhas"_s << u"B"_s << u"agl"_s;
        QTest::newRow("secoes B") << u"con_ag_secoes"_s << u"B"_s << u"ags"_s;
        QTest::newRow("menu") << u"con_ag_linhas"_s << u"Z"_s << QString();
        QTest::newRow("sem letra") << u"con_ag_secoes"_s << QString() << QString();
    }

    void consulta_devolve_aos_taloes()
    {
        QFETCH(QString, consulta);
        QFETCH(QString, letra);
        QFETCH(QString, campo);
        // Declared before the look-up it is parent of, so the look-up is destroyed first and
        // removes itself from this dialog.
        Taloes taloes;
        mostra(&taloes);
        Session::current().retorno_consulta = letra;
        std::unique_ptr<QDialog> d(cria_formulario(consulta, &taloes));
        mostra(d.get());
        auto* lista = static_cast<TFormConsulta*>(d.get());
        QCOMPARE(lista->windowTitle(), consulta == u"con_ag_linhas" ? u"Consulta Agrupadores de Linhas"_s
                                                                     : u"Consulta Agrupadores de Seções"_s);
        // Sorting and then taking the second row checks that accepting works on the reordered
        // list; both rows carry "07".
        lista->ordena(1);
        lista->consulta()->selectRow(1);
        lista->BitBtn1Click();
        if (campo.isEmpty()) {
            QVERIFY(taloes.saidas.isEmpty());
            QVERIFY(taloes.texto(u"agl"_s).isEmpty() && taloes.texto(u"ags"_s).isEmpty());
        } else {
            QCOMPARE(taloes.texto(campo), u"07"_s);
            // Exactly one exit from the expected field: the other one was not left, and the
            // receiving one was not left twice.
            QCOMPARE(taloes.saidas, QStringList{campo});
        }
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included after it.
BIL_DB_TEST_MAIN(TstCadAgrupadores)
#include "tst_cad_agrupadores.moc"
