// The trip map form as a user keys a map: the departure identified by service or by time, the
// counts of each section, the agency tickets and the on-board ranges checked against the driver's
// books, the units of a kind, the checks before saving, a stored map shown read-only and deleted,
// and a save refused after another workstation's change, the form keeping what was typed.
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/fields/tcurrencyedit.h"
#include "common/fields/tdataedit.h"
#include "common/fields/thoraedit.h"
#include "common/fields/tintedit.h"
#include "common/fields/ttextedit.h"
#include "common/forms/form_consulta.h"
#include "common/forms/formularios.h"
#include "common/forms/grade_digitacao.h"
#include "common/forms/quadro_de_totais.h"
#include "common/session.h"
#include "registry/formularios_cadastro.h"
#include "stock/movimento_bilhetes.h"
#include "trips/formularios_viagens.h"
#include "trips/u_dig_mapas2.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {
// Keys trip maps through the form's own fields, buttons and grids, then compares what the form
// shows with what reached the tables. The helpers build on one another: identifica settles the
// departure, passageiros and faixa add counts and ticket ranges to it, and mapa_completo joins the
// three into a map that passes the checks. A driver must be known before a range is accepted.
// Saving turns the tickets of a range from E to V and deleting the map turns them back, which
// situacoes reads from the books. The parameter flags decide which fields take part, so tests set
// them before building the form.
const QDate vigencia1(2026, 1, 1);
// terca is the day before this validity starts and feriado falls a week into it. The same trip
// therefore costs 40.00 on one date and 45.00 on the other, which shows which validity the form
// picked.
const QDate vigencia2(2026, 7, 1);
const QDate terca(2026, 6, 30);
const QDate feriado(2026, 7, 8);  // a Wednesday

const QString motorista = u"000101"_s;
const QString outro_motorista = u"000110"_s;

// BILSECAO prices of one section on one validity, outward ("I") and return ("V").
struct Precos {
    // The suffix _a marks the agency price and _e the price on board. TUT has no on-board member,
    // matching the empty transit cell the tests expect. Callers fill the struct by position, so a
    // member moved here silently changes the seeded prices.
    const char *tar_a, *tar_e, *seg_a, *seg_e, *tut_a, *ped_a, *ped_e, *out_a, *out_e;
};

// Writes one BILSECAO row holding both directions at the same prices. A test therefore can't tell
// from a price whether the form read the outward or the return columns.
void secao(const QDate& vigencia, const QString& codigo, const QString& descricao, const Precos& p)
{
    QVariantMap linha{{u"S_DAT"_s, vigencia}, {u"S_COD"_s, codigo}, {u"S_DES"_s, descricao}};
    for (const QString& sentido : {u"I"_s, u"V"_s}) {
        linha[u"S_%1_TAR_A"_s.arg(sentido)] = fixture::dinheiro(p.tar_a);
        linha[u"S_%1_TAR_E"_s.arg(sentido)] = fixture::dinheiro(p.tar_e);
        linha[u"S_%1_SEG_A"_s.arg(sentido)] = fixture::dinheiro(p.seg_a);
        linha[u"S_%1_SEG_E"_s.arg(sentido)] = fixture::dinheiro(p.seg_e);
        linha[u"S_%1_TUT_A"_s.arg(sentido)] = fixture::dinheiro(p.tut_a);
        linha[u"S_%1_PED_A"_s.arg(sentido)] = fixture::dinheiro(p.ped_a);
        linha[u"S_%1_PED_E"_s.arg(sentido)] = fixture::dinheiro(p.ped_e);
        linha[u"S_%1_OUT_A"_s.arg(sentido)] = fixture::dinheiro(p.out_a);
        linha[u"S_%1_OUT_E"_s.arg(sentido)] = fixture::dinheiro(p.out_e);
    }
    fixture::insere(u"BILSECAO"_s, linha);
}

// A section belongs to a line only through this row. A section with prices but no association is
// refused by the form as not associated to the line.
void associa(const QString& linha, const QString& secao)
{
    fixture::insere(u"BILASSOL"_s, {{u"AL_LIN"_s, linha}, {u"AL_SEC"_s, secao}});
}

// The four service numbers depend on the kind of day: the first serves working days, the second
// Saturdays and the fourth holidays. With {103, 203, 303, 403}, the holiday on a Wednesday must
// show 403, not 103. An empty vehicle or driver leaves a gap for the user to fill.
void partida(const QDate& data, const QString& tipo, const QString& linha, const QString& sentido, const QString& hora,
             const QString& carro, const QString& mot, std::array<int, 4> servicos)
{
    fixture::insere(u"BILHORAR"_s, {{u"H_EMP"_s, u"001"_s}, {u"H_DAT"_s, data}, {u"H_TIP"_s, tipo}, {u"H_LIN"_s, linha},
                                    {u"H_SEN"_s, sentido}, {u"H_HOR"_s, hora}, {u"H_CAR"_s, carro}, {u"H_MOT"_s, mot},
                                    {u"H_SE1"_s, servicos[0]}, {u"H_SE2"_s, servicos[1]}, {u"H_SE3"_s, servicos[2]},
                                    {u"H_SE4"_s, servicos[3]}});
}

// A book of series 01 (50 tickets) held by a driver, with the tickets of `vendidos` sold.
void talao(int inicio, const QString& portador, QList<int> vendidos = {})
{
    // The state of the 50 tickets lives in one string, B_PAS. It starts as that of an untouched
    // book, and each sold ticket is marked as a range of one, from n to n. The string must be
    // complete before the insert, since the row is not updated afterwards.
    QString pas = bilhetes::pas_inicial(50);
    for (int n : vendidos) pas = bilhetes::marca(pas, inicio, n, n, bilhetes::situacao::vendido);
    fixture::insere(u"BILBILHE"_s, {{u"B_EMP"_s, u"001"_s}, {u"B_DOC"_s, u"1"_s}, {u"B_SER"_s, u"01"_s},
                                    {u"B_INI"_s, inicio}, {u"B_FIN"_s, inicio + 49}, {u"B_QTD"_s, 50},
                                    {u"B_DAT"_s, vigencia1}, {u"B_SIT"_s, u"F"_s}, {u"B_FUN"_s, portador},
                                    {u"B_PAS"_s, pas}});
}

// Works back from a ticket to its book: 1052 belongs to the book that starts at 1051. The company
// and the series are fixed at 001 and 01, as in talao. Without such a book the result is a null
// QChar, which matches neither E nor V, so a comparison fails instead of passing by chance.
QChar situacao_do_bilhete(int numero)
{
    const int inicio = bilhetes::primeiro_do_talao(numero, 50);
    const auto t = bilhetes::le_talao(u"001"_s, u"01"_s, inicio);
    return t ? bilhetes::situacao_do_bilhete(t->pas, inicio, numero) : QChar();
}

// Gives one letter per ticket, both ends included, so 1048 to 1053 yields six letters. The range
// may cross books, because the book is looked up again for each number. Tests often ask for a
// neighbour on either side to prove that the marking stopped where it should.
QString situacoes(int de, int ate)
{
    QString s;
    for (int n = de; n <= ate; ++n) s += situacao_do_bilhete(n);
    return s;
}

// The table name is put into the text because SQL can't bind an identifier. The count covers the
// whole table, whatever the company or the date, so the expected numbers hold only when the test
// knows everything that was inserted.
int linhas_de(const QString& tabela)
{
    return db::valor_unico(u"SELECT COUNT(*) FROM %1"_s.arg(tabela)).toInt();
}

// There is no WHERE clause, so this is meaningful only while BILMAPAV holds a single map. The text
// is trimmed so that padding in a stored column doesn't disturb the comparison.
QString do_cabecalho(const QString& coluna)
{
    return db::valor_unico(u"SELECT %1 FROM BILMAPAV"_s.arg(coluna)).toString().trimmed();
}

// Selects by section alone, which identifies a row as long as the table holds the sections of one
// map. A test that stored two maps with the same section would need the rest of the key.
int da_secao(const QString& secao, const QString& coluna)
{
    return db::valor_unico(u"SELECT %1 FROM BILMAPAS WHERE S_SEC=?"_s.arg(coluna), {secao}).toInt();
}

// P_D01..P_D07 of company 001, e.g. "SNNSSSS".
void define_parametros(const QString& flags)
{
    // The flags go by position: the first is for typed agency passengers, the second and third go
    // together for agency tickets, the fourth is for typed transit passengers, the fifth for
    // on-board ranges, the sixth for their section and the seventh for the service number. This is
    // an UPDATE, so without the BILPARAM row of company 001 it changes nothing and reports
    // nothing.
    db::executa(u"UPDATE BILPARAM SET P_D01=?, P_D02=?, P_D03=?, P_D04=?, P_D05=?, P_D06=?, P_D07=? WHERE P_EMP='001'"_s,
                {flags.mid(0, 1), flags.mid(1, 1), flags.mid(2, 1), flags.mid(3, 1), flags.mid(4, 1), flags.mid(5, 1),
                 flags.mid(6, 1)});
}

// visualItemRect answers in viewport coordinates and the viewport is what receives the mouse in an
// item view, so the events go there and not to the grid. The single click comes first, as with a
// real mouse. That matters here because a single click hides the units panel and the double click
// has to open it afterwards.
void duplo_clique_na_celula(QTableWidget* grade, int linha, int coluna)
{
    const QPoint ponto = grade->visualItemRect(grade->item(linha, coluna)).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
}

// These texts are compared whole, line break included. When the transit count comes from the
// ranges, the form adds the section on a further line, which the test concerned appends itself.
const QString total_agencia = u"Total de Passageiros digitados em AGÊNCIA\nnão confere com Bilhetes digitados"_s;
const QString total_transito = u"Total de Passageiros digitados em TRÂNSITO\nnão confere com Bilhetes digitados"_s;
const QString confirma_inclusao = u"Você Confirma a Inclusão ?"_s;
}  // namespace

class TstDigMapas2 : public TesteBanco {
    Q_OBJECT

    void prepara() override
    {
        fixture::linha(u"001"_s, u"001"_s, u"BELO HORIZONTE - OURO PRETO"_s);
        fixture::linha(u"001"_s, u"002"_s, u"BELO HORIZONTE - ITABIRITO"_s);
        // Section 01: no agency insurance, no agency other amount; TUT on agency tickets only.
        secao(vigencia1, u"01"_s, u"OURO PRETO"_s, {"40", "42", "0", "1.5", "3", "2.5", "2.5", "0", "0"});
        secao(vigencia1, u"02"_s, u"ITABIRITO"_s, {"20", "21", "0", "1", "3", "0", "0", "0", "0"});
        secao(vigencia1, u"05"_s, u"CACHOEIRA DO CAMPO"_s, {"10", "10.5", "0", "0", "0", "0", "0", "0", "0"});
        // The sections are repeated in the second validity with other fares, while insurance, TUT
        // and toll stay as they were. A wrong validity is thus visible in the fare alone.
        secao(vigencia2, u"01"_s, u"OURO PRETO"_s, {"45", "47", "0", "1.5", "3", "2.5", "2.5", "0", "0"});
        secao(vigencia2, u"02"_s, u"ITABIRITO"_s, {"22", "23", "0", "1", "3", "0", "0", "0", "0"});
        secao(vigencia2, u"05"_s, u"CACHOEIRA DO CAMPO"_s, {"11", "11.5", "0", "0", "0", "0", "0", "0", "0"});
        for (const QString& s : {u"01"_s, u"02"_s, u"05"_s}) associa(u"001"_s, s);
        associa(u"002"_s, u"02"_s);
        fixture::insere(u"RECFERIA"_s, {{u"F_DA"_s, feriado}, {u"F_FE"_s, u"FERIADO MUNICIPAL"_s}});

        fixture::insere(u"BILTALAO"_s, {{u"T_COD"_s, u"01"_s}, {u"T_DES"_s, u"PASSAGEM"_s}, {u"T_AGL"_s, u"01"_s},
                                        {u"T_QTD"_s, 50}});
        fixture::insere(u"BILAGRUL"_s, {{u"AGL_COD"_s, u"01"_s}, {u"AGL_LIN"_s, u"001"_s}});
        // The first two books are adjacent and belong to the same driver, so 1049-1052 is a valid
        // range that crosses from one to the other. Ticket 1040 is already sold and the third book
        // belongs to someone else, which gives the range tests their refusals.
        talao(1001, motorista, {1040});
        talao(1051, motorista);
        talao(1101, outro_motorista);

        for (const auto& [codigo, nome] : {std::pair{motorista, u"ANTÔNIO MARCOS DA SILVA"_s},
                                           {outro_motorista, u"GERALDO MAGELA COSTA"_s}})
            fixture::insere(u"FREFUNCI"_s, {{u"F_COD"_s, codigo}, {u"F_NOM"_s, nome}, {u"F_EMP"_s, u"001"_s}});
        for (const auto& [carro, placa] : {std::pair{u"103"_s, u"PUM1D21"_s}, {u"101"_s, u"HBR1B07"_s}})
            fixture::insere(u"MANCARRO"_s, {{u"C_EMP"_s, u"001"_s}, {u"C_COD"_s, carro}, {u"C_PLA"_s, placa},
                                            {u"C_CON"_s, u"A"_s}});

        using horarios_t = std::array<int, 4>;
        // 777 sits in the Saturday position of a Tuesday's departure. It exists in the table, yet
        // looking for it on this date must fail, unlike 103 in the first position.
        partida(terca, u"1"_s, u"001"_s, u"I"_s, u"07:30"_s, u"103"_s, motorista, horarios_t{103, 777, 303, 403});
        // The next two departures are incomplete on purpose: 104 has a driver but no vehicle, 105
        // a vehicle but no driver. They show where the focus stops when a service is found.
        partida(terca, u"1"_s, u"001"_s, u"V"_s, u"09:00"_s, {}, motorista, horarios_t{104, 0, 0, 0});
        partida(terca, u"1"_s, u"001"_s, u"V"_s, u"11:00"_s, u"101"_s, {}, horarios_t{105, 0, 0, 0});
        // An extra trip, kept out of the list the timetable look-up opens with: the expected times
        // end at 11:00.
        partida(terca, u"2"_s, u"001"_s, u"V"_s, u"18:45"_s, u"101"_s, outro_motorista, horarios_t{9001, 0, 0, 0});
        partida(feriado, u"1"_s, u"001"_s, u"I"_s, u"07:30"_s, u"103"_s, motorista, horarios_t{103, 203, 303, 403});

        // Agency passengers typed, agency tickets not; transit passengers and ranges, by section.
        fixture::insere(u"BILPARAM"_s, {{u"P_EMP"_s, u"001"_s}});
        // Must follow the insert of the BILPARAM row, which define_parametros only updates. Tests
        // that need other flags call it again before they build their form.
        define_parametros(u"SNNSSSS"_s);
    }

    // Date, line, time and direction typed; the departure is identified.
    static void identifica(Tdig_mapas2& f, const QString& data = u"30062026"_s, const QString& linha = u"1"_s,
                           const QString& hora = u"0730"_s, const QString& sentido = u"1"_s)
    {
        // The form is shown first because typing depends on the focus. The service field is
        // skipped, so the departure is found from line, time and direction, and the direction
        // completes that key. With the defaults this is the 07:30 trip of service 103, which also
        // brings vehicle 103 and driver 000101.
        mostra(&f);
        digita(campo(&f, u"dat"_s), data);
        digita(campo(&f, u"lin"_s), linha);
        digita(campo(&f, u"hor"_s), hora);
        digita(campo(&f, u"sen"_s), sentido);
    }

    // A section's passengers: agency, then transit (pat enabled).
    static void passageiros(Tdig_mapas2& f, const QString& secao, int agencia, int transito)
    {
        // The order follows the form. Entering the section loads its counts into the fields, and
        // leaving the transit field closes the section and empties them for the next one. With
        // transit typing switched off the last step has no field to work on, so tests with such
        // flags type the section themselves.
        digita(campo(&f, u"sec"_s), secao);
        digita(campo(&f, u"paa"_s), QString::number(agencia));
        digita(campo(&f, u"pat"_s), QString::number(transito));
    }

    // An on-board range of series 01 for the section chosen in `sec_e`.
    static void faixa(Tdig_mapas2& f, int inicio, int fim, const QString& secao = u"01"_s)
    {
        // The values are set without typing or moving the focus, so the exits of the two number
        // fields don't run. The checks therefore come from the ok_e button alone. An empty last
        // number left with Enter, which can send the focus to Incluir, is tested separately with
        // digita.
        campo<TIntEdit>(&f, u"ini_e"_s)->setValue(inicio);
        campo<TIntEdit>(&f, u"enc_e"_s)->setValue(fim);
        auto* secoes = campo<QComboBox>(&f, u"sec_e"_s);
        secoes->setCurrentIndex(secoes->findText(secao));
        campo<QPushButton>(&f, u"ok_e"_s)->click();
    }

    static QuadroDeTotais* lanca(Tdig_mapas2& f) { return campo<QuadroDeTotais>(&f, u"Lanca"_s); }
    static GradeDigitacao* grade(Tdig_mapas2& f, const QString& nome) { return campo<GradeDigitacao>(&f, nome); }
    static QWidget* foco() { return QApplication::focusWidget(); }

    // Section 01 with 3 agency and 4 transit passengers, the range 1049-1052 for them.
    static void mapa_completo(Tdig_mapas2& f)
    {
        // The departure supplies the driver, whom the range needs. The range 1049-1052 holds four
        // tickets, equal to the four transit passengers, so the check before saving passes. The
        // map carries 3 + 4 = 7 passengers and its range runs over two books.
        identifica(f);
        passageiros(f, u"01"_s, 3, 4);
        faixa(f, 1049, 1052);
    }

private slots:
    void initTestCase()
    {
        // Qt Test runs initTestCase once, ahead of the other test functions, so the forms are
        // registered by the time a look-up is opened.
        registra_formularios_cadastro();
        registra_formularios_viagens();
    }

    // ---- parameters and identification ----

    void parametros_habilitam_os_campos_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QStringList>("desabilitados");
        QTest::addColumn<int>("pagina");
        const QStringList todos{u"paa"_s, u"bil_a"_s, u"ser_a"_s, u"sec_a"_s, u"pat"_s, u"ini_e"_s, u"enc_e"_s, u"ser_e"_s,
                                u"sec_e"_s, u"ser"_s};
        QTest::newRow("tudo") << u"SSSSSSS"_s << QStringList() << 0;
        // With everything switched off the form still needs a ticket page to show, and it is the
        // on-board one. Page 0 is expected as soon as the agency tickets take part.
        QTest::newRow("nada") << u"NNNNNNN"_s << todos << 1;
        QTest::newRow("agência") << u"SSSNNNN"_s
                                 << QStringList{u"pat"_s, u"ini_e"_s, u"enc_e"_s, u"ser_e"_s, u"sec_e"_s, u"ser"_s} << 0;
        QTest::newRow("estrada") << u"NNNSSSS"_s << QStringList{u"paa"_s, u"bil_a"_s, u"ser_a"_s, u"sec_a"_s} << 1;
        QTest::newRow("sem parâmetros") << QString() << QStringList() << 0;
    }

    void parametros_habilitam_os_campos()
    {
        QFETCH(QString, flags);
        QFETCH(QStringList, desabilitados);
        QFETCH(int, pagina);
        // An empty string stands for a company without a parameter row, which is not the same as
        // seven N: without the row the fields are enabled, as with seven S. The row is deleted
        // because an update could not express its absence.
        if (flags.isEmpty()) db::executa(u"DELETE FROM BILPARAM"_s);
        else define_parametros(flags);
        Tdig_mapas2 f;
        mostra(&f);
        for (const QString& nome : {u"paa"_s, u"bil_a"_s, u"ser_a"_s, u"sec_a"_s, u"pat"_s, u"ini_e"_s, u"enc_e"_s,
                                    u"ser_e"_s, u"sec_e"_s, u"ser"_s})
            QVERIFY2(campo(&f, nome)->isEnabled() != desabilitados.contains(nome), qPrintable(nome));
        QCOMPARE(campo<QTabWidget>(&f, u"taloes"_s)->currentIndex(), pagina);
        QCOMPARE(foco(), campo(&f, u"dat"_s));
        QCOMPARE(f.windowTitle(), u"Digitação de Mapas de Viagens"_s);
    }

    // Each company decides which counts its maps take: switching companies on the form re-reads them.
    void troca_de_empresa_rele_os_parametros()
    {
        struct Empresas : ServicoEmpresas {
            QStringList empresas() const override { return {u"001 VIAÇÃO CENTRAL"_s, u"002 EXPRESSO SERRA AZUL"_s}; }
            void troca_empresa(const QString& codigo) override { Session::current().cod_empresa = codigo; }
        } empresas;
        ServicoEmpresas::define(&empresas);
        fixture::insere(u"BILPARAM"_s, {{u"P_EMP"_s, u"002"_s}, {u"P_D01"_s, u"N"_s}, {u"P_D04"_s, u"N"_s},
                                        {u"P_D07"_s, u"N"_s}});
        Tdig_mapas2 f;
        mostra(&f);
        QVERIFY(campo(&f, u"paa"_s)->isEnabled());
        auto* lista = campo<QComboBox>(&f, u"todas_as_empresas"_s);
        lista->setCurrentIndex(1);
        // QComboBox emits activated only for a choice made by the user. setCurrentIndex doesn't,
        // so the signal is sent by hand to run what a real choice would run.
        emit lista->activated(1);
        // The service points to a local object, so it is withdrawn before the comparisons that
        // follow. Those leave the function as soon as one fails, and the pointer would otherwise
        // outlive the object.
        ServicoEmpresas::define(nullptr);
        QCOMPARE(Session::current().cod_empresa, u"002"_s);
        for (const QString& nome : {u"paa"_s, u"pat"_s, u"ser"_s, u"ini_e"_s})
            QVERIFY2(!campo(&f, nome)->isEnabled(), qPrintable(nome));
    }

    void enter_e_seta_acima_percorrem_os_campos()
    {
        Tdig_mapas2 f;
        mostra(&f);
        // The fields in the order Enter visits them, with the keys typed in each. Empty text means
        // Enter alone, which must let the user pass the service, vehicle, driver and total sold
        // without a message. The last entry is where the walk ends, not a field to leave.
        const QList<std::pair<QString, QString>> adiante = {
            {u"dat"_s, u"30062026"_s}, {u"ser"_s, {}}, {u"lin"_s, u"1"_s}, {u"hor"_s, u"0730"_s}, {u"sen"_s, u"1"_s},
            {u"car"_s, {}}, {u"mot"_s, {}}, {u"intTotalVendido"_s, {}}, {u"sec"_s, {}}};
        // Stops one short of the end, because Enter on an empty section would carry the focus on
        // to the next part of the form and the walk back has to begin at the section.
        for (qsizetype i = 0; i + 1 < adiante.size(); ++i) {
            QCOMPARE(foco(), campo(&f, adiante[i].first));
            QTest::keyClicks(foco(), adiante[i].second);
            QTest::keyClick(foco(), Qt::Key_Return);
        }
        QCOMPARE(foco(), campo(&f, u"sec"_s));
        QVERIFY(f.Incluir()->isEnabled());
        // Up arrow walks back over every field, whatever their exits did.
        for (qsizetype i = adiante.size() - 1; i > 0; --i) {
            QCOMPARE(foco(), campo(&f, adiante[i].first));
            QTest::keyClick(foco(), Qt::Key_Up);
        }
        QCOMPARE(foco(), campo(&f, u"dat"_s));
        // The service was passed empty on the way down. The 103 was filled in once line, time and
        // direction had identified the departure.
        QCOMPARE(campo<TIntEdit>(&f, u"ser"_s)->Value(), 103);
        QVERIFY(mensagens().texts().isEmpty());
    }

    void data_escolhe_vigencia_e_servico_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("hora");
        QTest::addColumn<QString>("tipo_do_dia");
        QTest::addColumn<QString>("partida");
        QTest::addColumn<bool>("vermelho");
        QTest::addColumn<int>("servico");
        QTest::addColumn<QString>("preco");
        QTest::newRow("dia útil, primeira vigência") << u"30062026"_s << u"0730"_s << u"Dia Útil"_s << u"Normal"_s << false << 103
                                                     << u"40.00"_s;
        // A holiday that is a Wednesday takes the holiday's service number.
        QTest::newRow("feriado numa quarta") << u"08072026"_s << u"0730"_s << u"Feriado"_s << u"Normal"_s << false << 403
                                             << u"45.00"_s;
        // Outside the timetable: an extra trip, without a service number.
        QTest::newRow("fora do quadro") << u"01072026"_s << u"0815"_s << u"Dia Útil"_s << u"Extra"_s << true << 0
                                        << u"45.00"_s;
    }

    void data_escolhe_vigencia_e_servico()
    {
        QFETCH(QString, data);
        QFETCH(QString, hora);
        QFETCH(QString, tipo_do_dia);
        QFETCH(QString, partida);
        QFETCH(bool, vermelho);
        QFETCH(int, servico);
        QFETCH(QString, preco);
        Tdig_mapas2 f;
        // The line is the same in the three rows, so the differences come from the date and the
        // time. On 01/07 the 08:15 trip is not in the timetable and still opens a new map, as an
        // extra with service 0 and the second validity's price.
        identifica(f, data, u"1"_s, hora);
        QCOMPARE(campo<QLabel>(&f, u"des_dat"_s)->text(), tipo_do_dia);
        QCOMPARE(campo<QLabel>(&f, u"des_hor"_s)->text(), partida);
        QCOMPARE(campo<QLabel>(&f, u"des_hor"_s)->styleSheet().contains(u"red"_s), vermelho);
        QCOMPARE(campo<TIntEdit>(&f, u"ser"_s)->Value(), servico);
        QCOMPARE(campo<QLabel>(&f, u"des_lin"_s)->text(), u"BELO HORIZONTE - OURO PRETO"_s);
        QCOMPARE(lanca(f)->texto(1, 2), preco);
        // The section grid has ten rows whatever the line, so three sections are followed by seven
        // blanks. The tab bar, in contrast, has one tab per section. Other tests read its count as
        // a sign of whether a departure is open: 3 when it is, 0 when it is not.
        QCOMPARE(coluna(grade(f, u"secoes"_s)), (QStringList{u"01"_s, u"02"_s, u"05"_s, {}, {}, {}, {}, {}, {}, {}}));
        QCOMPARE(campo<QTabBar>(&f, u"tabela"_s)->count(), 3);
        QCOMPARE(campo<QComboBox>(&f, u"ser_e"_s)->currentText(), u"01"_s);
        QCOMPARE(campo<QLabel>(&f, u"situacao"_s)->text(), u"D"_s);
        QVERIFY(f.Incluir()->isEnabled());
        QVERIFY(!f.Excluir()->isEnabled());
        QCOMPARE(campo<QLabel>(&f, u"lblQtdPassageiros"_s)->text(), u"Total de passageiros (Agência/Trânsito): "_s);
    }

    void data_sem_vigencia_fecha_o_formulario()
    {
        Tdig_mapas2 f;
        mostra(&f);
        // The day before the first validity starts, so no price applies. The closing is awaited
        // with QTRY_VERIFY, because the form may still be visible when the field's exit returns.
        digita(campo(&f, u"dat"_s), u"31122025"_s);
        QCOMPARE(mensagens().texts(), QStringList{u"Não existe tarifa vigente nesta data"_s});
        QTRY_VERIFY(!f.isVisible());
    }

    // A service number alone brings line, time and direction, and the focus then goes to the first
    // thing still missing. Service 104 stops at the vehicle and 105, which has one, at the driver.
    // With nothing missing, 103 goes straight to the section.
    void servico_encontrado_leva_ao_que_falta_data()
    {
        QTest::addColumn<int>("servico");
        QTest::addColumn<QString>("proximo");
        QTest::addColumn<QString>("hora");
        QTest::addColumn<int>("sentido");
        QTest::newRow("completo") << 103 << u"sec"_s << u"07:30"_s << 1;
        QTest::newRow("sem veículo") << 104 << u"car"_s << u"09:00"_s << 2;
        QTest::newRow("sem motorista") << 105 << u"mot"_s << u"11:00"_s << 2;
    }

    void servico_encontrado_leva_ao_que_falta()
    {
        QFETCH(int, servico);
        QFETCH(QString, proximo);
        QFETCH(QString, hora);
        QFETCH(int, sentido);
        Tdig_mapas2 f;
        mostra(&f);
        digita(campo(&f, u"dat"_s), u"30062026"_s);
        QCOMPARE(foco(), campo(&f, u"ser"_s));
        digita(campo(&f, u"ser"_s), QString::number(servico));
        QCOMPARE(foco(), campo(&f, proximo));
        QCOMPARE(campo<THoraEdit>(&f, u"hor"_s)->text(), hora);
        QCOMPARE(campo<TIntEdit>(&f, u"sen"_s)->Value(), sentido);
        QCOMPARE(campo<QLineEdit>(&f, u"lin"_s)->text(), u"001"_s);
        QCOMPARE(campo<QLabel>(&f, u"des_lin"_s)->text(), u"BELO HORIZONTE - OURO PRETO"_s);
        QCOMPARE(campo<QLabel>(&f, u"des_hor"_s)->text(), u"Normal"_s);
        QVERIFY(f.Incluir()->isEnabled());
        QVERIFY(mensagens().texts().isEmpty());
    }

    void servico_nao_encontrado_data()
    {
        QTest::addColumn<int>("servico");
        QTest::newRow("inexistente") << 999;
        // A number of the Saturdays only: the service is looked up among the working days' numbers.
        QTest::newRow("só de sábado") << 777;
    }

    // A refused number is set back to 0 and the focus returns to the field, which can happen a
    // little after the message, hence QTRY_COMPARE. The time staying empty shows that no departure
    // was partly loaded.
    void servico_nao_encontrado()
    {
        QFETCH(int, servico);
        Tdig_mapas2 f;
        mostra(&f);
        digita(campo(&f, u"dat"_s), u"30062026"_s);
        digita(campo(&f, u"ser"_s), QString::number(servico));
        QCOMPARE(mensagens().texts(), QStringList{u"Serviço não encontrado"_s});
        QCOMPARE(campo<TIntEdit>(&f, u"ser"_s)->Value(), 0);
        QTRY_COMPARE(foco(), campo(&f, u"ser"_s));
        QVERIFY(campo<THoraEdit>(&f, u"hor"_s)->vazio());
    }

    void seta_acima_nao_salta_e_nao_grava()
    {
        Tdig_mapas2 f;
        mostra(&f);
        digita(campo(&f, u"dat"_s), u"30062026"_s);
        // The service found, left upwards: the departure is shown, the focus goes up.
        digita(campo(&f, u"ser"_s), u"103"_s, false);
        QTest::keyClick(campo(&f, u"ser"_s), Qt::Key_Up);
        QCOMPARE(foco(), campo(&f, u"dat"_s));
        QCOMPARE(campo<THoraEdit>(&f, u"hor"_s)->text(), u"07:30"_s);
        QVERIFY(f.Incluir()->isEnabled());
        QVERIFY(campo<QLineEdit>(&f, u"sec"_s)->text().isEmpty());
        // Left forward, the date runs the service again, which goes on to the section.
        campo(&f, u"sec"_s)->setFocus();
        QCOMPARE(foco(), campo(&f, u"sec"_s));
        // On Incluir, Up arrow goes back; only Enter (or a click) saves.
        f.Incluir()->setFocus();
        QCOMPARE(foco(), f.Incluir());
        // Receiving the focus turns the form to its summary page, and leaving the button upwards
        // turns it back to page 0. The focus by itself must not save, which the empty table below
        // confirms.
        QCOMPARE(campo<QTabWidget>(&f, u"comuta"_s)->currentIndex(), 1);
        QTest::keyClick(f.Incluir(), Qt::Key_Up);
        QVERIFY(foco() != f.Incluir());
        QCOMPARE(campo<QTabWidget>(&f, u"comuta"_s)->currentIndex(), 0);
        QVERIFY(mensagens().texts().isEmpty());
        QCOMPARE(linhas_de(u"BILMAPAV"_s), 0);
        f.Incluir()->setFocus();
        QTest::keyClick(f.Incluir(), Qt::Key_Return);
        // The map has no passengers and no ranges, yet it is saved after the usual question. An
        // empty map is accepted, and the header row is what stands for it.
        QCOMPARE(mensagens().texts(), QStringList{confirma_inclusao});
        QCOMPARE(linhas_de(u"BILMAPAV"_s), 1);
    }

    // Going back through the departure's fields keeps the counts typed; another departure clears them.
    void voltar_a_identificacao_guarda_as_contagens()
    {
        Tdig_mapas2 f;
        identifica(f);
        passageiros(f, u"01"_s, 3, 0);
        faixa(f, 1049, 1050);
        QCOMPARE(grade(f, u"taloes_e"_s)->texto(0, 2), u"1049"_s);
        // Enter is pressed again in the three fields that identify the departure, without changing
        // them. The exits run as usual and find the same trip, so the 3 passengers and the range
        // must survive.
        for (const QString& nome : {u"lin"_s, u"hor"_s, u"sen"_s}) {
            campo(&f, nome)->setFocus();
            QTest::keyClick(campo(&f, nome), Qt::Key_Return);
        }
        QCOMPARE(lanca(f)->texto(1, 1), u"3"_s);
        QCOMPARE(grade(f, u"taloes_e"_s)->texto(0, 2), u"1049"_s);
        QVERIFY(f.Incluir()->isEnabled());

        // 09:00 runs in the return direction, so both fields have to change to reach another
        // departure. The counts belong to the departure, and once its key is different they can't
        // be carried over.
        redigita(campo(&f, u"hor"_s), u"0900"_s, false);
        redigita(campo(&f, u"sen"_s), u"2"_s);
        QCOMPARE(lanca(f)->texto(1, 1), QString());
        QVERIFY(grade(f, u"taloes_e"_s)->texto(0, 2).isEmpty());
    }

    void sentido_invalido_e_codigos_desconhecidos_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sentido") << u"sen"_s << u"3"_s << u"Indique o sentido da viagem corretamente"_s;
        QTest::newRow("linha") << u"lin"_s << u"9"_s << u"Linha não encontrada"_s;
        QTest::newRow("veículo") << u"car"_s << u"999"_s << u"Veículo não encontrado"_s;
        QTest::newRow("motorista") << u"mot"_s << u"999"_s << u"Funcionário não encontrado"_s;
    }

    void sentido_invalido_e_codigos_desconhecidos()
    {
        QFETCH(QString, nome);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        Tdig_mapas2 f;
        identifica(f);
        redigita(campo(&f, nome), valor);
        QCOMPARE(mensagens().texts(), QStringList{mensagem});
        QTRY_COMPARE(foco(), campo(&f, nome));
        auto* c = campo<QLineEdit>(&f, nome);
        // A refused code leaves the text empty, while the direction is a number field and goes
        // back to 0. One check covers both kinds.
        QVERIFY(c->text().isEmpty() || c->text() == u"0");
        // The line and the direction identify the departure: without them there is no map.
        if (nome == u"sen" || nome == u"lin") {
            // An unknown vehicle or driver does not reach these checks: the departure stays
            // identified without them. Losing the line or the direction removes the section tabs
            // and blocks saving.
            QCOMPARE(campo<QTabBar>(&f, u"tabela"_s)->count(), 0);
            QVERIFY(!f.Incluir()->isEnabled());
        }
    }

    void linha_com_mais_de_50_secoes()
    {
        fixture::linha(u"001"_s, u"003"_s, u"LINHA LONGA"_s);
        // 10 to 60, both included, makes 51 sections, one more than the form takes. The limit
        // counts sections with a price in the validity, so a row in BILSECAO and an association
        // are needed for each code.
        for (int s = 10; s <= 60; ++s) {
            fixture::secao(vigencia1, QString::number(s), u"SEÇÃO %1"_s.arg(s));
            associa(u"003"_s, QString::number(s));
        }
        Tdig_mapas2 f;
        identifica(f, u"30062026"_s, u"3"_s, u"1000"_s);
        // identifica goes on to type the time and the direction after the line was refused. A
        // single message shows that those exits don't try the emptied line again.
        QCOMPARE(mensagens().texts(), QStringList{u"Linha com mais de 50 seções nesta vigência"_s});
        QVERIFY(campo<QLineEdit>(&f, u"lin"_s)->text().isEmpty());
        QTRY_COMPARE(foco(), campo(&f, u"lin"_s));
        QCOMPARE(campo<QTabBar>(&f, u"tabela"_s)->count(), 0);
        QVERIFY(!f.Incluir()->isEnabled());
    }

    void consultas_de_linha_e_de_horarios()
    {
        Tdig_mapas2 f;
        mostra(&f);
        digita(campo(&f, u"dat"_s), u"30062026"_s);
        // The time and the direction go in before the line, so that the line returned by the
        // look-up is the last part missing. Choosing it must then identify the departure without a
        // further key.
        digita(campo(&f, u"hor"_s), u"0730"_s);
        digita(campo(&f, u"sen"_s), u"1"_s);
        // The line chosen in its look-up identifies the departure as if typed.
        QToolButton* ajuda = nullptr;
        for (auto* b : f.findChildren<QToolButton*>())
            if (b->toolTip() == u"Consulta Linhas") ajuda = b;
        QVERIFY(ajuda);
        // The handler is set before the click because the dialog opens and closes within it: the
        // lines after the click already read its result. The row is found by its code, so the
        // order of the list doesn't matter.
        quando_abrir(u"con_linhas"_s, [](QDialog* d) {
            auto* lista = static_cast<TFormConsulta*>(d);
            lista->consulta()->selectRow(int(coluna(lista->consulta()).indexOf(u"001"_s)));
            lista->BitBtn1Click();
        });
        ajuda->click();
        // Accepting a look-up leaves B in the session and rejecting it leaves R, as checked again
        // after the timetable. The line is read from the form, not from this value.
        QCOMPARE(Session::current().retorno_consulta, u"B"_s);
        QCOMPARE(campo<QLineEdit>(&f, u"lin"_s)->text(), u"001"_s);
        QCOMPARE(campo<QTabBar>(&f, u"tabela"_s)->count(), 3);
        QVERIFY(f.Incluir()->isEnabled());

        // The timetable look-up lists the map's date.
        QStringList horarios;
        quando_abrir(u"con_horarios"_s, [&horarios](QDialog* d) {
            // The list has to be copied while the dialog is alive, and rejecting it comes after.
            // The variable is captured by reference, which holds because the dialog is finished
            // before the test function goes on.
            horarios = coluna(static_cast<TFormConsulta*>(d)->consulta(), 3);
            d->reject();
        });
        campo<QPushButton>(&f, u"BitBtn3"_s)->click();
        QCOMPARE(campo<QPushButton>(&f, u"BitBtn3"_s)->toolTip(), u"Consulta Mapas de Viagens"_s);
        QCOMPARE(Session::current().retorno_consulta, u"R"_s);
        QCOMPARE(horarios, (QStringList{u"07:30"_s, u"09:00"_s, u"11:00"_s}));
    }

    void limpar_guarda_a_data_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("foco");
        QTest::newRow("com serviço") << u"SNNSSSS"_s << u"ser"_s;
        QTest::newRow("sem serviço") << u"SNNSSSN"_s << u"hor"_s;
    }

    void limpar_guarda_a_data()
    {
        // Limpar puts the focus on the first field of the next map: the service when the company
        // uses service numbers, otherwise the time. The seventh flag is the difference between the
        // two rows.
        QFETCH(QString, flags);
        QFETCH(QString, foco);
        define_parametros(flags);
        Tdig_mapas2 f;
        mapa_completo(f);
        // The row is put straight into the grid, so the test depends on nothing but the clearing
        // to see it disappear.
        campo<GradeDigitacao>(&f, u"vt_vt"_s)->acrescenta({u"1"_s, u"VALE"_s, u"2"_s});
        f.Limpar()->click();
        QCOMPARE(campo<TDataEdit>(&f, u"dat"_s)->data(), terca);
        QCOMPARE(campo<QLabel>(&f, u"des_dat"_s)->text(), u"Dia Útil"_s);
        // QApplication is asked directly because the local variable foco, the expected field,
        // hides the helper of the same name in this function.
        QTRY_COMPARE(QApplication::focusWidget(), campo(&f, foco));
        for (const QString& nome : {u"lin"_s, u"car"_s, u"mot"_s, u"sec"_s})
            QVERIFY2(campo<QLineEdit>(&f, nome)->text().isEmpty(), qPrintable(nome));
        QVERIFY(campo<THoraEdit>(&f, u"hor"_s)->vazio());
        for (const QString& nome : {u"ser"_s, u"sen"_s, u"paa"_s, u"pat"_s, u"intTotalVendido"_s})
            QCOMPARE(campo<TIntEdit>(&f, nome)->Value(), 0);
        QCOMPARE(campo<QTabBar>(&f, u"tabela"_s)->count(), 0);
        QCOMPARE(grade(f, u"secoes"_s)->rowCount(), 10);
        QVERIFY(grade(f, u"taloes_e"_s)->linhas().isEmpty());
        QVERIFY(grade(f, u"vt_vt"_s)->linhas().isEmpty());
        QCOMPARE(lanca(f)->texto(1, 1), QString());
        QVERIFY(!f.Incluir()->isEnabled() && !f.Excluir()->isEnabled());
        // The next map of the day is typed from here.
        if (foco == u"ser") {
            // The kept date must be usable as it stands: typing just the service finds the
            // departure again and allows saving.
            digita(campo(&f, u"ser"_s), u"103"_s);
            QVERIFY(f.Incluir()->isEnabled());
        }
    }

    // ---- counts ----

    void passageiros_da_secao()
    {
        Tdig_mapas2 f;
        identifica(f);
        QCOMPARE(foco(), campo(&f, u"car"_s));
        digita(campo(&f, u"sec"_s), u"1"_s);
        QCOMPARE(campo<QLineEdit>(&f, u"sec"_s)->text(), u"01"_s);
        QCOMPARE(campo<QLabel>(&f, u"des_sec"_s)->text(), u"OURO PRETO"_s);
        QCOMPARE(foco(), campo(&f, u"paa"_s));
        digita(campo(&f, u"paa"_s), u"12"_s);
        // In this grid the rows are 1 passengers, 2 insurance, 3 TUT, 4 toll and 6 the sum.
        // Columns 1 to 3 hold the agency's units, price and value, columns 5 to 7 the same for
        // transit, and column 8 the value of both sides together. Other tests address cells by
        // these numbers.
        auto* l = lanca(f);
        // Passengers: 12 x 40.00; no agency insurance (its value is 0); toll 12 x 2.50; TUT 12 x 3.00.
        QCOMPARE((QStringList{l->texto(1, 1), l->texto(1, 2), l->texto(1, 3)}), (QStringList{u"12"_s, u"40.00"_s, u"480.00"_s}));
        // A kind without a price shows blanks and not zeros, even though there are passengers to
        // apply it to.
        QCOMPARE((QStringList{l->texto(2, 1), l->texto(2, 2), l->texto(2, 3)}), (QStringList{{}, {}, {}}));
        QCOMPARE((QStringList{l->texto(3, 1), l->texto(3, 3)}), (QStringList{u"12"_s, u"36.00"_s}));
        QCOMPARE((QStringList{l->texto(4, 1), l->texto(4, 2), l->texto(4, 3)}), (QStringList{u"12"_s, u"2.50"_s, u"30.00"_s}));
        // The unit price of the sum row adds the kinds: 40.00 + 3.00 + 2.50 = 45.50, and 12 of
        // them make 546.00.
        QCOMPARE((QStringList{l->texto(6, 1), l->texto(6, 2), l->texto(6, 3)}), (QStringList{u"12"_s, u"45.50"_s, u"546.00"_s}));
        digita(campo(&f, u"pat"_s), u"5"_s);
        // Transit: 5 x 42.00, insurance 5 x 1.50, toll 5 x 2.50; TUT has no price on board.
        QCOMPARE((QStringList{l->texto(1, 5), l->texto(1, 7), l->texto(2, 7), l->texto(3, 6), l->texto(4, 7)}),
                 (QStringList{u"5"_s, u"210.00"_s, u"7.50"_s, {}, u"12.50"_s}));
        // Transit gives 210.00 + 7.50 + 12.50 = 230.00, and 546.00 + 230.00 = 776.00. The summary
        // of the whole map shows the same figure because no other section has counts yet.
        QCOMPARE(l->texto(6, 8), u"776.00"_s);
        QCOMPARE(campo<QuadroDeTotais>(&f, u"Lanca2"_s)->texto(6, 3), u"776.00"_s);
        // The section is done: the focus goes to its ranges, the fields are ready for the next one.
        QCOMPARE(campo<QTabWidget>(&f, u"taloes"_s)->currentIndex(), 1);
        QCOMPARE(foco(), campo(&f, u"ini_e"_s));
        QVERIFY(campo<QLineEdit>(&f, u"sec"_s)->text().isEmpty());
        QCOMPARE(campo<TIntEdit>(&f, u"pat"_s)->Value(), 0);
        // Back to the section: its counts come back into the fields.
        digita(campo(&f, u"sec"_s), u"01"_s);
        QCOMPARE(campo<TIntEdit>(&f, u"paa"_s)->Value(), 12);
        QCOMPARE(campo<TIntEdit>(&f, u"pat"_s)->Value(), 5);
        // Choosing the section also sets the section of the next range, so a user going back to a
        // section doesn't have to pick it twice.
        QCOMPARE(campo<QComboBox>(&f, u"sec_e"_s)->currentText(), u"01"_s);
        redigita(campo(&f, u"sec"_s), u"7"_s);
        QCOMPARE(mensagens().texts(), QStringList{u"Seção não associada a esta linha"_s});
        QTRY_COMPARE(foco(), campo(&f, u"sec"_s));
    }

    void secao_vazia_segue_adiante_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("proximo");
        QTest::addColumn<int>("pagina_antes");
        QTest::addColumn<int>("pagina_depois");
        QTest::newRow("bilhetes de agência") << u"SSSSSSS"_s << u"bil_a"_s << 1 << 0;
        QTest::newRow("faixas sem seção") << u"SNNSSNS"_s << u"ini_e"_s << 0 << 1;
        QTest::newRow("faixas por seção") << u"SNNSSSS"_s << u"Incluir"_s << 0 << 0;
    }

    // What follows an empty section depends on the flags. Agency tickets come first when they are
    // typed, then ranges that carry no section. Ranges kept by section have already been entered
    // with their section, so nothing is left but to save.
    void secao_vazia_segue_adiante()
    {
        QFETCH(QString, flags);
        QFETCH(QString, proximo);
        QFETCH(int, pagina_antes);
        QFETCH(int, pagina_depois);
        define_parametros(flags);
        Tdig_mapas2 f;
        identifica(f);
        // The test starts on the page opposite to the one expected, so that staying put can't pass
        // for a change. In the last row the page must stay at 0, since the focus goes to Incluir
        // and not to a ticket field.
        campo<QTabWidget>(&f, u"taloes"_s)->setCurrentIndex(pagina_antes);
        digita(campo(&f, u"sec"_s), {});
        QCOMPARE(foco(), campo(&f, proximo));
        QCOMPARE(campo<QTabWidget>(&f, u"taloes"_s)->currentIndex(), pagina_depois);
    }

    void bilhetes_de_agencia()
    {
        define_parametros(u"SSSSSSS"_s);
        Tdig_mapas2 f;
        identifica(f);
        digita(campo(&f, u"bil_a"_s), u"500"_s);
        auto* ok = campo<QPushButton>(&f, u"ok_a"_s);
        // Accepting a ticket moves the field on to the following number, so two clicks without
        // typing enter 500 and 501 and leave 502 ready. Tickets sold in sequence need one key
        // each.
        ok->click();
        ok->click();
        QCOMPARE(coluna(grade(f, u"taloes_a"_s), 2).mid(0, 3), (QStringList{u"500"_s, u"501"_s, {}}));
        QCOMPARE(grade(f, u"taloes_a"_s)->texto(0, 0), u"01"_s);
        QCOMPARE(campo<TIntEdit>(&f, u"bil_a"_s)->Value(), 502);
        QCOMPARE(foco(), campo(&f, u"bil_a"_s));
        redigita(campo(&f, u"bil_a"_s), u"500"_s);
        // 500 is already in the grid. The duplicate is refused and the field goes to 0, while the
        // two rows stay as they are.
        ok->click();
        QCOMPARE(mensagens().texts(), QStringList{u"Bilhete de passagem já digitado"_s});
        QCOMPARE(campo<TIntEdit>(&f, u"bil_a"_s)->Value(), 0);
        // A double-click takes a ticket back: its number returns to the field, the rows move up.
        duplo_clique(grade(f, u"taloes_a"_s), 0);
        QCOMPARE(campo<TIntEdit>(&f, u"bil_a"_s)->Value(), 500);
        QCOMPARE(coluna(grade(f, u"taloes_a"_s), 2).first(), u"501"_s);
        // Taking a ticket back moves the others up but keeps the grid at its twelve rows, with a
        // blank one added at the end.
        QCOMPARE(grade(f, u"taloes_a"_s)->rowCount(), 12);
    }

    void bilhetes_de_agencia_contam_quando_nao_se_digita_a_quantidade()
    {
        define_parametros(u"NSSSSSS"_s);
        Tdig_mapas2 f;
        identifica(f);
        auto* secoes = campo<QComboBox>(&f, u"sec_a"_s);
        // Two tickets go to section 01 and one to 02. The passenger field then shows the three of
        // the map, while the row of section 01 holds 2. The saved rows follow the sections, 2 and
        // 1.
        for (const auto& [numero, secao] : {std::pair{500, u"01"_s}, {501, u"01"_s}, {502, u"02"_s}}) {
            campo<TIntEdit>(&f, u"bil_a"_s)->setValue(numero);
            secoes->setCurrentIndex(secoes->findText(secao));
            campo<QPushButton>(&f, u"ok_a"_s)->click();
        }
        QCOMPARE(campo<TIntEdit>(&f, u"paa"_s)->Value(), 3);
        QCOMPARE(lanca(f)->texto(1, 1), u"2"_s);
        f.IncluirClick();
        QCOMPARE(mensagens().texts(), QStringList{confirma_inclusao});
        QCOMPARE(da_secao(u"01"_s, u"S_AGE_PAS"_s), 2);
        QCOMPARE(da_secao(u"02"_s, u"S_AGE_PAS"_s), 1);
    }

    void faixas_de_bordo_data()
    {
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("fim");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("zerados");
        QTest::addColumn<QStringList>("iniciantes");
        // 1005-1010 is in the grid before each row.
        QTest::newRow("dois talões") << 1049 << 1052 << QString() << true << QStringList{u"1005"_s, u"1049"_s};
        // 1020 to 1015 runs backwards. This is refused from the numbers alone and the fields are
        // emptied, as with a range already typed.
        QTest::newRow("incoerente") << 1020 << 1015 << u"Intervalo de Bilhete de passagem incoerente"_s << true
                                    << QStringList{u"1005"_s};
        // The overlap is partial: 1008 to 1010 lie in the existing 1005-1010, while 1011 and 1012
        // are new. One shared ticket is enough to refuse the whole range.
        QTest::newRow("já digitado") << 1008 << 1012 << u"Intervalo de Bilhete de passagem já digitado"_s << true
                                     << QStringList{u"1005"_s};
        // From here on the refusal comes from the books and not from the numbers themselves. In
        // these cases the typed numbers stay in the fields to be corrected. The message names the
        // whole book, 1101 to 1150, although three tickets were typed.
        QTest::newRow("talão de outro motorista") << 1101 << 1103
                                                  << u"Talão de Passagem (1101 a 1150) não alocado a este motorista"_s
                                                  << false << QStringList{u"1005"_s};
        // A book that doesn't exist gets the same words as one held by another driver, with its
        // limits worked out from the number: 1201 falls in 1201 to 1250.
        QTest::newRow("talão que não existe") << 1201 << 1203
                                              << u"Talão de Passagem (1201 a 1250) não alocado a este motorista"_s
                                              << false << QStringList{u"1005"_s};
        // The driver and the book are right, and 1038 and 1039 are free, but 1040 was sold in the
        // seed. The message names that ticket instead of the book.
        QTest::newRow("bilhete vendido") << 1038 << 1041 << u"Talão de Passagem Nº 1040 não disponível"_s << false
                                         << QStringList{u"1005"_s};
    }

    void faixas_de_bordo()
    {
        QFETCH(int, inicio);
        QFETCH(int, fim);
        QFETCH(QString, mensagem);
        QFETCH(bool, zerados);
        QFETCH(QStringList, iniciantes);
        Tdig_mapas2 f;
        identifica(f);
        faixa(f, 1005, 1010);
        QVERIFY(mensagens().texts().isEmpty());
        faixa(f, inicio, fim);
        QCOMPARE(mensagens().texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // One row more than expected is read and compared with an empty text. This catches a
        // refused range that was added to the grid all the same.
        QCOMPARE(coluna(grade(f, u"taloes_e"_s), 2).mid(0, int(iniciantes.size()) + 1), iniciantes + QStringList{QString()});
        QCOMPARE(campo<TIntEdit>(&f, u"ini_e"_s)->Value(), zerados ? 0 : inicio);
        QCOMPARE(foco(), campo(&f, u"ini_e"_s));
        // Both ends count: 1049, 1050, 1051 and 1052 make four tickets, although the range touches
        // two books.
        if (mensagem.isEmpty()) QCOMPARE(grade(f, u"taloes_e"_s)->texto(1, 4), u"4"_s);
        // Nothing reaches the ledger before saving.
        QCOMPARE(situacoes(1049, 1052), u"EEEE"_s);
    }

    void faixas_contam_os_passageiros_de_transito()
    {
        // Transit passengers not typed: they are the section's tickets of the ranges.
        define_parametros(u"SNNNSSS"_s);
        Tdig_mapas2 f;
        identifica(f);
        // The section of the range is chosen in its own list, but the field Seção is still empty.
        // As the tickets will become that section's passengers, the form asks for it first and
        // adds nothing.
        faixa(f, 1005, 1010);
        QCOMPARE(mensagens().texts(), QStringList{u"Indique a Seção !"_s});
        QCOMPARE(foco(), campo(&f, u"sec"_s));
        digita(campo(&f, u"sec"_s), u"01"_s);
        faixa(f, 1005, 1010);
        faixa(f, 1049, 1052);
        // The first range has 6 tickets and the second 4, which makes 10. The count is worked out
        // over the ranges in the grid, so removing the first one below leaves 4.
        QCOMPARE(campo<TIntEdit>(&f, u"pat"_s)->Value(), 10);
        QCOMPARE(lanca(f)->texto(1, 5), u"10"_s);
        QCOMPARE(foco(), campo(&f, u"sec"_s));
        // A range taken back: its numbers return to the fields and the passengers follow.
        duplo_clique(grade(f, u"taloes_e"_s), 0);
        QCOMPARE(campo<TIntEdit>(&f, u"ini_e"_s)->Value(), 1005);
        QCOMPARE(campo<TIntEdit>(&f, u"enc_e"_s)->Value(), 1010);
        QCOMPARE(lanca(f)->texto(1, 5), u"4"_s);
        // Without a driver no range is checked.
        redigita(campo(&f, u"mot"_s), {}, false);
        campo<QPushButton>(&f, u"ok_e"_s)->click();
        QCOMPARE(mensagens().last(), u"Primeiramente indique o Motorista"_s);
        QCOMPARE(foco(), campo(&f, u"mot"_s));
    }

    void faixas_seguem_o_motorista()
    {
        Tdig_mapas2 f;
        identifica(f);
        faixa(f, 1005, 1010);
        // The same driver again keeps the ranges; another one drops them (his books are others).
        redigita(campo(&f, u"mot"_s), u"101"_s);
        QCOMPARE(grade(f, u"taloes_e"_s)->linhas_preenchidas(), 1);
        redigita(campo(&f, u"mot"_s), u"110"_s);
        QCOMPARE(campo<QLabel>(&f, u"des_mot"_s)->text(), u"GERALDO MAGELA COSTA"_s);
        QCOMPARE(grade(f, u"taloes_e"_s)->linhas_preenchidas(), 0);
        faixa(f, 1101, 1103);
        QCOMPARE(grade(f, u"taloes_e"_s)->linhas_preenchidas(), 1);
        // Leaving the vehicle empties the VT page.
        grade(f, u"vt_vt"_s)->acrescenta({u"1"_s, u"VALE"_s, u"2"_s});
        redigita(campo(&f, u"car"_s), u"101"_s);
        QVERIFY(grade(f, u"vt_vt"_s)->linhas().isEmpty());
        // Closing leaves the form clean.
        f.Sair()->click();
        QVERIFY(!f.isVisible());
        QVERIFY(campo<QLineEdit>(&f, u"lin"_s)->text().isEmpty());
        QCOMPARE(grade(f, u"taloes_e"_s)->linhas_preenchidas(), 0);
    }

    void encerrante_vazio_vai_para_incluir_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<bool>("incluir");
        QTest::newRow("quantidade digitada, faixas sem seção") << u"SNNSSNS"_s << true;
        QTest::newRow("quantidade das faixas") << u"SNNNSSS"_s << true;
        QTest::newRow("quantidade digitada, faixas por seção") << u"SNNSSSS"_s << false;
    }

    // Leaving an empty range means there are no more of them. The form then goes on to Incluir,
    // except when transit is typed and the ranges are kept by section: other sections may still
    // follow, so it stays on the page of counts.
    void encerrante_vazio_vai_para_incluir()
    {
        QFETCH(QString, flags);
        QFETCH(bool, incluir);
        define_parametros(flags);
        Tdig_mapas2 f;
        identifica(f);
        campo<QTabWidget>(&f, u"taloes"_s)->setCurrentIndex(1);
        digita(campo(&f, u"ini_e"_s), u"0"_s);
        digita(campo(&f, u"enc_e"_s), u"0"_s);
        QCOMPARE(foco() == f.Incluir(), incluir);
        // Incluir shows the whole map's summary.
        QCOMPARE(campo<QTabWidget>(&f, u"comuta"_s)->currentIndex(), incluir ? 1 : 0);
    }

    void unidades_de_um_tipo()
    {
        Tdig_mapas2 f;
        identifica(f);
        passageiros(f, u"01"_s, 12, 5);
        auto* l = lanca(f);
        auto* painel = campo<QFrame>(&f, u"mudanca"_s);
        // Agency insurance has no price: its units are not offered.
        duplo_clique_na_celula(l, 2, 1);
        QVERIFY(!painel->isVisible());
        duplo_clique_na_celula(l, 4, 5);
        QVERIFY(painel->isVisible());
        QCOMPARE(campo<QLabel>(&f, u"muda1"_s)->text(), u"Trânsito"_s);
        QCOMPARE(campo<QLabel>(&f, u"muda2"_s)->text(), u"Pedágio"_s);
        QCOMPARE(campo<TIntEdit>(&f, u"muda_uni"_s)->Value(), 5);
        // Money counts in ten-thousandths: 25000 is 2.50. Five units give 125000, or 12.50, and
        // the three typed further down give 75000, or 7.50.
        QCOMPARE(campo<TCurrencyEdit>(&f, u"muda_tar"_s)->Value(), Money::fromUnits(25000));
        QCOMPARE(campo<TCurrencyEdit>(&f, u"muda_tot"_s)->Value(), Money::fromUnits(125000));
        QCOMPARE(foco(), campo(&f, u"muda_uni"_s));
        // More units than the side's passengers are refused; the field keeps the focus.
        digita(campo(&f, u"muda_uni"_s), u"7"_s);
        QCOMPARE(mensagens().texts(), QStringList{u"Quantidade não pode ser superior ao total de passageiros transportados"_s});
        QTRY_COMPARE(foco(), campo(&f, u"muda_uni"_s));
        // Confirming while the refused 7 is still the last thing typed must not let it through.
        // The grid keeps its 5 units and the panel stays usable for the correction.
        campo<QPushButton>(&f, u"muda_con"_s)->click();
        QCOMPARE(l->texto(4, 5), u"5"_s);
        redigita(campo(&f, u"muda_uni"_s), u"3"_s);
        QCOMPARE(campo<TCurrencyEdit>(&f, u"muda_tot"_s)->Value(), Money::fromUnits(75000));
        QCOMPARE(foco(), campo(&f, u"muda_con"_s));
        QTest::keyClick(foco(), Qt::Key_Return);
        QVERIFY(!painel->isVisible());
        QCOMPARE((QStringList{l->texto(4, 5), l->texto(4, 7)}), (QStringList{u"3"_s, u"7.50"_s}));
        // A single click on the grid hides the panel without a change.
        duplo_clique_na_celula(l, 4, 1);
        QVERIFY(painel->isVisible());
        // Clicking outside abandons the change, so the 12 units of agency toll are still there.
        // The passengers cell is used as a neutral place to click.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(1, 1)).center());
        QVERIFY(!painel->isVisible());
        QCOMPARE(l->texto(4, 1), u"12"_s);
    }

    // ---- saving and deleting ----

    void conferencias_antes_de_gravar_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<int>("bilhetes");     // agency tickets typed
        QTest::addColumn<int>("transito");     // transit passengers typed (range 1049-1052: 4)
        QTest::addColumn<bool>("resposta");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<int>("mapas");
        // Two tickets against three agency passengers. The transit side agrees, with 4 passengers
        // for the 4 tickets of the range, so the message can come only from the agency.
        QTest::newRow("agência não confere") << u"SSSSSSS"_s << 2 << 4 << true << QStringList{total_agencia} << 0;
        // No agency tickets are typed for 3 agency passengers, but with those tickets switched off
        // the two are not compared. The difference left is 5 transit passengers against 4 tickets.
        QTest::newRow("trânsito não confere") << u"SNNSSSS"_s << 0 << 5 << true << QStringList{total_transito} << 0;
        QTest::newRow("confirmação recusada") << u"SSSSSSS"_s << 3 << 4 << false << QStringList{confirma_inclusao} << 0;
        QTest::newRow("tudo confere") << u"SSSSSSS"_s << 3 << 4 << true << QStringList{confirma_inclusao} << 1;
    }

    void conferencias_antes_de_gravar()
    {
        QFETCH(QString, flags);
        QFETCH(int, bilhetes);
        QFETCH(int, transito);
        QFETCH(bool, resposta);
        QFETCH(QStringList, textos);
        QFETCH(int, mapas);
        define_parametros(flags);
        Tdig_mapas2 f;
        identifica(f);
        passageiros(f, u"01"_s, 3, transito);
        faixa(f, 1049, 1052);
        for (int i = 0; i < bilhetes; ++i) {
            // The numbers start at 700, which lies in none of the seeded books. Agency tickets are
            // not held against the driver's books, so the map is saved with them.
            campo<TIntEdit>(&f, u"bil_a"_s)->setValue(700 + i);
            campo<QPushButton>(&f, u"ok_a"_s)->click();
        }
        // The answer is queued ahead of the save because the question is asked inside it. In the
        // rows where the totals differ the question is not reached, and the expected texts show
        // that.
        mensagens().answer({resposta});
        f.IncluirClick();
        QCOMPARE(mensagens().texts(), textos);
        QCOMPARE(linhas_de(u"BILMAPAV"_s), mapas);
        QCOMPARE(situacoes(1049, 1052), mapas ? u"VVVV"_s : u"EEEE"_s);
        // A map that was not saved stays on the form, whether a check or the user stopped it. The
        // focus goes to the section just when the totals disagree, since that is where the
        // correction is made.
        if (mapas == 0) {
            QVERIFY(f.Incluir()->isEnabled());
            QCOMPARE(grade(f, u"taloes_e"_s)->linhas_preenchidas(), 1);
            if (textos.first() != confirma_inclusao) QCOMPARE(foco(), campo(&f, u"sec"_s));
        }
    }

    void grava_reabre_e_exclui()
    {
        {
            Tdig_mapas2 f;
            mapa_completo(f);
            // Section 05 is visited but left with zeros, to prove that visiting a section is not
            // enough to store it.
            passageiros(f, u"05"_s, 0, 0);
            redigita(campo(&f, u"intTotalVendido"_s), u"7"_s);
            f.IncluirClick();
            QCOMPARE(mensagens().texts(), QStringList{confirma_inclusao});
            // Cleared for the next map of the same day.
            QCOMPARE(campo<TDataEdit>(&f, u"dat"_s)->data(), terca);
            QVERIFY(campo<QLineEdit>(&f, u"lin"_s)->text().isEmpty());
        }
        QCOMPARE(do_cabecalho(u"V_SIT"_s), u"D"_s);
        QCOMPARE(do_cabecalho(u"V_ESC"_s), u"N"_s);
        QCOMPARE(do_cabecalho(u"V_SER"_s), u"103"_s);
        QCOMPARE(do_cabecalho(u"V_CAR"_s), u"103"_s);
        QCOMPARE(do_cabecalho(u"V_MOT"_s), motorista);
        QCOMPARE(do_cabecalho(u"V_VENDIDO"_s), u"7"_s);
        // Only the section with passengers has a row.
        QCOMPARE(linhas_de(u"BILMAPAS"_s), 1);
        QCOMPARE(da_secao(u"01"_s, u"S_AGE_PAS"_s), 3);
        QCOMPARE(da_secao(u"01"_s, u"S_TRA_PAS"_s), 4);
        QCOMPARE(da_secao(u"01"_s, u"S_AGE_PEDU"_s), 3);
        // The range crosses two books but is stored as the one row that was typed. The books are
        // worked out again when the tickets are marked or released.
        QCOMPARE(linhas_de(u"BILMAPAT"_s), 1);
        // The tickets just before and just after the range are read too, so marking one too many
        // on either side would fail here.
        QCOMPARE(situacoes(1048, 1053), u"EVVVVE"_s);

        mensagens().clear();
        Tdig_mapas2 f;
        identifica(f);
        // A stored map: shown, read-only, only to be deleted.
        QCOMPARE(campo<QLabel>(&f, u"situacao"_s)->text(), u"D"_s);
        QVERIFY(!f.Incluir()->isEnabled());
        QVERIFY(f.Excluir()->isEnabled());
        // Nothing can be edited in this state, so the focus moves to the button that leads to the
        // next map. The counts shown come from the stored rows, as a new form object is used.
        QCOMPARE(foco(), f.Limpar());
        QCOMPARE(campo<TIntEdit>(&f, u"intTotalVendido"_s)->Value(), 7);
        QCOMPARE(lanca(f)->texto(1, 1), u"3"_s);
        QCOMPARE(lanca(f)->texto(1, 5), u"4"_s);
        QCOMPARE(coluna(grade(f, u"taloes_e"_s), 4).first(), u"4"_s);
        QCOMPARE(campo<QLabel>(&f, u"lblQtdPassageiros"_s)->text(), u"Total de passageiros (Agência/Trânsito): 7"_s);
        // Counts are ignored while it is shown.
        digita(campo(&f, u"sec"_s), u"01"_s);
        QCOMPARE(campo<TIntEdit>(&f, u"paa"_s)->Value(), 3);
        digita(campo(&f, u"paa"_s), u"9"_s);
        faixa(f, 1053, 1054);
        // None of these attempts may produce a message or a change: the stored map keeps its 3
        // passengers and its range. Altering one of them on screen would leave the display at odds
        // with what the deletion is going to undo.
        duplo_clique(grade(f, u"taloes_e"_s), 0);
        QCOMPARE(lanca(f)->texto(1, 1), u"3"_s);
        QCOMPARE(grade(f, u"taloes_e"_s)->linhas_preenchidas(), 1);
        QVERIFY(mensagens().texts().isEmpty());

        f.ExcluirClick();
        QCOMPARE(mensagens().texts(), QStringList{u"Você Confirma a Exclusão ?"_s});
        for (const QString& tabela : {u"BILMAPAV"_s, u"BILMAPAS"_s, u"BILMAPAT"_s}) QCOMPARE(linhas_de(tabela), 0);
        // Deleting the three kinds of rows is half of the work. The tickets also have to return to
        // the driver as unsold, or he could not use them in a corrected map.
        QCOMPARE(situacoes(1048, 1053), u"EEEEEE"_s);
        QVERIFY(!f.Excluir()->isEnabled());
        QCOMPARE(campo<TDataEdit>(&f, u"dat"_s)->data(), terca);
    }

    void mapa_importado_e_completado()
    {
        const QVariantMap chave{{u"S_EMP"_s, u"001"_s}, {u"S_DAT"_s, terca}, {u"S_HOR"_s, u"07:30"_s},
                                {u"S_LIN"_s, u"001"_s}, {u"S_SEN"_s, u"I"_s}};
        fixture::insere(u"BILMAPAV"_s, {{u"V_EMP"_s, u"001"_s}, {u"V_DAT"_s, terca}, {u"V_HOR"_s, u"07:30"_s},
                                        {u"V_LIN"_s, u"001"_s}, {u"V_SEN"_s, u"I"_s}, {u"V_SIT"_s, u"I"_s},
                                        {u"V_CAR"_s, u"101"_s}, {u"V_MOT"_s, motorista}, {u"V_ENTREGUE"_s, u"N"_s},
                                        {u"V_LOCAL"_s, u"000002"_s}});
        QVariantMap s01 = chave, s09 = chave;
        // The stored fare of 39.00 differs from the 40.00 in the price table. This tells whether
        // the form shows what was imported or prices the passengers again.
        s01.insert({{u"S_SEC"_s, u"01"_s}, {u"S_AGE_PAS"_s, 6}, {u"S_AGE_TAR"_s, fixture::dinheiro("39")}});
        // A section the line no longer has.
        s09.insert({{u"S_SEC"_s, u"09"_s}, {u"S_AGE_PAS"_s, 2}});
        fixture::insere(u"BILMAPAS"_s, s01);
        fixture::insere(u"BILMAPAS"_s, s09);

        Tdig_mapas2 f;
        identifica(f);
        QCOMPARE(campo<QLabel>(&f, u"situacao"_s)->text(), u"I"_s);
        QVERIFY(f.Incluir()->isEnabled());
        QVERIFY(!f.Excluir()->isEnabled());
        QCOMPARE(campo<QLineEdit>(&f, u"car"_s)->text(), u"101"_s);
        QCOMPARE(campo<QLabel>(&f, u"des_car"_s)->text(), u"HBR1B07"_s);
        // The stored figures and their stored price.
        QCOMPARE((QStringList{lanca(f)->texto(1, 1), lanca(f)->texto(1, 2)}), (QStringList{u"6"_s, u"39.00"_s}));
        // In the summary, column 1 is the agency's value, column 2 the transit value and column 3
        // both. Here 6 passengers at the stored 39.00 give 234.00; the current fare would give
        // 240.00.
        QCOMPARE(campo<QuadroDeTotais>(&f, u"Lanca2"_s)->texto(1, 1), u"234.00"_s);
        passageiros(f, u"02"_s, 0, 2);
        // The section is named here because the default is 01, and the two transit passengers just
        // typed belong to 02. Tickets under another section would make the totals disagree.
        faixa(f, 1051, 1052, u"02"_s);
        f.IncluirClick();
        QCOMPARE(mensagens().texts(), QStringList{confirma_inclusao});
        QCOMPARE(linhas_de(u"BILMAPAV"_s), 1);
        QCOMPARE(do_cabecalho(u"V_SIT"_s), u"F"_s);
        QCOMPARE(do_cabecalho(u"V_LOCAL"_s), u"000002"_s);
        QCOMPARE(do_cabecalho(u"V_ENTREGUE"_s), u"S"_s);
        QCOMPARE(da_secao(u"01"_s, u"S_AGE_PAS"_s), 6);
        QCOMPARE(da_secao(u"02"_s, u"S_TRA_PAS"_s), 2);
        QCOMPARE(situacoes(1051, 1052), u"VV"_s);
    }

    // ---- transit passengers counted from the ranges ----

    void faixa_devolvida_recalcula_a_sua_secao()
    {
        define_parametros(u"SNNNSSS"_s);
        Tdig_mapas2 f;
        identifica(f);
        digita(campo(&f, u"sec"_s), u"01"_s);
        faixa(f, 1005, 1009, u"01"_s);
        redigita(campo(&f, u"sec"_s), u"02"_s);
        faixa(f, 1049, 1052, u"02"_s);
        // The range of section 01 taken back while Seção holds 02: section 01 loses its passengers.
        duplo_clique(grade(f, u"taloes_e"_s), 0);
        QCOMPARE(campo<TIntEdit>(&f, u"ini_e"_s)->Value(), 1005);
        // The four tickets left belong to section 02, whose fare on board is 21.00: 4 x 21.00 =
        // 84.00. The five passengers of section 01 would still be in this sum if just the section
        // on display were counted again.
        QCOMPARE(campo<QuadroDeTotais>(&f, u"Lanca2"_s)->texto(1, 2), u"84.00"_s);
        f.IncluirClick();
        QCOMPARE(mensagens().texts(), QStringList{confirma_inclusao});
        // With its count back to zero, section 01 is not stored. Its tickets were never marked,
        // since marking waits for the save.
        QCOMPARE(linhas_de(u"BILMAPAS"_s), 1);
        QCOMPARE(da_secao(u"02"_s, u"S_TRA_PAS"_s), 4);
        QCOMPARE(situacoes(1005, 1009), u"EEEEE"_s);
    }

    void sem_lista_de_secoes_a_faixa_e_da_secao_digitada()
    {
        define_parametros(u"SNNNSNS"_s);
        Tdig_mapas2 f;
        identifica(f);
        digita(campo(&f, u"sec"_s), u"01"_s);
        faixa(f, 1005, 1009);
        redigita(campo(&f, u"sec"_s), u"02"_s);
        // faixa asks the section list for 01 by default, but with that list switched off the range
        // must take the 02 held by the field Seção. The grid below shows 01 and 02 for the two
        // ranges.
        faixa(f, 1049, 1052);
        QCOMPARE(coluna(grade(f, u"taloes_e"_s), 1).mid(0, 2), (QStringList{u"01"_s, u"02"_s}));
        QCOMPARE(campo<TIntEdit>(&f, u"pat"_s)->Value(), 4);
        f.IncluirClick();
        QCOMPARE(mensagens().texts(), QStringList{confirma_inclusao});
        QCOMPARE(da_secao(u"01"_s, u"S_TRA_PAS"_s), 5);
        QCOMPARE(da_secao(u"02"_s, u"S_TRA_PAS"_s), 4);
    }

    void outro_motorista_leva_as_faixas_e_seus_passageiros()
    {
        define_parametros(u"SNNNSSS"_s);
        Tdig_mapas2 f;
        identifica(f);
        digita(campo(&f, u"sec"_s), u"01"_s);
        faixa(f, 1005, 1009, u"01"_s);
        QCOMPARE(lanca(f)->texto(1, 5), u"5"_s);
        // Another driver's books are others: the ranges go, and the passengers they counted with them.
        redigita(campo(&f, u"mot"_s), u"110"_s);
        QCOMPARE(grade(f, u"taloes_e"_s)->linhas_preenchidas(), 0);
        QCOMPARE(lanca(f)->texto(1, 5), QString());
        // The same absence looks different in the two grids: the section shows a blank where the
        // count was, and the summary shows 0.00.
        QCOMPARE(campo<QuadroDeTotais>(&f, u"Lanca2"_s)->texto(1, 2), u"0.00"_s);
    }

    void gravacao_recusa_transito_que_nao_confere_com_as_faixas()
    {
        define_parametros(u"SNNNSSS"_s);
        // An imported map with transit passengers of section 02 and no range for them.
        fixture::insere(u"BILMAPAV"_s, {{u"V_EMP"_s, u"001"_s}, {u"V_DAT"_s, terca}, {u"V_HOR"_s, u"07:30"_s},
                                        {u"V_LIN"_s, u"001"_s}, {u"V_SEN"_s, u"I"_s}, {u"V_SIT"_s, u"I"_s},
                                        {u"V_MOT"_s, motorista}});
        fixture::insere(u"BILMAPAS"_s, {{u"S_EMP"_s, u"001"_s}, {u"S_DAT"_s, terca}, {u"S_HOR"_s, u"07:30"_s},
                                        {u"S_LIN"_s, u"001"_s}, {u"S_SEN"_s, u"I"_s}, {u"S_SEC"_s, u"02"_s},
                                        {u"S_TRA_PAS"_s, 3}, {u"S_TRA_TAR"_s, fixture::dinheiro("21")}});
        Tdig_mapas2 f;
        identifica(f);
        QVERIFY(f.Incluir()->isEnabled());
        f.IncluirClick();
        // These 3 passengers came with the imported map, not from tickets, so they can't be
        // matched to a range. The save stops before its question and names the section, because
        // the user may be looking at another one.
        QCOMPARE(mensagens().texts(), QStringList{total_transito + u"\nSeção: 02"_s});
        QCOMPARE(foco(), campo(&f, u"sec"_s));
        // The tab of the section at fault is brought forward: index 1 is 02 in the list 01, 02,
        // 05.
        QCOMPARE(campo<QTabBar>(&f, u"tabela"_s)->currentIndex(), 1);
        QCOMPARE(do_cabecalho(u"V_SIT"_s), u"I"_s);
        // Its tickets typed, the section counts them and the map is saved.
        mensagens().clear();
        digita(campo(&f, u"sec"_s), u"02"_s);
        // Three tickets for the three passengers. The count is replaced by the number of tickets
        // and not added to it, so the saved value is 3 and not 6.
        faixa(f, 1049, 1051, u"02"_s);
        f.IncluirClick();
        QCOMPARE(mensagens().texts(), QStringList{confirma_inclusao});
        QCOMPARE(do_cabecalho(u"V_SIT"_s), u"F"_s);
        QCOMPARE(da_secao(u"02"_s, u"S_TRA_PAS"_s), 3);
    }

    // ---- deleting a map whose books moved ----

    void exclusao_pula_talao_que_mudou_de_portador()
    {
        {
            Tdig_mapas2 f;
            mapa_completo(f);  // the range 1049-1052 runs over books 1001 and 1051
            f.IncluirClick();
            QCOMPARE(linhas_de(u"BILMAPAV"_s), 1);
        }
        // The second book changes hands after the sale, behind the form's back. The first one
        // stays with the driver, so one range now has a part that can be released and a part that
        // can't.
        db::executa(u"UPDATE BILBILHE SET B_FUN=? WHERE B_INI=?"_s, {outro_motorista, 1051});
        mensagens().clear();
        Tdig_mapas2 f;
        identifica(f);
        f.ExcluirClick();
        QCOMPARE(mensagens().texts(),
                 (QStringList{u"Você Confirma a Exclusão ?"_s,
                              u"Mapa excluído. Estes talões não estão mais com este motorista e seus bilhetes continuam "
                              u"vendidos:\nSérie 01: Talão de Passagem (1051 a 1100)"_s}));
        // The deletion did take place, so the notice about the other book is information and not
        // an error.
        QCOMPARE(mensagens().entries.last().kind, MessageService::Kind::Information);
        for (const QString& tabela : {u"BILMAPAV"_s, u"BILMAPAS"_s, u"BILMAPAT"_s}) QCOMPARE(linhas_de(tabela), 0);
        // 1049 and 1050 return to the driver, while 1051 and 1052 stay sold. A book now held by
        // someone else is left untouched.
        QCOMPARE(situacoes(1049, 1052), u"EEVV"_s);
        QVERIFY(!f.Excluir()->isEnabled());
    }

    // ---- keys for what the mouse does ----

    void teclas_devolvem_bilhetes_e_faixas()
    {
        define_parametros(u"SSSSSSS"_s);
        Tdig_mapas2 f;
        identifica(f);
        faixa(f, 1005, 1010);
        faixa(f, 1049, 1052);
        auto* faixas = grade(f, u"taloes_e"_s);
        QTest::keyClick(foco(), Qt::Key_T, Qt::AltModifier);
        QCOMPARE(campo<QTabWidget>(&f, u"taloes"_s)->currentIndex(), 1);
        QCOMPARE(foco(), faixas);
        // The shortcut lands on the last range typed, the one most likely to need correction. Up
        // then moves to the first, so Delete is seen to act on the current row and not on a fixed
        // one.
        QCOMPARE(faixas->currentRow(), 1);
        QTest::keyClick(faixas, Qt::Key_Up);
        QTest::keyClick(faixas, Qt::Key_Delete);
        QCOMPARE(campo<TIntEdit>(&f, u"ini_e"_s)->Value(), 1005);
        QCOMPARE(campo<TIntEdit>(&f, u"enc_e"_s)->Value(), 1010);
        QCOMPARE(coluna(faixas, 2).mid(0, 2), (QStringList{u"1049"_s, {}}));
        // The numbers return to the fields and so does the focus, ready to be retyped, as the
        // agency tickets do further down.
        QCOMPARE(foco(), campo(&f, u"ini_e"_s));

        digita(campo(&f, u"bil_a"_s), u"500"_s);
        campo<QPushButton>(&f, u"ok_a"_s)->click();
        QTest::keyClick(foco(), Qt::Key_A, Qt::AltModifier);
        QCOMPARE(campo<QTabWidget>(&f, u"taloes"_s)->currentIndex(), 0);
        QCOMPARE(foco(), grade(f, u"taloes_a"_s));
        QTest::keyClick(foco(), Qt::Key_Delete);
        QCOMPARE(campo<TIntEdit>(&f, u"bil_a"_s)->Value(), 500);
        QCOMPARE(grade(f, u"taloes_a"_s)->linhas_preenchidas(), 0);
        QCOMPARE(foco(), campo(&f, u"bil_a"_s));
        QVERIFY(mensagens().texts().isEmpty());
    }

    void teclas_das_unidades_e_das_paginas()
    {
        Tdig_mapas2 f;
        identifica(f);
        passageiros(f, u"01"_s, 12, 5);
        auto* l = lanca(f);
        auto* painel = campo<QFrame>(&f, u"mudanca"_s);
        // The first units offered: agency TUT (agency insurance has no price).
        QTest::keyClick(foco(), Qt::Key_U, Qt::AltModifier);
        QCOMPARE(foco(), l);
        QCOMPARE((std::pair{l->currentRow(), l->currentColumn()}), (std::pair{3, 1}));
        // From TUT in row 3 one step down is the toll in row 4 of the same agency column. Enter on
        // the cell then opens the panel that a double click would open.
        QTest::keyClick(l, Qt::Key_Down);
        QTest::keyClick(l, Qt::Key_Return);
        QVERIFY(painel->isVisible());
        QCOMPARE(campo<QLabel>(&f, u"muda1"_s)->text(), u"Agência"_s);
        QCOMPARE(campo<QLabel>(&f, u"muda2"_s)->text(), u"Pedágio"_s);
        QCOMPARE(foco(), campo(&f, u"muda_uni"_s));
        redigita(campo(&f, u"muda_uni"_s), u"10"_s);
        // Typing the 10 and leaving the field moved the focus to the confirm button, so this Enter
        // confirms. Ten units pass the limit because the agency has 12 passengers.
        QTest::keyClick(foco(), Qt::Key_Return);
        QVERIFY(!painel->isVisible());
        QCOMPARE(l->texto(4, 1), u"10"_s);
        QTest::keyClick(foco(), Qt::Key_U, Qt::AltModifier);
        // F2 opens the panel as Enter does. The shortcut before it went back to the first cell
        // offered, so the panel now names TUT and not the toll edited last.
        QTest::keyClick(l, Qt::Key_F2);
        QCOMPARE(campo<QLabel>(&f, u"muda2"_s)->text(), u"TUT"_s);

        auto* paginas = campo<QTabWidget>(&f, u"comuta"_s);
        QCOMPARE(paginas->currentIndex(), 0);
        QTest::keyClick(foco(), Qt::Key_R, Qt::AltModifier);
        QCOMPARE(paginas->currentIndex(), 1);
        QTest::keyClick(foco(), Qt::Key_C, Qt::AltModifier);
        QCOMPARE(paginas->currentIndex(), 0);
        QTest::keyClick(foco(), Qt::Key_R, Qt::AltModifier);
        // The first page answers to both C and Ç, so the test returns to the summary in between to
        // see each of them work.
        QTest::keyClick(foco(), Qt::Key_Ccedilla, Qt::AltModifier);
        QCOMPARE(paginas->currentIndex(), 0);
    }

    // Alt+I in the count being typed: the count's exit runs first, so the map saved holds it
    // (and the check of the transit total sees it).
    void atalho_de_incluir_termina_o_campo_digitado()
    {
        Tdig_mapas2 f;
        identifica(f);
        // The range goes in before the counts so that the transit field is the last one touched,
        // with its 4 still unfinished when the shortcut comes.
        faixa(f, 1049, 1052);
        digita(campo(&f, u"sec"_s), u"01"_s);
        digita(campo(&f, u"paa"_s), u"3"_s);
        QCOMPARE(foco(), campo(&f, u"pat"_s));
        digita(campo(&f, u"pat"_s), u"4"_s, false);
        // The key goes to the form, and the focus is still in the transit field. The save may run
        // after the key event returns, so the row count is awaited before the rest is compared.
        QTest::keyClick(&f, Qt::Key_I, Qt::AltModifier);
        QTRY_COMPARE(linhas_de(u"BILMAPAV"_s), 1);
        QCOMPARE(mensagens().texts(), QStringList{confirma_inclusao});
        QCOMPARE(da_secao(u"01"_s, u"S_AGE_PAS"_s), 3);
        QCOMPARE(da_secao(u"01"_s, u"S_TRA_PAS"_s), 4);
        QCOMPARE(situacoes(1049, 1052), u"VVVV"_s);
    }

    // The same departure saved first at another workstation: told in the system's words, the
    // server's text kept out of the box, nothing of this map stored and the form kept.
    void mapa_ja_digitado_em_outra_estacao()
    {
        Tdig_mapas2 f;
        mapa_completo(f);
        // Inserted after the form has looked the departure up and found no map. The form still
        // takes its own as new, and the conflict comes to light when it writes the header.
        fixture::insere(u"BILMAPAV"_s, {{u"V_EMP"_s, u"001"_s}, {u"V_DAT"_s, terca}, {u"V_HOR"_s, u"07:30"_s},
                                        {u"V_LIN"_s, u"001"_s}, {u"V_SEN"_s, u"I"_s}, {u"V_SIT"_s, u"D"_s}});
        f.IncluirClick();
        QCOMPARE(mensagens().texts(),
                 (QStringList{confirma_inclusao, u"Mapa de viagem já digitado em outra estação de trabalho"_s}));
        QCOMPARE(mensagens().entries.last().kind, MessageService::Kind::Error);
        QCOMPARE(linhas_de(u"BILMAPAV"_s), 1);
        // The single header is the other workstation's. No section rows and no sold tickets show
        // that the failed save left nothing of its own behind.
        QCOMPARE(linhas_de(u"BILMAPAS"_s), 0);
        QCOMPARE(situacoes(1049, 1052), u"EEEE"_s);
        QCOMPARE(lanca(f)->texto(1, 1), u"3"_s);
    }

    void gravacao_recusada_guarda_o_que_foi_digitado_data()
    {
        QTest::addColumn<bool>("bilhete_vendido");  // else the header stored meanwhile
        QTest::newRow("bilhete vendido por outra estação") << true;
        QTest::newRow("mapa gravado por outra estação") << false;
    }

    void gravacao_recusada_guarda_o_que_foi_digitado()
    {
        QFETCH(bool, bilhete_vendido);
        Tdig_mapas2 f;
        mapa_completo(f);
        if (bilhete_vendido) {
            // The sale is committed before the form saves, as another workstation would have done.
            // Ticket 1051 was free when the range was typed, so the refusal has to come from a
            // second look at the books during the save.
            db::Transaction tx;
            QVERIFY(bilhetes::marca_no_razao({u"001"_s, u"01"_s, 50, 1051, 1051, bilhetes::situacao::vendido,
                                                      u"E"_s, u'F', motorista}).ok());
            tx.commit();
        } else {
            fixture::insere(u"BILMAPAV"_s, {{u"V_EMP"_s, u"001"_s}, {u"V_DAT"_s, terca}, {u"V_HOR"_s, u"07:30"_s},
                                            {u"V_LIN"_s, u"001"_s}, {u"V_SEN"_s, u"I"_s}, {u"V_SIT"_s, u"D"_s}});
        }
        f.IncluirClick();
        // The first message is the question and the second the refusal: this check runs after the
        // user has confirmed.
        QCOMPARE(mensagens().texts().size(), 2);
        if (bilhete_vendido) {
            QCOMPARE(mensagens().last(), u"Talão de Passagem Nº 1051 não disponível"_s);
        } else {
            QCOMPARE(mensagens().entries.last().kind, MessageService::Kind::Error);
            QVERIFY(!mensagens().last().isEmpty());
        }
        // Nothing stored, nothing lost: corrected, the same map can be saved again.
        QCOMPARE(linhas_de(u"BILMAPAS"_s), 0);
        QCOMPARE(linhas_de(u"BILMAPAT"_s), 0);
        // 1049 and 1050 come before the sold ticket and belong to another book, and they are still
        // E. The range is marked as a whole or not at all.
        QCOMPARE(situacoes(1049, 1050), u"EE"_s);
        QVERIFY(f.Incluir()->isEnabled());
        QCOMPARE(campo<QLineEdit>(&f, u"lin"_s)->text(), u"001"_s);
        QCOMPARE(lanca(f)->texto(1, 1), u"3"_s);
        QCOMPARE(grade(f, u"taloes_e"_s)->linhas_preenchidas(), 1);
        // The other row ends here, since its departure has already been stored by someone else and
        // can't be saved as new.
        if (!bilhete_vendido) return;
        duplo_clique(grade(f, u"taloes_e"_s), 0);
        // 1046-1049 again has four tickets for the four transit passengers, and it lies entirely
        // in the first book, away from the sold 1051. The rest of the map is saved as it was typed
        // the first time.
        faixa(f, 1046, 1049);
        mensagens().clear();
        f.IncluirClick();
        QCOMPARE(mensagens().texts(), QStringList{confirma_inclusao});
        QCOMPARE(situacoes(1046, 1049), u"VVVV"_s);
    }
};

BIL_DB_TEST_MAIN(TstDigMapas2)
#include "tst_dig_mapas2.moc"
