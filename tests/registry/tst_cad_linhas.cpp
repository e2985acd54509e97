// Lines registry: the stored row and its encodings, the itinerary, the checks of the codes a line
// refers to, the hand-back from its look-up and writes that fail half-way.
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/forms/form_consulta.h"
#include "common/forms/formularios.h"
#include "common/session.h"
#include "support/modelo_demo.h"
#include "registry/formularios_cadastro.h"
#include "registry/linha.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace driver;
using Kind = MessageService::Kind;

namespace {

QLineEdit* edit(QWidget* f, const QString& nome) { return campo<QLineEdit>(f, nome); }

// toInt yields 0 for an invalid or null value, so a count of 0 and a query that finds nothing look
// the same here. The callers therefore pass SELECT COUNT(*), which returns a row even for an empty
// table.
int conta(const QString& sql, const QVariantList& params = {}) { return db::valor_unico(sql, params).toInt(); }

// The itinerary rows of a line as "direction:position:text".
QStringList itinerario(const QString& linha)
{
    // The company is fixed at 001, so rows stored for another company would not show up. 'I' sorts
    // before 'V', which puts the outbound rows ahead of the return rows in the lists the tests
    // expect.
    db::Query q(u"SELECT I_SEN, I_SEQ, I_DES FROM RECITINE WHERE I_EMP='001' AND I_LIN=? ORDER BY I_SEN, I_SEQ"_s);
    q.add(linha).exec();
    QStringList rows;
    // The loop appends one entry per row and stores I_DES exactly as the column returns it,
    // because one expected text keeps two leading blanks and one trailing blank.
    while (q.next())
        rows << u"%1:%2:%3"_s.arg(q.text(u"I_SEN"_s)).arg(q.integer(u"I_SEQ"_s)).arg(q.value(u"I_DES"_s).toString());
    return rows;
}

// Builds a line in memory and stores nothing; the caller may change columns or stops before
// handing it to linhas::inclui. Its starting point 01 is one that prepara inserts, and it has two
// stops each way, the return being the outbound in reverse.
linhas::Linha exemplo(const QString& codigo, const QString& descricao, const QString& empresa = u"001"_s)
{
    linhas::Linha l{.empresa = empresa, .codigo = codigo};
    l.colunas = {{u"L_DES"_s, descricao}, {u"L_CPI"_s, u"01"_s}};
    l.ida = QStringList{u"RODOVIÁRIA"_s, u"CENTRO"_s};
    l.volta = QStringList{u"CENTRO"_s, u"RODOVIÁRIA"_s};
    return l;
}

}  // namespace

// Owns one dialog at a time in form_. abre creates it, and clica and habilitado look for their
// buttons inside it, so a test has to call abre before using either. Tests that drive the form
// find its widgets by object name and then read the tables directly, so that what is on screen and
// what is stored are checked apart.
class TstCadLinhas : public TesteBanco {
    Q_OBJECT
    std::unique_ptr<QDialog> form_;

    // Creates the dialog through the form factory by its registered name, which is why
    // initTestCase has to register the forms first. The returned pointer is borrowed: form_ keeps
    // ownership and destroys the dialog at the next abre or in cleanup.
    QDialog* abre()
    {
        form_.reset(cria_formulario(u"cad_linhas"_s, nullptr));
        mostra(form_.get());
        return form_.get();
    }
    // Qt ignores click() on a disabled button, so a test that expects a write also depends on the
    // form having enabled that button beforehand.
    void clica(const QString& botao) { campo<QPushButton>(form_.get(), botao)->click(); }
    bool habilitado(const QString& botao) { return campo<QPushButton>(form_.get(), botao)->isEnabled(); }

protected:
    // Seeds what the form's checks look up: points 01 and 02, one account in each of two
    // companies, and two municipalities for the authority list. Tests rely on the gaps as well:
    // points 07 and 09 and account 0999 must stay absent.
    void prepara() override
    {
        for (const QString& p : {u"01"_s, u"02"_s}) db::insere(u"RECPONTO"_s, {{u"P_COD"_s, p}});
        db::insere(u"CPGCONTA"_s, {{u"C_EM"_s, u"001"_s}, {u"C_CO"_s, u"0101"_s}, {u"C_DE"_s, u"CAIXA GERAL"_s}, {u"C_SN"_s, u"0"_s}});
        // Account 0301 exists in company 002 alone. The row "conta de outra empresa" types it
        // while working in company 001 and expects it to be refused.
        db::insere(u"CPGCONTA"_s, {{u"C_EM"_s, u"002"_s}, {u"C_CO"_s, u"0301"_s}, {u"C_DE"_s, u"CARTÕES"_s}, {u"C_SN"_s, u"1"_s}});
        db::insere(u"RECMUNIC"_s, {{u"M_COD"_s, u"MG06200"_s}, {u"M_DES"_s, u"BELO HORIZONTE"_s}});
        db::insere(u"RECMUNIC"_s, {{u"M_COD"_s, u"MG46107"_s}, {u"M_DES"_s, u"OURO PRETO"_s}});
    }

private slots:
    void initTestCase() { registra_formularios_cadastro(); }


    void cleanup()
    {
        // The dialog is destroyed before the base class cleans up, so no form is still alive while
        // that cleanup runs.
        form_.reset();
        TesteBanco::cleanup();
    }

    // The rows vary the padding of the code, the ticks, the rounding of km4, an empty date and the
    // authority. km4 is stored as whole hundredths, with halves rounded to the even neighbour, and
    // shown again with one decimal; km4_lido is thus derived from the stored number and not from
    // the typed text.
    void inclui_altera_e_exclui_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("marcados");
        QTest::addColumn<QString>("km4");
        QTest::addColumn<qint64>("centesimos");
        QTest::addColumn<QString>("km4_lido");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("orgao");
        QTest::addColumn<QString>("l_org");
        // 12.5 times 100 is 1250 and reads back unchanged. The authority is stored as the first
        // eight characters of its list entry, here MG-46107.
        QTest::newRow("marcados") << u"7"_s << u"007"_s << true << u"12.5"_s << qint64(1250) << u"12.5"_s
                                  << u"15031998"_s << u"MG-46107 - OURO PRETO"_s << u"MG-46107"_s;
        // 0.125 times 100 is 12.5, halfway between 12 and 13, and goes to the even 12. Read back,
        // 0.12 is shown with one decimal as 0.1.
        QTest::newRow("meio para o par abaixo") << u"A1"_s << u"0A1"_s << false << u"0.125"_s << qint64(12)
                                                << u"0.1"_s << QString() << QString() << QString();
        // 0.135 times 100 is 13.5, halfway between 13 and 14, and goes to the even 14, shown as
        // 0.1. The eight characters kept of "Estado (DETRO)" end right after the opening
        // parenthesis.
        QTest::newRow("meio para o par acima") << u"3"_s << u"003"_s << true << u"0.135"_s << qint64(14) << u"0.1"_s
                                               << u"01022001"_s << u"Estado (DETRO)"_s << u"Estado ("_s;
        // 0.005 times 100 is 0.5, whose even neighbour is 0, so a value that was typed as non-zero
        // is stored and shown as zero.
        QTest::newRow("abaixo de um lê zero") << u"12"_s << u"012"_s << false << u"0.005"_s << qint64(0)
                                             << u"0.0"_s << QString() << u"Estado (DETRO)"_s << u"Estado ("_s;
    }

    void inclui_altera_e_exclui()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, codigo);
        QFETCH(bool, marcados);
        QFETCH(QString, km4);
        QFETCH(qint64, centesimos);
        QFETCH(QString, km4_lido);
        QFETCH(QString, inicio);
        QFETCH(QString, orgao);
        QFETCH(QString, l_org);
        QDialog* f = abre();
        const QStringList marcas = {u"list"_s, u"esp"_s, u"impo"_s, u"dobf"_s, u"guia"_s};

        // Leaving the code field pads it to three characters and looks the line up. None is stored
        // yet, so Incluir is the one button of the three that becomes available.
        digita(edit(f, u"codi"_s), digitado);
        QCOMPARE(edit(f, u"codi"_s)->text(), codigo);
        QVERIFY(habilitado(u"Incluir"_s) && !habilitado(u"Alterar"_s) && !habilitado(u"Excluir"_s));
        // The apostrophe is there on purpose: it would end an SQL literal early if the text were
        // pasted into a statement instead of being bound.
        const QString descricao = u"BH - SANTA LUZIA D'OESTE"_s;
        digita(edit(f, u"desc"_s), descricao);
        digita(edit(f, u"pref"_s), u"2410"_s);
        // For an empty orgao findText returns -1, as no list entry is empty, and
        // setCurrentIndex(-1) leaves nothing chosen. The column must then hold an empty text and
        // not null, which is checked after the inclusion.
        campo<QComboBox>(f, u"orga"_s)->setCurrentIndex(campo<QComboBox>(f, u"orga"_s)->findText(orgao));
        digita(edit(f, u"inic"_s), inicio);
        campo<QComboBox>(f, u"tipo"_s)->setCurrentText(u"Servico Municipal"_s);
        // Field names and column names do not correspond one to one: km1 ends up in L_KMO, coord
        // in L_VDO2 and mas in LP_DUT. Several values are typed short to exercise the formatting,
        // such as cpi "2", stored as 02, and tempo "0150", stored as 01:50.
        const std::pair<const char*, const char*> digitados[] = {
            {"viag", "8"},    {"pma", "0.85"},  {"ofe", "44"},   {"cfc", "1.025"}, {"agrup", "2"},  {"tempo", "0150"},
            {"coord", "101"}, {"ofic", "0101"}, {"cpi", "2"},    {"km1", "98.4"},  {"km2", "99"},   {"km3", "1.5"},
            {"kma", "97.6"},  {"kmb", "98"},    {"cdu1", "6"},   {"csa1", "4"},    {"cdo1", "3"},   {"cdu2", "5"},
            {"csa2", "2"},    {"cdo2", "1"},    {"mas", "BH-SL"}};
        for (const auto& [nome, texto] : digitados) digita(edit(f, QString::fromLatin1(nome)), QString::fromLatin1(texto));
        digita(edit(f, u"km4"_s), km4);
        // Space ticks a check box, Enter moves on from it.
        campo(f, marcas.first())->setFocus();
        // The order of marcas is also the expected focus order. Each Enter has to land on the next
        // box in the list, and the one after the last box on ofic, so changing the form's tab
        // order breaks this loop.
        for (const QString& m : marcas) {
            QCOMPARE(QApplication::focusWidget(), campo(f, m));
            if (marcados) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(campo<QCheckBox>(f, m)->isChecked(), marcados);
        }
        QCOMPARE(QApplication::focusWidget(), campo(f, u"ofic"_s));
        campo<QPlainTextEdit>(f, u"ida"_s)->setPlainText(u"RODOVIÁRIA DE BH\nSANTA LUZIA"_s);
        // Both the starting point 02 and the account 0101 typed above exist, so neither check may
        // have raised a message before the inclusion is requested.
        QVERIFY(mensagens().entries.isEmpty());
        clica(u"Incluir"_s);
        QCOMPARE(mensagens().last(), u"Você Confirma a Inclusão ?"_s);
        // An empty code field shows that the form cleared itself after the successful write; the
        // code is typed again below to load the stored line.
        QCOMPARE(edit(f, u"codi"_s)->text(), QString());

        {
            db::Query q(u"SELECT * FROM RECLINHA WHERE L_EMP='001' AND L_COD=?"_s);
            q.add(codigo).exec();
            QVERIFY(q.next());
            // The check by position further down relies on this column count and on SELECT *
            // returning the columns in table order.
            QCOMPARE(q.raw().record().count(), linhas::total_colunas);
            // value() returns the stored text with its padding: "2410" fills a column of six
            // characters with two blanks, as the description fills 40 and the service type 50.
            QCOMPARE(q.value(u"L_PRE"_s).toString(), u"2410  "_s);
            QCOMPARE(q.value(u"L_DES"_s).toString(), descricao.leftJustified(40));
            QCOMPARE(q.value(u"L_TIP"_s).toString(), u"Servico Municipal"_s.leftJustified(50));
            QCOMPARE(q.text(u"L_OFI"_s), u"0101"_s);
            // An empty date is stored as null, in contrast to an empty authority, which is stored
            // as an empty text.
            QCOMPARE(q.isNull(u"L_INI"_s), inicio.isEmpty());
            if (!inicio.isEmpty()) QCOMPARE(q.date(u"L_INI"_s).toString(u"ddMMyyyy"_s), inicio);
            QCOMPARE(q.text(u"L_ORG"_s), l_org);
            QVERIFY(!q.isNull(u"L_ORG"_s));
            // These four flags are stored inverted: a ticked box gives 0 and an unticked one gives
            // 1. L_GUIA is not inverted and holds the letter S or N.
            for (const char* flag : {"L_LIS", "L_CFE1", "L_VFE1", "L_VFE2"})
                QCOMPARE(q.integer(QString::fromLatin1(flag)), marcados ? 0 : 1);
            QCOMPARE(q.text(u"L_GUIA"_s), marcados ? u"S"_s : u"N"_s);
            QCOMPARE(q.integer64(u"L_CFE2"_s), centesimos);
            QCOMPARE(q.money(u"L_KMO"_s), *Money::parse(u"98.4"_s));
            QCOMPARE(q.money(u"L_KMA"_s), *Money::parse(u"97.6"_s));
            QCOMPARE(q.money(u"L_PMA"_s), *Money::parse(u"0.85"_s));
            QCOMPARE(q.money(u"L_CFC"_s), *Money::parse(u"1.025"_s));
            QCOMPARE(q.integer(u"L_VIA"_s), 8);
            QCOMPARE(q.integer(u"L_VDO2"_s), 101);
            QCOMPARE(q.integer(u"L_CDO2"_s), 1);
            QCOMPARE(q.text(u"L_CPI"_s), u"02"_s);
            QCOMPARE(q.text(u"L_TEMPO"_s), u"01:50"_s);
            QCOMPARE(q.text(u"LP_DUT"_s), u"BH-SL"_s);
            // Every column of the revenue module: empty texts and zeros, 'S' at position 195.
            const auto entre = [](int p, int de, int ate) { return p >= de && p <= ate; };
            // Positions count from 1 while value() counts from 0, hence p - 1. The positions
            // skipped here do not follow the rule of empty texts and zeros.
            for (int p = 24; p <= linhas::total_colunas; ++p) {
                if (p == 27 || p == 30 || p == 31 || entre(p, 42, 46) || p == 161 || p == 162 || p == 191) continue;
                const QVariant v = q.value(p - 1);
                QVERIFY2(!v.isNull(), qPrintable(u"posição %1 nula"_s.arg(p)));
                if (p == 195) QCOMPARE(v.toString(), u"S"_s);
                else if (entre(p, 32, 41) || entre(p, 163, 166) || entre(p, 175, 177) || entre(p, 192, 194))
                    QCOMPARE(v.toString(), QString());
                else QVERIFY2(Money::fromVariant(v).isZero() && !v.toString().isEmpty(), qPrintable(u"posição %1"_s.arg(p)));
            }
        }
        // prepara inserts no parameters, so this row was created by the inclusion itself.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM RECPARAM"_s), 1);
        // Only the outbound text was filled, so there must be no row with direction V yet.
        QCOMPARE(itinerario(codigo), QStringList({u"I:1:RODOVIÁRIA DE BH"_s, u"I:2:SANTA LUZIA"_s}));

        // The stored line comes back into the form; no tariff table yet: no sections listed.
        const QString reservada = db::tabela(u"RECLINHA"_s)->columns.at(49).name;
        db::executa(u"UPDATE RECLINHA SET %1=7"_s.arg(reservada));
        // This association serves two checks: without a tariff table it must not appear in the
        // grid, and it must still be there after the line is deleted.
        db::insere(u"BILASSOL"_s, {{u"AL_LIN"_s, codigo}, {u"AL_SEC"_s, u"01"_s}});
        digita(edit(f, u"codi"_s), digitado);
        QVERIFY(!habilitado(u"Incluir"_s) && habilitado(u"Alterar"_s) && habilitado(u"Excluir"_s));
        QCOMPARE(edit(f, u"desc"_s)->text(), descricao);
        // The field shows the stored hundredths, not what was typed: 0.125 became 12 and comes
        // back as 0.1.
        QCOMPARE(edit(f, u"km4"_s)->text(), km4_lido);
        QCOMPARE(edit(f, u"km1"_s)->text(), u"98.4"_s);
        // The date field keeps its separators on screen. With the slashes removed, an empty date
        // reads as eight blanks, two for the day, two for the month and four for the year.
        QCOMPARE(edit(f, u"inic"_s)->text().remove(u'/'), inicio.isEmpty() ? QString(8, u' ') : inicio);
        QCOMPARE(campo<QComboBox>(f, u"orga"_s)->currentText(), orgao);
        QCOMPARE(campo<QComboBox>(f, u"tipo"_s)->currentText(), u"Servico Municipal"_s);
        for (const QString& m : marcas) QCOMPARE(campo<QCheckBox>(f, m)->isChecked(), marcados);
        QCOMPARE(edit(f, u"mas"_s)->text(), u"BH-SL"_s);
        QCOMPARE(campo<QTableView>(f, u"agrupadas"_s)->model()->rowCount(), 0);

        // A change writes without asking and keeps the revenue module's columns.
        for (const QString& m : marcas) campo<QCheckBox>(f, m)->setChecked(!marcados);
        redigita(edit(f, u"inic"_s), QString());
        redigita(edit(f, u"km4"_s), u"7.25"_s);
        redigita(edit(f, u"mas"_s), u"NOVO"_s);
        campo<QPlainTextEdit>(f, u"volta"_s)->setPlainText(u"SANTA LUZIA"_s);
        // The inclusion has already logged a question, so the number of messages is compared
        // before and after the click instead of expecting an empty list.
        const auto perguntas = mensagens().entries.size();
        clica(u"Alterar"_s);
        QCOMPARE(mensagens().entries.size(), perguntas);
        {
            db::Query q(u"SELECT * FROM RECLINHA WHERE L_EMP='001' AND L_COD=?"_s);
            q.add(codigo).exec();
            QVERIFY(q.next());
            for (const char* flag : {"L_LIS", "L_CFE1", "L_VFE1", "L_VFE2"})
                QCOMPARE(q.integer(QString::fromLatin1(flag)), marcados ? 1 : 0);
            QCOMPARE(q.text(u"L_GUIA"_s), marcados ? u"N"_s : u"S"_s);
            // Emptying a date that was stored must bring the column back to null, and 7.25 typed
            // in km4 becomes 725 hundredths.
            QVERIFY(q.isNull(u"L_INI"_s));
            QCOMPARE(q.integer64(u"L_CFE2"_s), qint64(725));
            QCOMPARE(q.text(u"LP_DUT"_s), u"NOVO"_s);
            QCOMPARE(q.value(u"L_DES"_s).toString(), descricao.leftJustified(40));
            QCOMPARE(q.integer(reservada), 7);
        }
        // The outbound rows were not edited: they come from the text loaded with the line and must
        // be written back with the same numbers beside the new return row.
        QCOMPARE(itinerario(codigo),
                 QStringList({u"I:1:RODOVIÁRIA DE BH"_s, u"I:2:SANTA LUZIA"_s, u"V:1:SANTA LUZIA"_s}));

        // Deleting takes the itinerary along, never the line's section associations.
        digita(edit(f, u"codi"_s), digitado);
        // The queued refusal serves one question. The first Excluir leaves the line stored and the
        // form loaded, so the second click needs no retyping and goes through on the default yes.
        mensagens().answer({false});
        clica(u"Excluir"_s);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM RECLINHA"_s), 1);
        clica(u"Excluir"_s);
        QCOMPARE(mensagens().last(), u"Você Confirma a Exclusão ?"_s);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM RECLINHA"_s), 0);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM RECITINE"_s), 0);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM BILASSOL"_s), 1);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM RECPARAM"_s), 1);
    }

    // The first inclusion creates the row in RECPARAM and the second must find it and leave it as
    // the single one. The loop can type the next code directly because the form clears itself
    // after each inclusion.
    void parametros_da_receita_criados_uma_vez()
    {
        QDialog* f = abre();
        for (const QString& codigo : {u"1"_s, u"2"_s}) {
            digita(edit(f, u"codi"_s), codigo);
            digita(edit(f, u"cpi"_s), u"1"_s);
            clica(u"Incluir"_s);
        }
        QCOMPARE(conta(u"SELECT COUNT(*) FROM RECLINHA"_s), 2);
        db::Query q(u"SELECT * FROM RECPARAM"_s);
        q.exec();
        QVERIFY(q.next());
        const QString t = u""_s;
        // Expected values in column order. The type of each entry selects the comparison: a text
        // is compared after trimming the padding, an integer as Money, so writing 0 where the
        // column holds text would change what is tested.
        const QVariantList esperado = {u"001"_s, 0, 0, t, 1, t, 1, 48, t, t, t, 0, 0, t, t, t, 0, t, t, t};
        QCOMPARE(q.raw().record().count(), esperado.size());
        for (int i = 0; i < esperado.size(); ++i) {
            const QVariant v = q.value(i);
            QVERIFY2(!v.isNull(), qPrintable(u"coluna %1 nula"_s.arg(i + 1)));
            if (esperado[i].typeId() == QMetaType::QString) QCOMPARE(v.toString().trimmed(), esperado[i].toString());
            else QCOMPARE(Money::fromVariant(v), Money::fromInt(esperado[i].toInt()));
        }
        QVERIFY(!q.next());
    }

    // A stop is numbered by its line in the text box. Blank lines are not stored but still use up
    // a number, so the gaps in I_SEQ are what allows the text to be rebuilt.
    void itinerario_numerado_com_linhas_em_branco()
    {
        QDialog* f = abre();
        digita(edit(f, u"codi"_s), u"5"_s);
        digita(edit(f, u"cpi"_s), u"1"_s);
        // Enter stays in the text box: it starts a new line there.
        auto* ida = campo<QPlainTextEdit>(f, u"ida"_s);
        // The page is brought forward before typing because Qt gives the keyboard focus to visible
        // widgets alone.
        campo<QTabWidget>(f, u"paginas"_s)->setCurrentIndex(1);
        for (const QString& linha : {u"RODOVIÁRIA DE SABARÁ"_s, QString(), u"  BR-262, KM 12 "_s}) {
            // The third argument false keeps the focus in the box after typing, so that the Enter
            // sent next goes to the text and not to another field.
            digita(ida, linha, false);
            QTest::keyClick(ida, Qt::Key_Return);
        }
        digita(ida, u"POSTO D'ÁGUA; --"_s, false);
        QCOMPARE(QApplication::focusWidget(), ida);
        campo<QPlainTextEdit>(f, u"volta"_s)->setPlainText(u"\nSABARÁ\n \n\nCENTRO\n"_s);
        clica(u"Incluir"_s);
        const QStringList gravado = {u"I:1:RODOVIÁRIA DE SABARÁ"_s, u"I:3:  BR-262, KM 12 "_s,
                                     u"I:4:POSTO D'ÁGUA; --"_s, u"V:2:SABARÁ"_s, u"V:5:CENTRO"_s};
        QCOMPARE(itinerario(u"005"_s), gravado);

        // Read back with its blank lines, so that a change without edits stores the same rows.
        digita(edit(f, u"codi"_s), u"5"_s);
        QCOMPARE(ida->toPlainText(), u"RODOVIÁRIA DE SABARÁ\n\n  BR-262, KM 12 \nPOSTO D'ÁGUA; --"_s);
        QCOMPARE(campo<QPlainTextEdit>(f, u"volta"_s)->toPlainText(), u"\nSABARÁ\n\n\nCENTRO"_s);
        clica(u"Alterar"_s);
        QCOMPARE(itinerario(u"005"_s), gravado);
    }

    void ponto_inicial_obrigatorio_data()
    {
        QTest::addColumn<bool>("existente");
        QTest::newRow("Incluir") << false;
        QTest::newRow("Alterar") << true;
    }

    // Both buttons must refuse a line without a starting point, one with nothing stored and the
    // other with a stored line that has to keep its old description.
    void ponto_inicial_obrigatorio()
    {
        QFETCH(bool, existente);
        if (existente) linhas::inclui(exemplo(u"004"_s, u"ORIGINAL"_s));
        QDialog* f = abre();
        digita(edit(f, u"codi"_s), u"4"_s);
        redigita(edit(f, u"desc"_s), u"NOVA"_s);
        redigita(edit(f, u"cpi"_s), QString());
        clica(existente ? u"Alterar"_s : u"Incluir"_s);
        // The list holds this one message, so the check runs before the confirmation question of
        // an inclusion is asked.
        QCOMPARE(mensagens().texts(), QStringList{u"Informe o Ponto Inicial desta Linha"_s});
        QCOMPARE(mensagens().entries.last().kind, Kind::Plain);
        QCOMPARE(QApplication::focusWidget(), f->findChild<QWidget*>(u"cpi"_s));
        // NOVA is what the user typed, so no row with it means nothing was written; the total
        // count then shows that the stored line, if there was one, is still there.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM RECLINHA WHERE L_DES LIKE 'NOVA%'"_s), 0);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM RECLINHA"_s), existente ? 1 : 0);
        QCOMPARE(edit(f, u"desc"_s)->text(), u"NOVA"_s);
    }

    // An empty mensagem marks a code that exists. The kind travels as an int, and its 0 in those
    // rows is not compared because the test returns first. fica is the text left in the field:
    // padded when found, empty when refused.
    void codigo_nao_encontrado_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("fica");
        QTest::newRow("ponto inexistente") << u"cpi"_s << u"9"_s << u"Ponto Inicial não encontrado"_s
                                           << int(Kind::Warning) << QString();
        QTest::newRow("ponto existente") << u"cpi"_s << u"2"_s << QString() << 0 << u"02"_s;
        QTest::newRow("conta inexistente") << u"ofic"_s << u"0999"_s << u"Conta não encontrada !"_s << int(Kind::Plain)
                                           << QString();
        QTest::newRow("conta de outra empresa") << u"ofic"_s << u"0301"_s << u"Conta não encontrada !"_s
                                                << int(Kind::Plain) << QString();
        QTest::newRow("conta existente") << u"ofic"_s << u"0101"_s << QString() << 0 << u"0101"_s;
    }

    void codigo_nao_encontrado()
    {
        QFETCH(QString, nome);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(int, tipo);
        QFETCH(QString, fica);
        QDialog* f = abre();
        digita(edit(f, u"codi"_s), u"1"_s);
        QLineEdit* c = edit(f, nome);
        digita(c, digitado);
        QCOMPARE(c->text(), fica);
        // For a code that exists, the proof is silence plus the focus having moved on to another
        // field.
        if (mensagem.isEmpty()) {
            QVERIFY(mensagens().entries.isEmpty());
            QVERIFY(QApplication::focusWidget() != c);
            return;
        }
        QCOMPARE(mensagens().texts(), QStringList{mensagem});
        QCOMPARE(int(mensagens().entries.last().kind), tipo);
        // QTRY_COMPARE keeps processing events while it waits, so the test accepts a focus that
        // returns to the refused field a moment after the message.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c));
    }

    // A starting point removed since the line was stored loads as stored: no message, nothing
    // blanked, kept by a change of another column; only a point the user types is judged.
    void ponto_excluido_fica_como_gravado()
    {
        auto l = exemplo(u"008"_s, u"SEM PONTO"_s);
        // Point 07 is not among those prepara inserts, which stands for a point deleted after the
        // line was stored.
        l.colunas[u"L_CPI"_s] = u"07"_s;
        linhas::inclui(l);
        QDialog* f = abre();
        digita(edit(f, u"codi"_s), u"8"_s);
        QCOMPARE(edit(f, u"desc"_s)->text(), u"SEM PONTO"_s);
        QCOMPARE(edit(f, u"cpi"_s)->text(), u"07"_s);
        // Going through the field with Enter without editing it must not start the look-up that
        // refuses unknown points.
        edit(f, u"cpi"_s)->setFocus();
        QTest::keyClick(edit(f, u"cpi"_s), Qt::Key_Return);
        QVERIFY(mensagens().entries.isEmpty());
        redigita(edit(f, u"desc"_s), u"COM PONTO ANTIGO"_s);
        clica(u"Alterar"_s);
        QVERIFY(mensagens().entries.isEmpty());
        QCOMPARE(db::valor_unico(u"SELECT L_CPI FROM RECLINHA WHERE L_COD='008'"_s).toString().trimmed(), u"07"_s);
        QCOMPARE(db::valor_unico(u"SELECT L_DES FROM RECLINHA WHERE L_COD='008'"_s).toString().trimmed(),
                 u"COM PONTO ANTIGO"_s);

        // The change above cleared the form, so the line is loaded again before a different
        // unknown point is typed, this time by the user.
        digita(edit(f, u"codi"_s), u"8"_s);
        redigita(edit(f, u"cpi"_s), u"9"_s);
        QCOMPARE(mensagens().texts(), QStringList{u"Ponto Inicial não encontrado"_s});
        QCOMPARE(edit(f, u"cpi"_s)->text(), QString());
    }

    void consulta_devolve_a_linha_ao_cadastro()
    {
        auto ouro_preto = exemplo(u"001"_s, u"BH - OURO PRETO"_s);
        ouro_preto.colunas[u"L_PRE"_s] = u"2410"_s;
        ouro_preto.colunas[u"L_ORG"_s] = u"MG-46107"_s;
        ouro_preto.ida = QStringList{u"RODOVIÁRIA DE BH"_s, QString(), u"OURO PRETO"_s};
        linhas::inclui(ouro_preto);
        linhas::inclui(exemplo(u"002"_s, u"BH - ITABIRITO"_s));
        linhas::inclui(exemplo(u"003"_s, u"DE OUTRA EMPRESA"_s, u"002"_s));
        // The associations are inserted as 02 and then 01, so the grid showing 01 first proves
        // that it sorts by section and does not follow the order of insertion.
        db::insere(u"BILASSOL"_s, {{u"AL_LIN"_s, u"001"_s}, {u"AL_SEC"_s, u"02"_s}});
        db::insere(u"BILASSOL"_s, {{u"AL_LIN"_s, u"001"_s}, {u"AL_SEC"_s, u"01"_s}});
        // Section 01 has a description in two tariff tables, and the grid must take the one of
        // 2026. Section 03 has no association, so two rows are expected and not three.
        fixture::secao(QDate(2025, 1, 1), u"01"_s, u"TABELA ANTIGA"_s);
        fixture::secao(QDate(2026, 1, 1), u"01"_s, u"BH - CACHOEIRA DO CAMPO"_s);
        fixture::secao(QDate(2026, 1, 1), u"02"_s, u"BH - OURO PRETO"_s);
        fixture::secao(QDate(2026, 1, 1), u"03"_s, u"NÃO ASSOCIADA"_s);

        QDialog* f = abre();
        QStringList listadas;
        // The handler has to be in place before the click on ajuda, because it is what drives the
        // look-up once it opens. It reads the list first, while it is still in code order, and
        // sorts it afterwards.
        quando_abrir(u"con_linhas"_s, [&listadas](QDialog* d) {
            auto* consulta = static_cast<TFormConsulta*>(d);
            auto* modelo = consulta->consulta()->model();
            for (int r = 0; r < modelo->rowCount(); ++r)
                listadas << modelo->index(r, 0).data().toString() + u' ' + modelo->index(r, 2).data().toString();
            consulta->ordena(2);  // by description: ITABIRITO, then OURO PRETO
            consulta->consulta()->selectRow(1);
            consulta->BitBtn1Click();
        });
        QCOMPARE(campo(f, u"ajuda"_s)->toolTip(), u"Consulta Linhas"_s);
        static_cast<QAbstractButton*>(campo(f, u"ajuda"_s))->click();
        QCOMPARE(listadas, QStringList({u"001 BH - OURO PRETO"_s, u"002 BH - ITABIRITO"_s}));
        QCOMPARE(edit(f, u"codi"_s)->text(), u"001"_s);
        QCOMPARE(edit(f, u"desc"_s)->text(), u"BH - OURO PRETO"_s);
        QCOMPARE(edit(f, u"pref"_s)->text(), u"2410"_s);
        QVERIFY(habilitado(u"Alterar"_s) && !habilitado(u"Incluir"_s));
        auto* grade = campo<QTableView>(f, u"agrupadas"_s)->model();
        QCOMPARE(grade->rowCount(), 2);
        QCOMPARE(grade->index(0, 0).data().toString() + grade->index(0, 1).data().toString(),
                 u"01BH - CACHOEIRA DO CAMPO"_s);
        QCOMPARE(grade->index(1, 0).data().toString(), u"02"_s);

        // Coming back to the form later keeps what it shows.
        QWidget outra;
        mostra(&outra);
        mostra(f);
        QCOMPARE(campo<QPlainTextEdit>(f, u"ida"_s)->toPlainText(), u"RODOVIÁRIA DE BH\n\nOURO PRETO"_s);
        QCOMPARE(campo<QComboBox>(f, u"orga"_s)->currentText(), u"MG-46107 - OURO PRETO"_s);
        // Two municipalities from prepara and the state entry make three. A fourth entry would
        // mean that returning to the form added to the list instead of rebuilding it.
        QCOMPARE(campo<QComboBox>(f, u"orga"_s)->count(), 3);
        clica(u"Limpar"_s);
        QCOMPARE(grade->rowCount(), 0);
        QCOMPARE(campo<QPlainTextEdit>(f, u"ida"_s)->toPlainText(), QString());
        QCOMPARE(campo<QComboBox>(f, u"orga"_s)->currentIndex(), -1);
    }

    void falha_na_gravacao_nao_deixa_nada_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("chave incluída por outra estação") << u"duplicada"_s;
        QTest::newRow("falha depois da linha gravada") << u"meio"_s;
        QTest::newRow("linha excluída por outra estação") << u"excluida"_s;
    }

    // In each case the database changes after the form has looked up the code, so the enabled
    // button no longer matches what is stored. The write must end in an error, leave no part of
    // itself behind and keep the typed data on screen.
    void falha_na_gravacao_nao_deixa_nada()
    {
        QFETCH(QString, caso);
        // The line must exist before the form opens, otherwise typing the code would offer Incluir
        // and not the Alterar this case needs.
        if (caso == u"excluida") linhas::inclui(exemplo(u"006"_s, u"ORIGINAL"_s));
        QDialog* f = abre();
        digita(edit(f, u"codi"_s), u"6"_s);
        redigita(edit(f, u"desc"_s), u"MINHA"_s);
        digita(edit(f, u"cpi"_s), u"1"_s);
        campo<QPlainTextEdit>(f, u"ida"_s)->setPlainText(u"RODOVIÁRIA\nCENTRO"_s);
        if (caso == u"duplicada") {
            auto outra = exemplo(u"006"_s, u"DA OUTRA ESTAÇÃO"_s);
            outra.ida.clear();
            outra.volta.clear();
            // The row is written directly and not through linhas::inclui, so it brings neither
            // itinerary nor parameters. That is why the counts of RECITINE and RECPARAM below can
            // be expected to be 0.
            vinculo::inclui(linhas::tabela, linhas::valores(outra) + linhas::extras_inclusao());
        } else if (caso == u"meio") {
            // Without this table the inclusion fails when it reaches the parameters. RECLINHA and
            // RECITINE being empty afterwards shows that the rows written before that point were
            // undone.
            db::executa(u"DROP TABLE RECPARAM"_s);
        } else {
            linhas::exclui(u"001"_s, u"006"_s);
        }
        clica(caso == u"excluida" ? u"Alterar"_s : u"Incluir"_s);
        QVERIFY(!mensagens().entries.isEmpty());
        QCOMPARE(mensagens().entries.last().kind, Kind::Error);
        if (caso == u"excluida") QCOMPARE(mensagens().last(), u"Registro alterado ou excluído por outra estação de trabalho"_s);
        if (caso == u"duplicada") QCOMPARE(mensagens().last(), u"Registro já existe"_s);
        QCOMPARE(edit(f, u"desc"_s)->text(), u"MINHA"_s);  // kept for a retry
        QCOMPARE(conta(u"SELECT COUNT(*) FROM RECITINE"_s), 0);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM RECLINHA WHERE L_DES LIKE 'MINHA%'"_s), 0);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM RECLINHA"_s), caso == u"duplicada" ? 1 : 0);
        // In the case "meio" the table itself is gone and cannot be counted. In "excluida" the one
        // row comes from the inclusion that prepared the test, and deleting the line does not
        // remove it.
        if (caso != u"meio") QCOMPARE(conta(u"SELECT COUNT(*) FROM RECPARAM"_s), caso == u"excluida" ? 1 : 0);
    }

    // The service type is preset on opening and again after every clearing.
    void tipo_preposto_depois_de_limpar()
    {
        QDialog* f = abre();
        auto* tipo = campo<QComboBox>(f, u"tipo"_s);
        QCOMPARE(tipo->currentText(), u"Servico Ordinario SA"_s);
        digita(edit(f, u"codi"_s), u"4"_s);
        // Another type is chosen first, so that the preset seen after Limpar is really set again
        // and not just left over from the opening.
        tipo->setCurrentText(u"Servico Municipal"_s);
        clica(u"Limpar"_s);
        QCOMPARE(tipo->currentText(), u"Servico Ordinario SA"_s);
        // And it is what an inclusion stores when left alone.
        digita(edit(f, u"codi"_s), u"4"_s);
        digita(edit(f, u"cpi"_s), u"1"_s);
        clica(u"Incluir"_s);
        QCOMPARE(tipo->currentText(), u"Servico Ordinario SA"_s);
        QCOMPARE(db::valor_unico(u"SELECT L_TIP FROM RECLINHA WHERE L_COD='004'"_s).toString().trimmed(),
                 u"Servico Ordinario SA"_s);
    }

    // An authority that the list no longer offers (a municipality removed) is shown and kept.
    void orgao_fora_da_lista_fica_gravado()
    {
        auto l = exemplo(u"005"_s, u"SEM MUNICÍPIO"_s);
        // SP-35503 matches neither municipality of prepara. With no name to add, the list shows
        // the bare code.
        l.colunas[u"L_ORG"_s] = u"SP-35503"_s;
        linhas::inclui(l);
        QDialog* f = abre();
        digita(edit(f, u"codi"_s), u"5"_s);
        auto* orga = campo<QComboBox>(f, u"orga"_s);
        QCOMPARE(orga->currentText(), u"SP-35503"_s);
        // Coming back to the form rebuilds the list and keeps showing it.
        QWidget outra;
        mostra(&outra);
        mostra(f);
        QCOMPARE(orga->currentText(), u"SP-35503"_s);
        // Only the description is edited, so the authority has to pass through the form and be
        // stored again with its code intact.
        redigita(edit(f, u"desc"_s), u"OUTRA"_s);
        clica(u"Alterar"_s);
        QCOMPARE(db::valor_unico(u"SELECT L_ORG FROM RECLINHA WHERE L_COD='005'"_s).toString().trimmed(), u"SP-35503"_s);
        QCOMPARE(db::valor_unico(u"SELECT L_DES FROM RECLINHA WHERE L_COD='005'"_s).toString().trimmed(), u"OUTRA"_s);
    }

    void itinerario_longo_demais()
    {
        QDialog* f = abre();
        digita(edit(f, u"codi"_s), u"9"_s);
        digita(edit(f, u"cpi"_s), u"1"_s);
        const int largura = linhas::largura_itinerario();
        QVERIFY(largura > 0);
        campo<QPlainTextEdit>(f, u"volta"_s)->setPlainText(u"CENTRO\n"_s + QString(largura + 1, u'X'));
        clica(u"Incluir"_s);
        QCOMPARE(mensagens().texts(),
                 QStringList{u"Atenção !  A linha 2 do itinerário de volta tem mais de %1 caracteres"_s.arg(largura)});
        QCOMPARE(conta(u"SELECT COUNT(*) FROM RECLINHA"_s), 0);
        QCOMPARE(QApplication::focusWidget(), f->findChild<QWidget*>(u"volta"_s));
    }

    // The demo lines refer only to accounts, points and authorities that the demo data has.
    void linhas_de_demonstracao()
    {
        // Replaces the data from prepara with the demo model, so the references below are checked
        // against the demo's own accounts, points and municipalities.
        recomeca_de(modelo_demo(u"1234"_s));
        QVERIFY(conta(u"SELECT COUNT(*) FROM RECLINHA WHERE L_EMP='001'"_s) >= 10);
        QVERIFY(conta(u"SELECT COUNT(*) FROM RECLINHA WHERE L_EMP='002'"_s) >= 2);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM RECPARAM"_s), 1);
        // Has to be read after the switch to the demo data, since the list includes the
        // municipalities stored at that moment.
        const QStringList orgaos = linhas::orgaos_concessores();
        // No company filter here: lines of both companies are checked, and the account is looked
        // up in the line's own company.
        db::Query q(u"SELECT L_EMP, L_COD FROM RECLINHA"_s);
        q.exec();
        while (q.next()) {
            const auto l = linhas::le(q.text(u"L_EMP"_s), q.text(u"L_COD"_s));
            QVERIFY(l);
            QVERIFY2(linhas::conta_existe(l->empresa, l->colunas.value(u"L_OFI"_s).toString()), qPrintable(l->codigo));
            QVERIFY(linhas::ponto_existe(l->colunas.value(u"L_CPI"_s).toString()));
            QVERIFY(linhas::indice_do_orgao(orgaos, l->colunas.value(u"L_ORG"_s).toString()) >= 0);
            // A line needs at least a start and an end, and the return must have as many stops as
            // the outbound.
            QVERIFY(l->ida.size() >= 2 && l->volta.size() == l->ida.size());
        }
    }
};

BIL_DB_TEST_MAIN(TstCadLinhas)
#include "tst_cad_linhas.moc"
