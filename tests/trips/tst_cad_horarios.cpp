// The timetable registry as a user types it: the direction check, departures typed one after the
// other, a departure picked in the grid, a change that keeps what the form does not show, the
// look-ups' hand-back, and the transfer of a day's timetable.
#include "common/db/query.h"
#include "common/fields/tdataedit.h"
#include "common/fields/thoraedit.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/form_consulta.h"
#include "common/forms/formularios.h"
#include "common/session.h"
#include "registry/formularios_cadastro.h"
#include "trips/formularios_viagens.h"
#include "trips/horarios.h"
#include "trips/u_cad_horarios.h"
#include "trips/u_dig_horarios.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {
// Real weekdays: the 12th is a Saturday, the 14th a Monday and the 15th a Tuesday. The transfer
// tests depend on this to get days of the same kind and of different kinds.
const QDate sabado(2026, 12, 12);
const QDate segunda(2026, 12, 14);
const QDate terca(2026, 12, 15);

// Stores a departure of company 001 through horarios::inclui, without the form. The last, empty
// value is the remark.
void partida(const QDate& data, const QString& tipo, const QString& linha, const QString& sentido, const QString& hora,
             const QString& carro, const QString& motorista, int servico)
{
    horarios::inclui({{u"001"_s, data, tipo, linha, sentido, hora}, carro, motorista, servico, {}});
}

// A column of the departure with this key, as stored (text trimmed).
QString guardado(const QString& nome, const QString& hora, const QString& tipo = horarios::normal,
               const QDate& data = segunda)
{
    // The column name goes in through arg because SQL cannot bind an identifier; the key values
    // are bound. Company, line and outward direction are fixed. A departure that does not exist
    // gives an empty text, the same as an empty column, so a test for absence should ask for a
    // column known to be filled, as the deletion test does with H_SE1.
    return db::valor_unico(u"SELECT %1 FROM BILHORAR WHERE H_EMP='001' AND H_DAT=? AND H_TIP=? AND H_LIN='001' "
                           "AND H_SEN='I' AND H_HOR=?"_s.arg(nome),
                           {data, tipo, hora})
        .toString()
        .trimmed();
}

// Counts the company's departures of the day whatever their line, direction or type, unlike the
// grid, which shows one combination of these.
int partidas(const QDate& data)
{
    return db::valor_unico(u"SELECT COUNT(*) FROM BILHORAR WHERE H_EMP='001' AND H_DAT=?"_s, {data}).toInt();
}

// The three states the tests look for are: none enabled while there is no time, Incluir alone for
// a key not yet stored, and Excluir with Alterar for a stored one.
bool botoes(Tcad_horarios& f, bool incluir, bool excluir, bool alterar)
{
    return f.Incluir()->isEnabled() == incluir && f.Excluir()->isEnabled() == excluir
           && f.Alterar()->isEnabled() == alterar;
}
}  // namespace

// Tests drive the real forms against the database and check both what the screen shows and what
// BILHORAR holds. They change and delete the departures set up in prepara, yet count on the full
// set: one test deletes 07:30 and a later one expects five departures on the Monday again.
class TstCadHorarios : public TesteBanco {
    Q_OBJECT

    void prepara() override
    {
        fixture::linha(u"001"_s, u"001"_s, u"BELO HORIZONTE - OURO PRETO"_s);
        fixture::linha(u"001"_s, u"002"_s, u"BELO HORIZONTE - ITABIRITO"_s);
        fixture::linha(u"002"_s, u"013"_s, u"BETIM - SETE LAGOAS"_s);
        fixture::insere(u"FOLFUNCA"_s, {{u"F_EM"_s, u"001"_s}, {u"F_CO"_s, u"001"_s}, {u"F_DE"_s, u"MOTORISTA"_s}, {u"F_GR"_s, 2}});
        for (const auto& [codigo, nome, empresa] :
             {std::tuple{u"000101"_s, u"ANTÔNIO MARCOS DA SILVA"_s, u"001"_s}, {u"000110"_s, u"GERALDO MAGELA COSTA"_s, u"001"_s},
              {u"000201"_s, u"MARCOS VINÍCIUS ALMEIDA"_s, u"002"_s}})
            fixture::insere(u"FREFUNCI"_s, {{u"F_COD"_s, codigo}, {u"F_NOM"_s, nome}, {u"F_EMP"_s, empresa}, {u"F_FUN"_s, u"001"_s}});
        for (const auto& [empresa, carro, placa] : {std::tuple{u"001"_s, u"101"_s, u"HBR1B07"_s},
                                                     {u"001"_s, u"103"_s, u"PUM1D21"_s}, {u"002"_s, u"201"_s, u"GXK2B07"_s}})
            fixture::insere(u"MANCARRO"_s, {{u"C_EMP"_s, empresa}, {u"C_COD"_s, carro}, {u"C_PLA"_s, placa}, {u"C_CON"_s, u"A"_s}});
        // Stored out of time order on purpose of the grid checks: 05:30, 07:30, 09:30 can then
        // only come from sorting. Of the five, four are normal and one is extra, and three of the
        // normal ones are outward.
        partida(segunda, horarios::normal, u"001"_s, horarios::ida, u"07:30"_s, u"103"_s, u"000110"_s, 103);
        partida(segunda, horarios::normal, u"001"_s, horarios::ida, u"05:30"_s, u"103"_s, u"000101"_s, 101);
        partida(segunda, horarios::normal, u"001"_s, horarios::ida, u"09:30"_s, u"101"_s, u"000101"_s, 105);
        partida(segunda, horarios::normal, u"001"_s, horarios::volta, u"07:35"_s, u"103"_s, u"000101"_s, 102);
        partida(segunda, horarios::extra, u"001"_s, horarios::ida, u"18:45"_s, u"101"_s, u"000110"_s, 9001);
    }

    // Date, line and direction typed; the grid lists the normal outward departures of line 001.
    void abre_linha(Tcad_horarios& f, const QString& data = u"14122026"_s)
    {
        mostra(&f);
        digita(campo(&f, u"dat"_s), data);
        digita(campo(&f, u"lin"_s), u"1"_s);
        digita(campo(&f, u"sen"_s), u"1"_s);
    }

private slots:
    void initTestCase()
    {
        // The look-ups and the transfer dialog are opened by name, so both groups of forms have to
        // be registered before a test presses their buttons.
        registra_formularios_cadastro();
        registra_formularios_viagens();
    }

    void sentido_invalido_volta_a_zero()
    {
        Tcad_horarios f;
        abre_linha(f);
        QCOMPARE(coluna_da_grade(f, 1), (QStringList{u"05:30"_s, u"07:30"_s, u"09:30"_s}));
        // 1 is outward and 2 is return, so 3 is the first number past the valid ones. Comparing
        // the complete list of messages also shows that the warning comes once.
        redigita(campo(&f, u"sen"_s), u"3"_s);
        QCOMPARE(mensagens().texts(), QStringList{u"Indique o sentido da viagem corretamente"_s});
        QCOMPARE(campo<TIntEdit>(&f, u"sen"_s)->Value(), 0);
        // QTRY_COMPARE runs the event loop while it waits, which allows for a focus change that
        // arrives after the typing call has returned.
        QTRY_COMPARE(QApplication::focusWidget(), campo(&f, u"sen"_s));
        QCOMPARE(coluna_da_grade(f, 1), QStringList());
        QVERIFY(botoes(f, false, false, false));
    }

    // Enter after the direction stops on the type's radio button: the time typed on from there
    // reaches the time field instead of being lost.
    void horario_digitado_depois_do_sentido()
    {
        Tcad_horarios f;
        abre_linha(f);
        QCOMPARE(QApplication::focusWidget(), campo(&f, u"tipo1"_s));
        // The focused widget is asked for again at every key: the first "0" lands on the radio
        // button and moves the focus, and the remaining digits must go to the time field. A result
        // of 07:30 proves that the first digit was carried over.
        for (char tecla : {'0', '7', '3', '0'}) QTest::keyClick(QApplication::focusWidget(), tecla);
        QCOMPARE(QApplication::focusWidget(), campo(&f, u"hor"_s));
        QCOMPARE(campo<QLineEdit>(&f, u"hor"_s)->text(), u"07:30"_s);
        QVERIFY(campo<QRadioButton>(&f, u"tipo1"_s)->isChecked());
    }

    void grade_segue_data_linha_sentido_e_tipo()
    {
        Tcad_horarios f;
        abre_linha(f);
        QCOMPARE(campo<QLabel>(&f, u"des_dat"_s)->text(), u"Dia Útil"_s);
        QCOMPARE(campo<QLabel>(&f, u"des_lin"_s)->text(), u"BELO HORIZONTE - OURO PRETO"_s);
        QCOMPARE(coluna_da_grade(f, 0), (QStringList{u"Normal"_s, u"Normal"_s, u"Normal"_s}));
        // In time order the drivers are 000101, 000110 and 000101, hence the first name appearing
        // twice around the second.
        QCOMPARE(coluna_da_grade(f, 4), (QStringList{u"ANTÔNIO MARCOS DA SILVA"_s, u"GERALDO MAGELA COSTA"_s,
                                                     u"ANTÔNIO MARCOS DA SILVA"_s}));
        campo<QRadioButton>(&f, u"tipo2"_s)->click();
        QCOMPARE(coluna_da_grade(f, 0), QStringList{u"Extra"_s});
        campo<QRadioButton>(&f, u"tipo1"_s)->click();
        redigita(campo(&f, u"sen"_s), u"2"_s);
        QCOMPARE(coluna_da_grade(f, 1), QStringList{u"07:35"_s});
        // A line of another company is not this company's.
        redigita(campo(&f, u"lin"_s), u"13"_s);
        QCOMPARE(mensagens().last(), u"Linha não encontrada"_s);
        QVERIFY(campo<TTextEdit>(&f, u"lin"_s)->vazio());
        QCOMPARE(coluna_da_grade(f, 1), QStringList());
    }

    // Each title orders the grid its own way; the service's title by number.
    void titulos_ordenam_data()
    {
        QTest::addColumn<int>("titulo");
        QTest::addColumn<QStringList>("horarios");
        // The first two titles give the same order, since the rows are all normal departures and
        // ties fall back to the time. For these the title's colour is what shows that the click
        // was taken.
        QTest::newRow("TIPO") << 0 << QStringList{u"05:30"_s, u"07:30"_s, u"09:30"_s};
        QTest::newRow("HORÁRIO") << 1 << QStringList{u"05:30"_s, u"07:30"_s, u"09:30"_s};
        // Vehicle 101 runs at 09:30 and vehicle 103 at 05:30 and 07:30, so 09:30 comes first and
        // the tie on 103 is settled by time.
        QTest::newRow("VEÍCULO") << 2 << QStringList{u"09:30"_s, u"05:30"_s, u"07:30"_s};
        QTest::newRow("MOTORISTA") << 3 << QStringList{u"05:30"_s, u"09:30"_s, u"07:30"_s};
        QTest::newRow("NOME") << 4 << QStringList{u"05:30"_s, u"09:30"_s, u"07:30"_s};
        // With 05:30 changed to service 200 the numbers are 103 at 07:30, 105 at 09:30 and 200 at
        // 05:30.
        QTest::newRow("Nº SERVIÇO") << 5 << QStringList{u"07:30"_s, u"09:30"_s, u"05:30"_s};
    }

    void titulos_ordenam()
    {
        QFETCH(int, titulo);
        QFETCH(QStringList, horarios);
        // A service number out of the times' order tells the last title apart.
        db::executa(u"UPDATE BILHORAR SET H_SE1=200 WHERE H_HOR='05:30'"_s);
        Tcad_horarios f;
        abre_linha(f);
        auto* grade = campo<QTableView>(&f, u"consulta"_s);
        QHeaderView* titulos = grade->horizontalHeader();
        // The click point is worked out from the section's current position, a few pixels inside
        // its left edge, so the test does not depend on column widths.
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                          QPoint(titulos->sectionViewportPosition(titulo) + 5, titulos->height() / 2));
        QCOMPARE(coluna_da_grade(f, 1), horarios);
        QCOMPARE(grade->model()->headerData(titulo, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
                 TFormConsulta::cor_titulo_ordenado);
    }

    void inclui_e_segue_na_mesma_linha()
    {
        Tcad_horarios f;
        abre_linha(f);
        digita(campo(&f, u"hor"_s), u"1130"_s);
        // No normal departure at 11:30 is stored for this date, line and direction, so the form
        // offers inclusion alone.
        QVERIFY(botoes(f, true, false, false));
        QCOMPARE(QApplication::focusWidget(), campo(&f, u"car"_s));
        digita(campo(&f, u"car"_s), u"101"_s);
        QCOMPARE(campo<QLabel>(&f, u"des_car"_s)->text(), u"HBR1B07"_s);
        digita(campo(&f, u"mot"_s), u"110"_s);
        QCOMPARE(campo<QLineEdit>(&f, u"mot"_s)->text(), u"000110"_s);
        QCOMPARE(campo<QLabel>(&f, u"des_mot"_s)->text(), u"GERALDO MAGELA COSTA"_s);
        digita(campo(&f, u"ser_uti"_s), u"123"_s);
        digita(campo(&f, u"obs"_s), u"VIA ITABIRITO"_s);
        // Enter on the remark lands on Incluir, which asks first.
        QCOMPARE(QApplication::focusWidget(), f.Incluir());
        // No answer is queued here, and the departure is stored all the same: an unqueued question
        // counts as confirmed.
        QTest::keyClick(f.Incluir(), Qt::Key_Return);
        QCOMPARE(mensagens().last(), u"Você Confirma a Inclusão ?"_s);

        // The form has a single service field, and on inclusion its number goes into the four
        // per-day columns. The four day flags, which the form does not show, are stored as "S".
        for (const char* s : {"H_SE1", "H_SE2", "H_SE3", "H_SE4"}) QCOMPARE(guardado(QString::fromLatin1(s), u"11:30"_s), u"123"_s);
        for (const char* s : {"H_UTI", "H_SAB", "H_DOM", "H_FER"}) QCOMPARE(guardado(QString::fromLatin1(s), u"11:30"_s), u"S"_s);
        QCOMPARE(guardado(u"H_CAR"_s, u"11:30"_s), u"101"_s);
        QCOMPARE(guardado(u"H_MOT"_s, u"11:30"_s), u"000110"_s);
        QCOMPARE(guardado(u"H_OBS"_s, u"11:30"_s), u"VIA ITABIRITO"_s);

        // Ready for the next departure of the same line and direction.
        QCOMPARE(campo<TDataEdit>(&f, u"dat"_s)->data(), segunda);
        QCOMPARE(campo<QLineEdit>(&f, u"lin"_s)->text(), u"001"_s);
        QCOMPARE(campo<QLabel>(&f, u"des_lin"_s)->text(), u"BELO HORIZONTE - OURO PRETO"_s);
        QCOMPARE(campo<TIntEdit>(&f, u"sen"_s)->Value(), 1);
        QVERIFY(campo<THoraEdit>(&f, u"hor"_s)->vazio());
        QVERIFY(campo<QLineEdit>(&f, u"car"_s)->text().isEmpty());
        QVERIFY(campo<QLabel>(&f, u"des_mot"_s)->text().isEmpty());
        QCOMPARE(campo<TIntEdit>(&f, u"ser_uti"_s)->Value(), 0);
        QVERIFY(botoes(f, false, false, false));
        QCOMPARE(QApplication::focusWidget(), campo(&f, u"hor"_s));
        QCOMPARE(coluna_da_grade(f, 1), (QStringList{u"05:30"_s, u"07:30"_s, u"09:30"_s, u"11:30"_s}));

        // The same time as an extra departure is another departure.
        campo<QRadioButton>(&f, u"tipo2"_s)->click();
        digita(campo(&f, u"hor"_s), u"1130"_s);
        QVERIFY(botoes(f, true, false, false));
        digita(campo(&f, u"ser_uti"_s), u"9002"_s);
        f.IncluirClick();
        QCOMPARE(guardado(u"H_SE4"_s, u"11:30"_s, horarios::extra), u"9002"_s);
        QCOMPARE(guardado(u"H_SE1"_s, u"11:30"_s), u"123"_s);

        // Limpar without a time starts over from the date.
        f.LimparClick();
        QVERIFY(campo<TDataEdit>(&f, u"dat"_s)->vazio());
        QVERIFY(campo<QLineEdit>(&f, u"lin"_s)->text().isEmpty());
        QCOMPARE(campo<TIntEdit>(&f, u"sen"_s)->Value(), 0);
        QVERIFY(campo<QLabel>(&f, u"des_dat"_s)->text().isEmpty());
        QCOMPARE(coluna_da_grade(f, 1), QStringList());
        QCOMPARE(QApplication::focusWidget(), campo(&f, u"dat"_s));
    }

    void duplo_clique_carrega_e_exclui()
    {
        Tcad_horarios f;
        abre_linha(f);
        // Rows count from zero and the grid is in time order, so row 1 is 07:30. Loading it has to
        // fill the codes, the descriptions beside them and the service, and switch the buttons to
        // a stored departure.
        duplo_clique(campo<QTableView>(&f, u"consulta"_s), 1);
        QCOMPARE(campo<QLineEdit>(&f, u"hor"_s)->text(), u"07:30"_s);
        QVERIFY(botoes(f, false, true, true));
        QCOMPARE(campo<QLineEdit>(&f, u"car"_s)->text(), u"103"_s);
        QCOMPARE(campo<QLabel>(&f, u"des_car"_s)->text(), u"PUM1D21"_s);
        QCOMPARE(campo<QLineEdit>(&f, u"mot"_s)->text(), u"000110"_s);
        QCOMPARE(campo<QLabel>(&f, u"des_mot"_s)->text(), u"GERALDO MAGELA COSTA"_s);
        QCOMPARE(campo<TIntEdit>(&f, u"ser_uti"_s)->Value(), 103);

        // The refusal serves one question. The first ExcluirClick is declined and leaves the row
        // in place; the second finds no queued answer, counts as confirmed and deletes it.
        mensagens().answer({false});
        f.ExcluirClick();
        QCOMPARE(mensagens().last(), u"Você Confirma a Exclusão ?"_s);
        QCOMPARE(guardado(u"H_SE1"_s, u"07:30"_s), u"103"_s);
        f.ExcluirClick();
        QCOMPARE(guardado(u"H_SE1"_s, u"07:30"_s), QString());
        QCOMPARE(coluna_da_grade(f, 1), (QStringList{u"05:30"_s, u"09:30"_s}));
        QCOMPARE(QApplication::focusWidget(), campo(&f, u"hor"_s));
    }

    // A departure keyed elsewhere (the import) keeps its day flags and its per-day services
    // through a change of the vehicle; a new service goes into the four numbers.
    void alterar_guarda_marcas_e_servicos()
    {
        // The flags and services are given values the form would not write itself, mixed and
        // unequal, so that any column overwritten by the change shows up. H_SE1 keeps 105, the
        // number the form displays.
        db::executa(u"UPDATE BILHORAR SET H_UTI='', H_SAB='N', H_DOM='', H_FER='S', H_SE2=12, H_SE3=13, H_SE4=14 "
                    "WHERE H_HOR='09:30'"_s);
        Tcad_horarios f;
        abre_linha(f);
        digita(campo(&f, u"hor"_s), u"0930"_s);
        QVERIFY(botoes(f, false, true, true));
        redigita(campo(&f, u"car"_s), u"103"_s);
        // Messages may already have been recorded, so the count before the change is compared
        // instead of expecting an empty list.
        const int antes = int(mensagens().entries.size());
        f.AlterarClick();
        QCOMPARE(int(mensagens().entries.size()), antes);  // no question
        // Reads the database at every call, so the same lambda serves after both changes.
        const auto valor = [](const char* s) { return guardado(QString::fromLatin1(s), u"09:30"_s); };
        QCOMPARE(valor("H_CAR"), u"103"_s);
        QCOMPARE((QStringList{valor("H_UTI"), valor("H_SAB"), valor("H_DOM"), valor("H_FER")}),
                 (QStringList{u""_s, u"N"_s, u""_s, u"S"_s}));
        // The service field still shows 105, equal to H_SE1, so it counts as unchanged and 12, 13
        // and 14 survive. Writing the displayed number into the four columns would lose them.
        QCOMPARE((QStringList{valor("H_SE1"), valor("H_SE2"), valor("H_SE3"), valor("H_SE4")}),
                 (QStringList{u"105"_s, u"12"_s, u"13"_s, u"14"_s}));

        // The change cleared the form, so the departure is called up again by its time. This time
        // the service differs from the stored 105, and 77 replaces the four numbers, while the
        // flags stay as they were.
        digita(campo(&f, u"hor"_s), u"0930"_s);
        redigita(campo(&f, u"ser_uti"_s), u"77"_s);
        f.AlterarClick();
        QCOMPARE((QStringList{valor("H_SE1"), valor("H_SE2"), valor("H_SE3"), valor("H_SE4")}),
                 (QStringList{u"77"_s, u"77"_s, u"77"_s, u"77"_s}));
        QCOMPARE(valor("H_SAB"), u"N"_s);
        QCOMPARE(valor("H_CAR"), u"103"_s);
    }

    void codigos_desconhecidos_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        // A code of another company and one that exists nowhere give the same message; the user is
        // not told that the code belongs to company 002.
        QTest::newRow("veículo de outra empresa") << u"car"_s << u"201"_s << u"Veículo não encontrado"_s;
        QTest::newRow("motorista de outra empresa") << u"mot"_s << u"201"_s << u"Funcionário não encontrado"_s;
        QTest::newRow("motorista inexistente") << u"mot"_s << u"999"_s << u"Funcionário não encontrado"_s;
    }

    void codigos_desconhecidos()
    {
        QFETCH(QString, nome);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        Tcad_horarios f;
        abre_linha(f);
        // 11:30 is a free time, so the codes are being typed for a new departure. A refused code
        // is wiped and the focus returns to its field.
        digita(campo(&f, u"hor"_s), u"1130"_s);
        digita(campo(&f, nome), digitado);
        QCOMPARE(mensagens().last(), mensagem);
        QVERIFY(campo<QLineEdit>(&f, nome)->text().isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), campo(&f, nome));
    }

    // Each look-up button hands the chosen code back to its own field, as if it had been typed.
    void consultas_devolvem_o_codigo_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("dica");
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("linha") << u"lin"_s << u"Consulta Linhas"_s << u"con_linhas"_s << u"002"_s
                               << u"BELO HORIZONTE - ITABIRITO"_s;
        // The first column names both the field that receives the code and, with "des_" before it,
        // the label that describes it.
        QTest::newRow("veículo") << u"car"_s << u"Consulta Veículos"_s << u"con_carro"_s << u"103"_s << u"PUM1D21"_s;
        QTest::newRow("motorista") << u"mot"_s << u"Consulta Funcionários"_s << u"con_funcionarios"_s << u"000110"_s
                                   << u"GERALDO MAGELA COSTA"_s;
    }

    void consultas_devolvem_o_codigo()
    {
        QFETCH(QString, nome);
        QFETCH(QString, dica);
        QFETCH(QString, consulta);
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);
        Tcad_horarios f;
        abre_linha(f);
        QToolButton* botao = nullptr;
        // The look-up buttons are told apart by their tooltips, so changing a tooltip in the form
        // requires the same change in the data rows.
        for (auto* b : f.findChildren<QToolButton*>())
            if (b->toolTip() == dica) botao = b;
        QVERIFY(botao);
        // Set up before the click, because the dialog opens and closes within it. The handler
        // picks the row holding the code and confirms, and the form must then fill the description
        // as after typing.
        quando_abrir(consulta, [codigo](QDialog* d) {
            auto* lista = static_cast<TFormConsulta*>(d);
            const int linha = int(coluna(lista->consulta()).indexOf(codigo));
            // indexOf gives -1 for a code that is not listed. Row 0 is then selected, and the test
            // fails on the comparison of the code below with a readable difference.
            lista->consulta()->selectRow(std::max(linha, 0));
            lista->BitBtn1Click();
        });
        botao->click();
        QCOMPARE(campo<QLineEdit>(&f, nome)->text(), codigo);
        QCOMPARE(campo<QLabel>(&f, u"des_"_s + nome)->text(), descricao);
        if (nome == u"lin") QCOMPARE(coluna_da_grade(f, 1), QStringList());  // line 002 has no departure
    }

    void transferencia_pergunta_o_dia_da_semana_data()
    {
        QTest::addColumn<QDate>("origem");
        QTest::addColumn<QDate>("destino");
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<int>("copiadas");
        // Monday and Tuesday are different weekdays and still raise no question, so it is not the
        // weekday itself that is compared. Four of the five departures are expected on the
        // destination; the set holds one extra departure.
        QTest::newRow("segunda para terça") << segunda << terca << false << true << 4;
        QTest::newRow("sábado para segunda, confirmado") << sabado << segunda << true << true << 4;
        QTest::newRow("sábado para segunda, desistido") << sabado << segunda << true << false << 0;
    }

    void transferencia_pergunta_o_dia_da_semana()
    {
        QFETCH(QDate, origem);
        QFETCH(QDate, destino);
        QFETCH(bool, pergunta);
        QFETCH(bool, confirma);
        QFETCH(int, copiadas);
        // The day's timetable typed on the origin date.
        db::executa(u"UPDATE BILHORAR SET H_DAT=? WHERE H_DAT=?"_s, {origem, segunda});
        Tdig_horarios f;
        mostra(&f);
        QCOMPARE(f.windowTitle(), u"Trasferência de Quadro de Horários (Escala)"_s);
        auto* processar = campo<QPushButton>(&f, u"Incluir"_s);
        QCOMPARE(processar->text(), u"&Processar"_s);
        QCOMPARE(QApplication::focusWidget(), campo(&f, u"ori"_s));
        digita(campo(&f, u"ori"_s), origem.toString(u"ddMMyyyy"_s));
        // One date is not enough: the button must wait for the second, and then takes the focus so
        // that Enter starts the transfer.
        QVERIFY(!processar->isEnabled());
        QCOMPARE(campo<QLabel>(&f, u"des_ori"_s)->text(), horarios::tipo_do_dia(origem));
        digita(campo(&f, u"des"_s), destino.toString(u"ddMMyyyy"_s));
        QCOMPARE(campo<QLabel>(&f, u"des_des"_s)->text(), horarios::tipo_do_dia(destino));
        QVERIFY(processar->isEnabled());
        QCOMPARE(QApplication::focusWidget(), processar);
        mensagens().answer({confirma});
        QTest::keyClick(processar, Qt::Key_Return);
        const QString questao = u"Datas de Origem e Destino não pertencem ao mesmo dia da semana\nVocê confirma ?"_s;
        // Checks both directions: the question has to appear for days of different kinds and must
        // not appear for the others.
        QCOMPARE(mensagens().texts().contains(questao), pergunta);
        QCOMPARE(partidas(destino), copiadas);
        if (copiadas > 0) {
            // After a successful transfer the dialog closes as accepted. The form lives on this
            // function's stack, so its fields can still be read to see that they were emptied.
            QCOMPARE(mensagens().last(), u"Transferência realizada com sucesso !"_s);
            QCOMPARE(f.result(), int(QDialog::Accepted));
            QVERIFY(campo<TDataEdit>(&f, u"ori"_s)->vazio());  // closed clean
        } else {
            // Declining the question copies nothing and leaves the dialog open, so the dates can
            // be corrected.
            QVERIFY(f.isVisible());
        }
    }

    void transferencia_recusada_data()
    {
        QTest::addColumn<QDate>("origem");
        QTest::addColumn<QDate>("destino");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // Tuesday has no departures either, so both refusals would apply here. The message
        // expected shows that the destination is checked before the origin.
        QTest::newRow("destino ocupado") << terca << segunda << u"Já existe Horários na data de destino"_s << u"des"_s;
        QTest::newRow("origem vazia") << terca << QDate(2026, 12, 16) << u"Não existe Horários na data de origem"_s
                                      << u"ori"_s;
    }

    void transferencia_recusada()
    {
        QFETCH(QDate, origem);
        QFETCH(QDate, destino);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        Tdig_horarios f;
        mostra(&f);
        digita(campo(&f, u"ori"_s), origem.toString(u"ddMMyyyy"_s));
        digita(campo(&f, u"des"_s), destino.toString(u"ddMMyyyy"_s));
        f.IncluirClick();
        // The complete list is compared, so the refusal must be the one message, with no question
        // before it. The focus goes to the date at fault.
        QCOMPARE(mensagens().texts(), QStringList{mensagem});
        QVERIFY(f.isVisible());
        QCOMPARE(QApplication::focusWidget(), campo(&f, foco));
        // A refused transfer must leave the table as it was: five departures on the Monday and
        // none on the 16th.
        QCOMPARE(partidas(segunda), 5);
        QCOMPARE(partidas(QDate(2026, 12, 16)), 0);

        f.LimparClick();
        QVERIFY(campo<TDataEdit>(&f, u"ori"_s)->vazio() && campo<TDataEdit>(&f, u"des"_s)->vazio());
        QVERIFY(campo<QLabel>(&f, u"des_ori"_s)->text().isEmpty());
        QVERIFY(!campo<QPushButton>(&f, u"Incluir"_s)->isEnabled());
        QCOMPARE(campo<QProgressBar>(&f, u"status"_s)->value(), 0);
        QCOMPARE(QApplication::focusWidget(), campo(&f, u"ori"_s));
    }

    // The registry's buttons open the transfer and the import; the grid then shows what they wrote.
    void botoes_abrem_transferencia_e_importacao()
    {
        // Registered only when no form has that name yet, so a form already registered by
        // initTestCase is kept. The dialog carries the object name that quando_abrir is given
        // below.
        if (!formulario_disponivel(u"dig_horarios2"_s))
            registra_formulario(u"dig_horarios2"_s, [](QWidget* dono, const QVariant&) -> QDialog* {
                auto* d = new QDialog(dono);
                d->setObjectName(u"dig_horarios2"_s);
                return d;
            });
        Tcad_horarios f;
        // Opened on the Tuesday, which has no departures: the rows seen at the end can then come
        // only from the transfer.
        abre_linha(f, u"15122026"_s);
        QCOMPARE(coluna_da_grade(f, 1), QStringList());
        QCOMPARE(campo<QPushButton>(&f, u"Importacao"_s)->toolTip(), u"Importação de Escala de Horários"_s);
        bool importacao_aberta = false;
        quando_abrir(u"dig_horarios2"_s, [&](QDialog* d) {
            importacao_aberta = true;
            // The dialog has to be closed here so that the click that opened it can return.
            d->reject();
        });
        campo<QPushButton>(&f, u"Importacao"_s)->click();
        QVERIFY(importacao_aberta);

        quando_abrir(u"dig_horarios"_s, [](QDialog* d) {
            auto* t = static_cast<Tdig_horarios*>(d);
            for (const auto& [nome, data] : {std::pair{u"ori"_s, segunda}, std::pair{u"des"_s, terca}}) {
                auto* campo = t->findChild<TDataEdit*>(nome);
                campo->setData(data);
                // Setting the date from code does not go through the field's exit, so the exit is
                // run explicitly, origin first, as when a user leaves each date in turn.
                campo->executaSaida();
            }
            t->IncluirClick();
        });
        campo<QPushButton>(&f, u"Transferencia"_s)->click();
        QCOMPARE(mensagens().last(), u"Transferência realizada com sucesso !"_s);
        // The three normal outward departures appear without the date or line being typed again,
        // so the registry reads its grid anew when the dialog closes.
        QCOMPARE(coluna_da_grade(f, 1), (QStringList{u"05:30"_s, u"07:30"_s, u"09:30"_s}));
    }

private:
    // Column numbers follow the titles from zero: type, time, vehicle, driver, name and service.
    // The tests mostly read column 1, the time, to tell which departures are listed and in what
    // order.
    static QStringList coluna_da_grade(Tcad_horarios& f, int k) { return coluna(campo<QTableView>(&f, u"consulta"_s), k); }
};

BIL_DB_TEST_MAIN(TstCadHorarios)
#include "tst_cad_horarios.moc"
