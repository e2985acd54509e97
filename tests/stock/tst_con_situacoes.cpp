// The situation and permanence look-ups over a small ledger: the books listed for a holder kind
// and holder with their figures, the days held with the days filter, the never-transferred book,
// and the detail grid of a book found by its series, holder and numbers.
#include "support/test_database.h"
#include "shell/inicio.h"
#include "stock/u_con_situacoes.h"
#include "stock/u_con_tempo.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/teste_banco.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Company code written into the books, trip map rows, employees and line, so they all belong to
// the same company.
const QString empresa = u"001"_s;
// Taken from the clock because the days held are counted up to the current date: a book moved at
// hoje minus 10 shows 10 days whenever the test runs.
const QDate hoje = QDate::currentDate();

// Columns of con_situacoes and con_tempo.
enum { PORTADOR, DESDE, INICIANTE, ENCERRANTE, QUANT, VENDIDO, CANCELADO, SALDO, PERCENTUAL };
// These positions differ from the first grid's, where column 0 is the holder and the date comes
// second, so the two sets of names must not be mixed.
enum { T_CODIGO, T_NOME, T_INICIANTE, T_ENCERRANTE, T_QUANT, T_VENDIDO, T_DESDE, T_DIAS };
// Columns of the detail grid.
enum { D_DATA, D_LINHA, D_DESCRICAO, D_HORA, D_SENT, D_INICIANTE, D_ENCERRANTE, D_QUANT };

// A book moved `dias_atras` days ago (never moved when negative) with `vendidos` then
// `cancelados` marked at its start.
void talao(const QString& serie, int primeiro, int quantidade, const QString& sit, const QString& fun, int dias_atras,
           int vendidos = 0, int cancelados = 0)
{
    // One letter per ticket: 50 tickets with 20 sold and 3 cancelled give 20 V, 3 C and 27 E.
    // leftJustified pads but does not cut, so vendidos plus cancelados must not exceed quantidade,
    // or the text would outgrow the book.
    const QString pas = (QString(vendidos, u'V') + QString(cancelados, u'C')).leftJustified(quantidade, u'E');
    // The last number is inclusive: a book of 50 starting at 51 ends at 100.
    QVariantMap livro{{u"B_EMP"_s, empresa}, {u"B_DOC"_s, u"1/26"_s}, {u"B_SER"_s, serie}, {u"B_INI"_s, primeiro},
                      {u"B_FIN"_s, primeiro + quantidade - 1}, {u"B_QTD"_s, quantidade},
                      {u"B_DAT"_s, QDate(2026, 1, 5)}, {u"B_SIT"_s, sit}, {u"B_FUN"_s, fun}, {u"B_PAS"_s, pas}};
    // Without a move the column is left out of the insert altogether, which is how the
    // never-transferred book is made.
    if (dias_atras >= 0) livro.insert(u"B_MOV"_s, QDateTime(hoje.addDays(-dias_atras), QTime(9, 30)));
    fixture::insere(u"BILBILHE"_s, livro);
}

// Stores one range of tickets on a trip map, from ini to enc inclusive, under holder kind loc and
// code fun. Line, time and direction are the same for every row, so rows differ only in the
// series, holder, date and numbers that the detail grid is tested on.
void faixa(const QString& serie, const QString& loc, const QString& fun, const QDate& dia, int ini, int enc)
{
    fixture::insere(u"BILMAPAT"_s, {{u"T_EMP"_s, empresa}, {u"T_DAT"_s, dia}, {u"T_HOR"_s, u"08:00"_s},
                                    {u"T_LIN"_s, u"001"_s}, {u"T_SEN"_s, u"I"_s}, {u"T_SEC"_s, u"01"_s},
                                    {u"T_TIP"_s, u"E"_s}, {u"T_SER"_s, serie}, {u"T_INI"_s, ini}, {u"T_ENC"_s, enc},
                                    {u"T_DAT2"_s, dia}, {u"T_LOC"_s, loc}, {u"T_FUN"_s, fun}});
}

// Chooses an entry as a user would. Qt emits activated only for user interaction, so
// setCurrentIndex alone would not run a slot connected to that signal; it is emitted by hand after
// the index is in place.
void escolhe(QComboBox* combo, int indice)
{
    combo->setCurrentIndex(indice);
    emit combo->activated(indice);
}

// Positions in the sit combo box, not stored values: the ledger keeps the holder kind as a letter,
// such as F for FUNCIONARIO and E for ESTOQUE.
enum Situacao { BILHETERIA = 0, AGENCIA = 1, FUNCIONARIO = 2, ESTOQUE = 3 };
}  // namespace

// Tests both look-ups against the ledger laid down in prepara. Expected lists are written in grid
// order, and some tests pick a book by its row, so adding a book or changing a move date there can
// shift results in several tests.
class TstConSituacoes : public TesteBanco {
    Q_OBJECT

protected:
    // Each row is either expected in a result or is a near miss that differs from an expected one
    // in a single respect, such as series, holder code or holder kind. Keep those differences when
    // changing the data, or a dropped condition could go unnoticed.
    void prepara() override
    {
        fixture::insere(u"BILTALAO"_s, {{u"T_COD"_s, u"01"_s}, {u"T_DES"_s, u"PASSAGEM"_s}, {u"T_QTD"_s, 50}});
        fixture::insere(u"BILTALAO"_s, {{u"T_COD"_s, u"02"_s}, {u"T_DES"_s, u"BAGAGEM"_s}, {u"T_QTD"_s, 25}});
        // Ticket offices and agencies share this table and are told apart by A_TIP alone, so a
        // look-up by code must also check the type.
        fixture::insere(u"BILAGENT"_s, {{u"A_COD"_s, u"000010"_s}, {u"A_DES"_s, u"BILHETERIA CENTRO"_s}, {u"A_TIP"_s, u"B"_s}});
        fixture::insere(u"BILAGENT"_s, {{u"A_COD"_s, u"000020"_s}, {u"A_DES"_s, u"AGÊNCIA NORTE"_s}, {u"A_TIP"_s, u"A"_s}});
        fixture::insere(u"FREFUNCI"_s, {{u"F_COD"_s, u"000123"_s}, {u"F_NOM"_s, u"JOÃO MOTORISTA"_s}, {u"F_EMP"_s, empresa}});
        fixture::insere(u"FREFUNCI"_s, {{u"F_COD"_s, u"000124"_s}, {u"F_NOM"_s, u"PEDRO COBRADOR"_s}, {u"F_EMP"_s, empresa}});
        fixture::insere(u"RECLINHA"_s, {{u"L_EMP"_s, empresa}, {u"L_COD"_s, u"001"_s}, {u"L_DES"_s, u"SÃO PAULO - SANTOS"_s}});

        // Book 1 to 50: 20 sold and 3 cancelled leave 27, and 23 of 50 used gives the 46.0 percent
        // expected later.
        talao(u"01"_s, 1, 50, u"F"_s, u"000123"_s, 10, 20, 3);
        talao(u"01"_s, 51, 50, u"F"_s, u"000124"_s, 2);
        talao(u"01"_s, 101, 50, u"B"_s, u"000010"_s, 5, 5);
        // In stock with no holder code and no move date.
        talao(u"01"_s, 151, 50, u"E"_s, {}, -1);
        // Entered when the series had 25 tickets per book: counted over its own 25.
        talao(u"01"_s, 201, 25, u"F"_s, u"000123"_s, 30, 25);
        // Same numbers in another series.
        talao(u"02"_s, 1, 25, u"F"_s, u"000123"_s, 1, 10);

        // With the next row this covers tickets 1 to 20, matching the 20 sold marks of book 1, in
        // ranges of 12 and 8.
        faixa(u"01"_s, u"F"_s, u"000123"_s, QDate(2026, 12, 1), 1, 12);
        faixa(u"01"_s, u"F"_s, u"000123"_s, QDate(2026, 12, 2), 13, 20);
        faixa(u"02"_s, u"F"_s, u"000123"_s, QDate(2026, 11, 30), 1, 10);  // another series
        // Numbers 21 to 23 lie inside book 1 but belong to 000124, whose own book starts at 51, so
        // they must show under neither book.
        faixa(u"01"_s, u"F"_s, u"000124"_s, QDate(2026, 11, 29), 21, 23);  // another holder
        faixa(u"01"_s, u"B"_s, u"000010"_s, QDate(2026, 12, 3), 101, 105);
        faixa(u"01"_s, u"F"_s, u"000010"_s, QDate(2026, 12, 3), 106, 110);  // an employee of the same code
    }

private slots:
    void initTestCase() { registra_formularios(); }

    // The holder look-ups of the kind hand the chosen code back to the form that opened them.
    void portador_pela_consulta()
    {
        Tcon_situacoes con;
        driver::mostra(&con);
        escolhe(driver::campo<QComboBox>(&con, u"sit"_s), AGENCIA);
        QCOMPARE(driver::campo<QWidget>(&con, u"c3"_s)->toolTip(), u"Consulta Agências"_s);
        // The handler is set before the click, since the click is what opens the look-up.
        driver::quando_abrir(u"con_agentes"_s, [](QDialog* d) {
            auto* consulta = static_cast<TFormConsulta*>(d);
            // The ticket office 000010 is in the same table and must not be offered when the kind
            // is agency.
            QCOMPARE(driver::coluna(consulta->consulta()), QStringList{u"000020"_s});
            driver::duplo_clique(consulta->consulta(), u"000020"_s);
        });
        driver::campo<QAbstractButton>(&con, u"c3"_s)->click();
        QCOMPARE(driver::campo<QLabel>(&con, u"c4"_s)->text(), u"AGÊNCIA NORTE"_s);

    }

    void taloes_e_figuras()
    {
        Tcon_situacoes con;
        driver::mostra(&con);
        QCOMPARE(driver::campo<QComboBox>(&con, u"sit"_s)->currentIndex(), -1);
        // The grid may have no model until a kind is chosen; that counts as no rows.
        QCOMPARE(con.consulta()->model() ? con.consulta()->model()->rowCount() : 0, 0);

        escolhe(driver::campo<QComboBox>(&con, u"sit"_s), FUNCIONARIO);
        QCOMPARE(driver::campo<QLabel>(&con, u"c1"_s)->text(), u"Funcionário:"_s);
        QVERIFY(driver::campo(&con, u"c2"_s)->isVisible());
        // By holder, then by the date of the last move.
        QCOMPARE(driver::coluna(con.consulta(), INICIANTE), (QStringList{u"201"_s, u"1"_s, u"51"_s}));
        QCOMPARE(driver::coluna(con.consulta(), QUANT), (QStringList{u"25"_s, u"50"_s, u"50"_s}));
        // A zero figure is shown as a single space, not as 0.
        QCOMPARE(driver::coluna(con.consulta(), VENDIDO), (QStringList{u"25"_s, u"20"_s, u" "_s}));
        QCOMPARE(driver::coluna(con.consulta(), CANCELADO), (QStringList{u" "_s, u"3"_s, u" "_s}));
        QCOMPARE(driver::coluna(con.consulta(), SALDO), (QStringList{u" "_s, u"27"_s, u"50"_s}));
        // Cancelled tickets count as used: (20 + 3) / 50 is 46.0, and 25 / 25 is 100.0.
        QCOMPARE(driver::coluna(con.consulta(), PERCENTUAL), (QStringList{u"100.0"_s, u"46.0"_s, u" "_s}));

        // The same field takes the code for every holder kind, so this pointer is used again after
        // the kind changes.
        auto* c2 = driver::campo<QLineEdit>(&con, u"c2"_s);
        driver::digita(c2, u"000124"_s);
        QCOMPARE(driver::campo<QLabel>(&con, u"c4"_s)->text(), u"PEDRO COBRADOR"_s);
        QCOMPARE(driver::coluna(con.consulta(), INICIANTE), QStringList{u"51"_s});
        // An unknown code is refused and cleared, which lifts the holder filter: all three
        // employee books come back.
        driver::redigita(c2, u"999999"_s);
        QCOMPARE(mensagens().last(), u"Funcionário não encontrado !"_s);
        QCOMPARE(c2->text().trimmed(), QString());
        QCOMPARE(driver::coluna(con.consulta(), INICIANTE).size(), 3);

        // An agency's code is not a ticket office's.
        escolhe(driver::campo<QComboBox>(&con, u"sit"_s), BILHETERIA);
        QCOMPARE(driver::campo<QLabel>(&con, u"c1"_s)->text(), u"Bilheteria:"_s);
        driver::digita(c2, u"000020"_s);
        QCOMPARE(mensagens().last(), u"Registro não encontrado !"_s);
        QCOMPARE(driver::coluna(con.consulta(), INICIANTE), QStringList{u"101"_s});

        // In stock: no holder code, every book of the series in stock.
        escolhe(driver::campo<QComboBox>(&con, u"sit"_s), ESTOQUE);
        QVERIFY(!driver::campo(&con, u"c2"_s)->isVisible());
        QCOMPARE(driver::coluna(con.consulta(), INICIANTE), QStringList{u"151"_s});
        QCOMPARE(driver::coluna(con.consulta(), SALDO), QStringList{u"50"_s});

        // The only book of the second series is held by an employee, so its stock is empty.
        escolhe(driver::campo<QComboBox>(&con, u"ser"_s), 1);
        QCOMPARE(driver::coluna(con.consulta(), INICIANTE), QStringList{});
    }

    // The detail of a book: its series, its holder kind and code, inside its numbers.
    void passagens_vendidas()
    {
        Tcon_situacoes con;
        driver::mostra(&con);
        QVERIFY(!con.detalhe()->isVisible());
        driver::campo<QCheckBox>(&con, u"detalhes"_s)->click();
        QVERIFY(con.detalhe()->isVisible());

        escolhe(driver::campo<QComboBox>(&con, u"sit"_s), FUNCIONARIO);
        // Row 1 relies on the order 201, 1, 51 checked in taloes_e_figuras.
        con.consulta()->setCurrentIndex(con.consulta()->model()->index(1, 0));  // book 1 of 000123
        // Called directly because setting the current index moves the row without producing a
        // click.
        con.con1Click();
        QCOMPARE(driver::coluna(con.detalhe(), D_INICIANTE), (QStringList{u"1"_s, u"13"_s}));
        QCOMPARE(driver::coluna(con.detalhe(), D_QUANT), (QStringList{u"12"_s, u"8"_s}));
        QCOMPARE(driver::coluna(con.detalhe(), D_DESCRICAO).value(0), u"SÃO PAULO - SANTOS"_s);

        con.consulta()->setCurrentIndex(con.consulta()->model()->index(2, 0));  // book 51 of 000124
        con.con1Click();
        // The earlier book's ranges must be gone as well: the grid is emptied when the new book
        // has none.
        QCOMPARE(driver::coluna(con.detalhe(), D_INICIANTE), QStringList{});

        escolhe(driver::campo<QComboBox>(&con, u"sit"_s), BILHETERIA);
        con.consulta()->setCurrentIndex(con.consulta()->model()->index(0, 0));
        con.con1Click();
        // Range 106 to 110 also lies inside this book and has the same code, but its holder kind
        // is F, so only 101 to 105 is listed.
        QCOMPARE(driver::coluna(con.detalhe(), D_INICIANTE), QStringList{u"101"_s});
        QCOMPARE(driver::coluna(con.detalhe(), D_QUANT), QStringList{u"5"_s});

        driver::campo<QCheckBox>(&con, u"detalhes"_s)->click();
        QVERIFY(!con.detalhe()->isVisible());
    }

    void permanencia()
    {
        Tcon_tempo con;
        driver::mostra(&con);
        escolhe(driver::campo<QComboBox>(&con, u"sit"_s), FUNCIONARIO);
        // Oldest move first within each holder: 000123 has 30 then 10 days, and 000124 follows
        // with 2.
        QCOMPARE(driver::coluna(con.consulta(), T_INICIANTE), (QStringList{u"201"_s, u"1"_s, u"51"_s}));
        QCOMPARE(driver::coluna(con.consulta(), T_NOME),
                 (QStringList{u"JOÃO MOTORISTA"_s, u"JOÃO MOTORISTA"_s, u"PEDRO COBRADOR"_s}));
        QCOMPARE(driver::coluna(con.consulta(), T_VENDIDO), (QStringList{u"25"_s, u"20"_s, u" "_s}));
        QCOMPARE(driver::coluna(con.consulta(), T_DIAS), (QStringList{u"30"_s, u"10"_s, u"2"_s}));
        // Checks the 30-day row only; the font of the rows with 10 and 2 days is not tested.
        QVERIFY(con.consulta()->model()->index(0, T_DIAS).data(Qt::FontRole).value<QFont>().bold());

        // At least that many whole days: the book held exactly 10 stays.
        auto* dias = driver::campo<QLineEdit>(&con, u"dias"_s);
        driver::digita(dias, u"10"_s);
        QCOMPARE(driver::coluna(con.consulta(), T_DIAS), (QStringList{u"30"_s, u"10"_s}));
        driver::redigita(dias, u"11"_s);
        // One day more than 10 drops the 10-day book and leaves the 30-day one.
        QCOMPARE(driver::coluna(con.consulta(), T_DIAS), QStringList{u"30"_s});

        escolhe(driver::campo<QComboBox>(&con, u"sit"_s), BILHETERIA);
        // The filter of 11 days outlives the change of kind, and the ticket office's book has been
        // held for only 5.
        QCOMPARE(driver::coluna(con.consulta(), T_NOME), QStringList{});
        // Zero means no filter, so the 5-day book appears.
        driver::redigita(dias, u"0"_s);
        QCOMPARE(driver::coluna(con.consulta(), T_NOME), QStringList{u"BILHETERIA CENTRO"_s});

        // Never transferred: no days, and left out by any days filter.
        escolhe(driver::campo<QComboBox>(&con, u"sit"_s), ESTOQUE);
        // The filter is still 0 here, so the row is listed; its days cell is an empty string,
        // unlike the single space used for zero figures.
        QCOMPARE(driver::coluna(con.consulta(), T_DIAS), QStringList{QString()});
        driver::redigita(dias, u"1"_s);
        QCOMPARE(driver::coluna(con.consulta(), T_DIAS), QStringList{});
    }
};

// Supplies main with a QApplication, which the widgets need. The moc include must follow, as the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstConSituacoes)
#include "tst_con_situacoes.moc"
