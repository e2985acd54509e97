// The timetable look-up: a date's departures filtered by kind, line and direction.
#include "common/fields/tdataedit.h"
#include "common/forms/form_consulta.h"
#include "trips/horarios.h"
#include "trips/u_con_horarios.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {
// Drives the timetable look-up through its real widgets against a small set of departures on one
// Monday and compares whole grid columns with the expected lists. The seed goes in through
// partida; the single test then changes one filter at a time on the same form. Each step starts
// from the filters the previous one left, so moving or removing a step changes what the later ones
// should list.
const QDate segunda(2026, 12, 14);

void partida(const QString& empresa, const QString& tipo, const QString& linha, const QString& sentido,
             const QString& hora, const QString& carro, const QString& motorista)
{
    horarios::inclui({{empresa, segunda, tipo, linha, sentido, hora}, carro, motorista, 1, {}});
}
}  // namespace

class TstConHorarios : public TesteBanco {
    Q_OBJECT

    void prepara() override
    {
        fixture::linha(u"001"_s, u"001"_s, u"BELO HORIZONTE - OURO PRETO"_s);
        fixture::linha(u"001"_s, u"002"_s, u"BELO HORIZONTE - ITABIRITO"_s);
        fixture::insere(u"FREFUNCI"_s, {{u"F_COD"_s, u"000101"_s}, {u"F_NOM"_s, u"ANTÔNIO MARCOS DA SILVA"_s}, {u"F_EMP"_s, u"001"_s}});
        partida(u"001"_s, horarios::normal, u"001"_s, horarios::ida, u"05:30"_s, u"103"_s, u"000101"_s);
        // Driver 000110 gets no FREFUNCI row, unlike 000101, so the 07:35 departure must still be
        // listed with an empty name. That is the QString() in the middle of the expected names.
        partida(u"001"_s, horarios::normal, u"001"_s, horarios::volta, u"07:35"_s, u"101"_s, u"000110"_s);
        partida(u"001"_s, horarios::normal, u"002"_s, horarios::ida, u"06:00"_s, u"102"_s, u"000101"_s);
        partida(u"001"_s, horarios::extra, u"001"_s, horarios::ida, u"18:45"_s, u"104"_s, u"000101"_s);
        // A departure of company 002 on the same date. Its 05:50 is missing from the expected
        // lists, so a query that forgot the company would show up at once.
        partida(u"002"_s, horarios::normal, u"013"_s, horarios::ida, u"05:50"_s, u"201"_s, u"000201"_s);
    }

private slots:
    void filtra_por_linha_sentido_e_tipo()
    {
        Tcon_horarios f;
        mostra(&f);
        auto* grade = f.consulta();
        // An empty date lists nothing.
        QCOMPARE(grade->model()->rowCount(), 0);
        QCOMPARE(QApplication::focusWidget(), campo(&f, u"dat"_s));

        digita(campo(&f, u"dat"_s), u"14122026"_s);
        QCOMPARE(campo<QLabel>(&f, u"des_dat"_s)->text(), u"Dia Útil"_s);
        QCOMPARE(coluna(grade, 3), (QStringList{u"05:30"_s, u"07:35"_s, u"06:00"_s}));
        QCOMPARE(coluna(grade, 6), (QStringList{u"ANTÔNIO MARCOS DA SILVA"_s, QString(), u"ANTÔNIO MARCOS DA SILVA"_s}));

        digita(campo(&f, u"lin"_s), u"1"_s);
        QCOMPARE(campo<QLabel>(&f, u"des_lin"_s)->text(), u"BELO HORIZONTE - OURO PRETO"_s);
        QCOMPARE(coluna(grade, 3), (QStringList{u"05:30"_s, u"07:35"_s}));

        auto* sen = campo<QComboBox>(&f, u"sen"_s);
        QCOMPARE(sen->itemText(0), u"<ambos>"_s);
        sen->setFocus();
        // Two steps down lead from "<ambos>" to the return direction. The entry between them is
        // passed without a check.
        QTest::keyClick(sen, Qt::Key_Down);
        QTest::keyClick(sen, Qt::Key_Down);
        QCOMPARE(coluna(grade, 2), QStringList{u"V"_s});
        QCOMPARE(coluna(grade, 3), QStringList{u"07:35"_s});

        QTest::keyClick(sen, Qt::Key_Up);
        QTest::keyClick(sen, Qt::Key_Up);
        QCOMPARE(coluna(grade, 3), (QStringList{u"05:30"_s, u"07:35"_s}));
        campo<QRadioButton>(&f, u"tipo2"_s)->click();
        QCOMPARE(coluna(grade, 3), QStringList{u"18:45"_s});
        QCOMPARE(coluna(grade, 0), QStringList{horarios::extra});

        // The vehicle's title orders by vehicle, then time, across lines.
        campo<QRadioButton>(&f, u"tipo1"_s)->click();
        redigita(campo(&f, u"lin"_s), QString());
        QCOMPARE(coluna(grade, 3), (QStringList{u"05:30"_s, u"07:35"_s, u"06:00"_s}));
        f.ordena(4);
        // These vehicles leave at 07:35, 06:00 and 05:30, the reverse of time order, so sorting by
        // time could not give this list.
        QCOMPARE(coluna(grade, 4), (QStringList{u"101"_s, u"102"_s, u"103"_s}));

        // Emptying the date empties the grid.
        redigita(campo(&f, u"dat"_s), QString());
        QVERIFY(campo<TDataEdit>(&f, u"dat"_s)->vazio());
        QCOMPARE(grade->model()->rowCount(), 0);
        QVERIFY(campo<QLabel>(&f, u"des_dat"_s)->text().isEmpty());
    }
};

BIL_DB_TEST_MAIN(TstConHorarios)
#include "tst_con_horarios.moc"
