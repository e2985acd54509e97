// The demo data: companies, users with their access strings and passwords, the rows the forms read
// from the other modules, a month of timetables and trip maps with the drivers' ticket books, and
// the refusal to fill a database twice.
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "demo/demo_data.h"
#include "demo/demo_bilheteria.h"
#include "demo/demo_calendario.h"
#include "demo/demo_horarios.h"
#include "demo/demo_mapas.h"
#include "stock/movimento_bilhetes.h"
#include "trips/horarios.h"
#include "trips/importacao_vendas.h"
#include "support/modelo_demo.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QtTest>
#include <map>
#include <set>

namespace {
// The table name is spliced into the text because a parameter marker can stand only for a value,
// never for a table. Callers must therefore pass names fixed in this source, as they all do here.
int contagem(const QString& tabela)
{
    return db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt();
}

// The columns of a user's row that the tests compare. A default-made one, with empty strings and
// numero 0, stands for a user that was not found.
struct Usuario {
    QString senha, liberado, acessos;
    int numero = 0;
};

// Pads the code with blanks to ten characters before binding it, so "ADMIN" is sought as ADMIN
// plus five blanks; a longer code would go through uncut. When no row matches, the empty Usuario
// makes the caller's comparison fail on the value it expected instead of stopping here.
Usuario usuario(const QString& codigo)
{
    db::Query q(QStringLiteral("SELECT * FROM USUARIOS WHERE U_COD=?"));
    q.add(codigo.leftJustified(10, u' '));
    q.exec();
    if (!q.next()) return {};
    return {q.text(QStringLiteral("U_SEN")), q.text(QStringLiteral("U_LIB")), q.text(QStringLiteral("U_SI13")),
            q.integer(QStringLiteral("U_NUM"))};
}
}  // namespace

// No model is handed to the base, so init() gives each test function, and each data row of one, a
// database with the bare schema. Functions that need the demo rows switch to a copy of the filled
// model with recomeca_de() before reading anything. QtTest calls the _data functions before
// init(), so those may only build values and must not touch the database.
class TstDemoData : public TesteBanco {
    Q_OBJECT

private slots:
    void preencheBancoVazio();
    void linhasSecoesEGruposConsistentes_data();
    void linhasSecoesEGruposConsistentes();
    void horariosDoMes();
    void bilheteriaDoMes();
    void mapasDoMes();
    void acessosDoBilheteiro();
    void segundaCargaRecusada();
    void arquivoDeVendasDaDemo();
    void pascoa_data();
    void pascoa();
    void senhaValida_data();
    void senhaValida();

private:
    // These two are plain members and not slots, so QtTest does not run them as tests of their
    // own. mapasDoMes() calls them, in this order, once it has filled the maps they read.
    void confereRazao(const demo::MapasDoMes& feito);
    void confereFiguras(const demo::MapasDoMes& feito, const QDate& hoje);
};

// Works on the bare schema from init() and calls the fill itself, where most of the other
// functions start from a ready copy. The emptiness check on both sides of the fill shows that
// banco_vazio() changes its answer because of it.
void TstDemoData::preencheBancoVazio()
{
    QVERIFY(demo::banco_vazio());

    // Lower case and five characters long, so both the change to upper case and the five leading
    // zeros can be seen in the stored password.
    demo::preenche_dados_demo(QStringLiteral("abc12"));
    banco().reopen();

    QVERIFY(!demo::banco_vazio());
    QCOMPARE(contagem(QStringLiteral("CTBEMPR2")), 2);
    QCOMPARE(contagem(QStringLiteral("USUARIOS")), 3);
    const Usuario admin = usuario(QStringLiteral("ADMIN"));
    // Stored as the login compares it: upper case, zero-padded to 10.
    QCOMPARE(admin.senha, QStringLiteral("00000ABC12"));
    QCOMPARE(admin.liberado, QStringLiteral("S"));
    // All 160 positions are set for the administrator; acessosDoBilheteiro() checks the
    // contrasting case, a string of the same length with only 25 set.
    QCOMPARE(admin.acessos, QString(160, u'1'));
    QCOMPARE(admin.numero, 1);
    const Usuario bloqueado = usuario(QStringLiteral("BLOQUEADO"));
    // The blocked user gets the same password as the administrator, so what sets the two apart is
    // the N in liberado.
    QCOMPARE(bloqueado.senha, QStringLiteral("00000ABC12"));
    QCOMPARE(bloqueado.liberado, QStringLiteral("N"));
    QCOMPARE(bloqueado.numero, 3);
    QCOMPARE(usuario(QStringLiteral("BILHETEIRO")).liberado, QStringLiteral("S"));

    // Every registry form has rows to show.
    for (const char* tabela : {"MANCARRO", "CPGCONTA", "CPGBANCO", "FOLFUNCA", "FOLCONDI", "FOLFUNCI", "RECMUNIC",
                               "RECPONTO", "RECLINHA", "RECITINE", "RECPARAM", "BILSECAO", "BILASSOL", "BILAGRUL",
                               "BILAGRUS", "RECLOCAL", "BILTIPOP", "FREFUNCI", "BILHORAR"})
        QVERIFY2(contagem(QString::fromLatin1(tabela)) > 0, tabela);
    // Boardings at the ticket offices, each with the office that recorded it, and the trips of the
    // tracking system's table, which only the demo creates.
    QVERIFY(contagem(QStringLiteral("BILEMBARQUE")) > 0);
    QCOMPARE(contagem(QStringLiteral("BILEMBAGENT")), contagem(QStringLiteral("BILEMBARQUE")));
    QVERIFY(contagem(QStringLiteral("DRH_PontoI")) > 0);
    // Only active vehicles are offered; one sold bus stays out of the look-up.
    QCOMPARE(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM MANCARRO WHERE C_EMP=? AND C_CON=?"),
                             {QStringLiteral("001"), QStringLiteral("A")}).toInt(), 11);
    // Group 2 matters beyond this count: the timetable rule "horário sem motorista da empresa"
    // accepts a driver only if his function is in that group.
    QVERIFY(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM FOLFUNCA WHERE F_EM=? AND F_GR=?"),
                            {QStringLiteral("001"), 2}).toInt() > 0);
    // Every employee's function is registered by the employee's own company; every condition exists.
    QCOMPARE(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM FREFUNCI WHERE NOT EXISTS (SELECT 1 FROM FOLFUNCA "
                                            "WHERE F_EM=F_EMP AND F_CO=F_FUN) OR NOT EXISTS (SELECT 1 FROM FOLCONDI "
                                            "WHERE C_CO=F_CON)")).toInt(), 0);
    // The national holidays from the year the timetables begin to the next one, Good Friday and
    // Christmas among them.
    const QDate hoje = QDate::currentDate();
    const int ano = hoje.year();
    // Counts both end years, hence the second + 1. In mid-June 2025 the timetables begin in May
    // 2025, so the years are 2025 and 2026 and 26 rows are expected. On 10 January 2025 they begin
    // in December 2024, which makes three years and 39 rows.
    const int anos = ano + 1 - demo::primeiro_dia_dos_horarios(hoje).year() + 1;
    // The municipal holiday is left out by name because the 13 per year are the national ones; its
    // rows must not disturb the product.
    QCOMPARE(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM RECFERIA WHERE F_FE<>?"),
                             {QString::fromUtf8(demo::feriado_municipal)}).toInt(), 13 * anos);
    // Good Friday is two days before Easter: 5 April 2026 gives 3 April. Christmas is taken from
    // the next year, so the far end of the filled range is checked too. Expecting exactly one row
    // catches a holiday entered twice as well as a missing one.
    for (const QDate& d : {demo::pascoa(ano).addDays(-2), QDate(ano + 1, 12, 25)})
        QCOMPARE(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM RECFERIA WHERE F_DA=?"), {d}).toInt(), 1);
}

// Each data row carries a whole SQL statement as text, and the test function below runs it. To add
// a rule, write a query that counts its violations and returns a single number; the row's name is
// what the test report shows when it fails.
void TstDemoData::linhasSecoesEGruposConsistentes_data()
{
    // Each statement counts the rows that break one rule of the demo data; all must count none.
    QTest::addColumn<QString>("violacoes");
    // The newest tariff date of the whole table, not of each section. A section that has rows only
    // under an older date therefore counts as no longer in force in the rules that use this.
    const QString latest = QStringLiteral("(SELECT MAX(S_DAT) FROM BILSECAO)");
    // The self-join finds each offending pair twice, as (a, b) and as (b, a). That does no harm
    // while the expected count is zero, but the figure in a failure is not the number of lines at
    // fault.
    QTest::newRow("código de linha em duas empresas")
        << QStringLiteral("SELECT COUNT(*) FROM RECLINHA a, RECLINHA b WHERE a.L_COD=b.L_COD AND a.L_EMP<>b.L_EMP");
    QTest::newRow("associação sem linha")
        << QStringLiteral("SELECT COUNT(*) FROM BILASSOL WHERE NOT EXISTS (SELECT 1 FROM RECLINHA WHERE L_COD=AL_LIN)");
    QTest::newRow("associação sem seção vigente")
        << QStringLiteral("SELECT COUNT(*) FROM BILASSOL WHERE NOT EXISTS (SELECT 1 FROM BILSECAO WHERE S_COD=AL_SEC AND S_DAT=%1)")
               .arg(latest);
    QTest::newRow("linha sem seções")
        << QStringLiteral("SELECT COUNT(*) FROM RECLINHA WHERE NOT EXISTS (SELECT 1 FROM BILASSOL WHERE AL_LIN=L_COD)");
    // Unlike the rule for associations, this one looks at the sections of every tariff date, so an
    // old tariff may not hold a section that no line uses.
    QTest::newRow("seção sem linha")
        << QStringLiteral("SELECT COUNT(*) FROM BILSECAO WHERE NOT EXISTS (SELECT 1 FROM BILASSOL WHERE AL_SEC=S_COD)");
    // Three blanks in S_LINHA mean that the section is allocated to no line, so those rows are
    // passed over here and in the next rule.
    QTest::newRow("alocação em linha inexistente")
        << QStringLiteral("SELECT COUNT(*) FROM BILSECAO WHERE S_LINHA<>'   ' AND NOT EXISTS "
                          "(SELECT 1 FROM RECLINHA WHERE L_COD=S_LINHA)");
    // Stricter than the rule before it: the line must not only exist but also be associated with
    // this very section.
    QTest::newRow("alocada a linha que não serve")
        << QStringLiteral("SELECT COUNT(*) FROM BILSECAO WHERE S_LINHA<>'   ' AND NOT EXISTS "
                          "(SELECT 1 FROM BILASSOL WHERE AL_LIN=S_LINHA AND AL_SEC=S_COD)");
    QTest::newRow("grupo com linha inexistente")
        << QStringLiteral("SELECT COUNT(*) FROM BILAGRUL WHERE NOT EXISTS (SELECT 1 FROM RECLINHA WHERE L_COD=AGL_LIN)");
    QTest::newRow("grupo com seção inexistente")
        << QStringLiteral("SELECT COUNT(*) FROM BILAGRUS WHERE NOT EXISTS (SELECT 1 FROM BILSECAO WHERE S_COD=AGS_SEC AND S_DAT=%1)")
               .arg(latest);
    QTest::newRow("linha fora dos grupos")
        << QStringLiteral("SELECT COUNT(*) FROM RECLINHA WHERE NOT EXISTS (SELECT 1 FROM BILAGRUL WHERE AGL_LIN=L_COD)");
    QTest::newRow("seção fora dos grupos")
        << QStringLiteral("SELECT COUNT(*) FROM BILSECAO WHERE NOT EXISTS (SELECT 1 FROM BILAGRUS WHERE AGS_SEC=S_COD)");
    // A series reaches its lines and sections through its two groups, so both must have members.
    // T_QTD is the number of tickets in a book, which confereRazao() uses to work out where each
    // book begins and ends; it must lie from 1 to 100.
    QTest::newRow("série sem seus grupos")
        << QStringLiteral("SELECT COUNT(*) FROM BILTALAO WHERE NOT EXISTS (SELECT 1 FROM BILAGRUL WHERE AGL_COD=T_AGL) "
                          "OR NOT EXISTS (SELECT 1 FROM BILAGRUS WHERE AGS_COD=T_AGS) OR T_QTD<1 OR T_QTD>100");
    // The two tables are joined inside the NOT EXISTS, so a company is counted in either case:
    // when it has no parameters row, and when it has one whose P_SER_A names no series.
    QTest::newRow("empresa sem parâmetros ou série desconhecida")
        << QStringLiteral("SELECT COUNT(*) FROM CTBEMPR2 WHERE NOT EXISTS (SELECT 1 FROM BILPARAM, BILTALAO "
                          "WHERE P_EMP=E_CO AND T_COD=P_SER_A)");
    // The chart of accounts is looked up under company 001 whatever company the parameters belong
    // to; the ticket office lines are checked against the same chart.
    QTest::newRow("conta dos parâmetros fora do plano")
        << QStringLiteral("SELECT COUNT(*) FROM BILPARAM WHERE NOT EXISTS (SELECT 1 FROM CPGCONTA WHERE C_EM='001' "
                          "AND C_CO=P_REC1) OR NOT EXISTS (SELECT 1 FROM CPGCONTA WHERE C_EM='001' AND C_CO=P_DES8)");
    QTest::newRow("responsável do estoque desconhecido")
        << QStringLiteral("SELECT COUNT(*) FROM BILPARAM WHERE NOT EXISTS (SELECT 1 FROM FREFUNCI WHERE F_COD=P_RES "
                          "AND F_EMP=P_EMP)");
    // The driver must be an employee of the timetable's own company, and his function must be
    // registered by that company in group 2. A driver with the right function in the other company
    // is a violation.
    QTest::newRow("horário sem motorista da empresa")
        << QStringLiteral("SELECT COUNT(*) FROM BILHORAR WHERE NOT EXISTS (SELECT 1 FROM FREFUNCI, FOLFUNCA "
                          "WHERE F_COD=H_MOT AND F_EMP=H_EMP AND F_EM=F_EMP AND F_CO=F_FUN AND F_GR=2)");
    QTest::newRow("horário sem veículo em serviço da empresa")
        << QStringLiteral("SELECT COUNT(*) FROM BILHORAR WHERE NOT EXISTS (SELECT 1 FROM MANCARRO "
                          "WHERE C_EMP=H_EMP AND C_COD=H_CAR AND C_CON='A')");
    QTest::newRow("horário em linha de outra empresa")
        << QStringLiteral("SELECT COUNT(*) FROM BILHORAR WHERE NOT EXISTS (SELECT 1 FROM RECLINHA "
                          "WHERE L_EMP=H_EMP AND L_COD=H_LIN)");
    // A service number may come back on the same day only for the same departure, that is with
    // equal type, line, direction and time. This also lets each row be joined with itself without
    // being counted.
    QTest::newRow("serviço repetido na empresa e data")
        << QStringLiteral("SELECT COUNT(*) FROM BILHORAR a, BILHORAR b WHERE a.H_EMP=b.H_EMP AND a.H_DAT=b.H_DAT "
                          "AND a.H_SE1=b.H_SE1 AND (a.H_TIP<>b.H_TIP OR a.H_LIN<>b.H_LIN OR a.H_SEN<>b.H_SEN "
                          "OR a.H_HOR<>b.H_HOR)");
    // The four service columns must hold one and the same positive number, and the four day flags
    // must all be S.
    QTest::newRow("horário fora do padrão do cadastro")
        << QStringLiteral("SELECT COUNT(*) FROM BILHORAR WHERE H_SE1<=0 OR H_SE2<>H_SE1 OR H_SE3<>H_SE1 "
                          "OR H_SE4<>H_SE1 OR H_UTI<>'S' OR H_SAB<>'S' OR H_DOM<>'S' OR H_FER<>'S'");
    QTest::newRow("bilheteria sem funcionário responsável")
        << QStringLiteral("SELECT COUNT(*) FROM BILAGENT WHERE A_TIP='B' AND NOT EXISTS (SELECT 1 FROM FREFUNCI "
                          "WHERE F_COD=A_FUN)");
}

void TstDemoData::linhasSecoesEGruposConsistentes()
{
    QFETCH(QString, violacoes);
    // init() has just made a bare schema, so it is swapped for a filled copy. This happens for
    // each data row, and no rule sees the leftovers of another.
    recomeca_de(modelo_demo(QStringLiteral("1234")));
    QCOMPARE(db::valor_unico(violacoes).toInt(), 0);
    // Both companies have lines of their own.
    for (const QString& empresa : {QStringLiteral("001"), QStringLiteral("002")})
        QVERIFY(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM RECLINHA WHERE L_EMP=?"), {empresa}).toInt() > 0);
}

void TstDemoData::horariosDoMes()
{
    const QDate hoje = QDate::currentDate();
    recomeca_de(modelo_demo(QStringLiteral("1234")));
    // Joins the condition to the fixed part of the statement and binds the values in the order of
    // its question marks. Only literals are passed as the condition; dates and companies go
    // through the values.
    const auto conta = [](const QString& condicao, const QVariantList& valores) {
        return db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM BILHORAR WHERE ") + condicao, valores).toInt();
    };
    // Every day of the month up to today and of the three days after it has normal departures in
    // both companies, in both directions; weekdays more than Sundays.
    const QDate primeiro = demo::primeiro_dia_dos_horarios(hoje), ultimo = demo::ultimo_dia_dos_horarios(hoje);
    // The two ends make a window of 34 days: 30 before today, today, and 3 after. With two
    // companies and two directions the loop below makes 136 checks, each needing at least one
    // normal departure.
    QCOMPARE(primeiro, hoje.addDays(-30));
    QCOMPARE(ultimo, hoje.addDays(3));
    for (QDate d = primeiro; d <= ultimo; d = d.addDays(1))
        for (const QString& empresa : {QStringLiteral("001"), QStringLiteral("002")})
            for (const QString& sentido : {QStringLiteral("I"), QStringLiteral("V")})
                QVERIFY2(conta(QStringLiteral("H_EMP=? AND H_DAT=? AND H_TIP='1' AND H_SEN=?"), {empresa, d, sentido}) > 0,
                         qPrintable(d.toString(Qt::ISODate) + empresa + sentido));
    // Together with the loop above this fixes the window exactly: every day inside has departures
    // and no row lies outside.
    QCOMPARE(conta(QStringLiteral("H_DAT<? OR H_DAT>?"), {primeiro, ultimo}), 0);
    QDate domingo = primeiro, util = primeiro;
    // The day of the week alone is not enough, since a holiday that falls on a Sunday has its own
    // day type and timetable. Such a Sunday is skipped. The search begins at the first day of the
    // window, whose 34 days contain at least four Sundays.
    while (domingo.dayOfWeek() != Qt::Sunday || horarios::tipo_do_dia(domingo) != QStringLiteral("Domingo"))
        domingo = domingo.addDays(1);
    while (horarios::tipo_do_dia(util) != QStringLiteral("Dia Útil")) util = util.addDays(1);
    QVERIFY(conta(QStringLiteral("H_DAT=?"), {util}) > conta(QStringLiteral("H_DAT=?"), {domingo}));
    // A few extra departures: on every Friday in both companies.
    for (QDate sexta = primeiro; sexta <= ultimo; sexta = sexta.addDays(1)) {
        if (sexta.dayOfWeek() != Qt::Friday) continue;
        for (const QString& empresa : {QStringLiteral("001"), QStringLiteral("002")})
            QVERIFY(conta(QStringLiteral("H_EMP=? AND H_DAT=? AND H_TIP='2'"), {empresa, sexta}) > 0);
    }
    // The month has a holiday, with the holiday timetable.
    QDate feriado;
    // Stops at the first holiday strictly before today, so one that falls today or in the three
    // days ahead does not satisfy the check. An invalid date means that none was found.
    for (QDate d = primeiro; d < hoje && !feriado.isValid(); d = d.addDays(1))
        if (horarios::tipo_do_dia(d) == QStringLiteral("Feriado")) feriado = d;
    QVERIFY(feriado.isValid());
    // Only normal departures are compared. The working day found above may be a Friday, and its
    // extra departures would otherwise raise its count and make the difference easier to reach.
    QVERIFY(conta(QStringLiteral("H_DAT=? AND H_TIP='1'"), {feriado}) < conta(QStringLiteral("H_DAT=? AND H_TIP='1'"), {util}));
}

// The ticket offices' month obeys the daily summary's rules: each kind's columns are the sums of
// its lines, the cards total is credit plus debit, each day carries the previous day's retained
// balance and change fund, nothing is left negative to deposit; and it shows every kind of line,
// every card brand with a reversal, a locked day and clerk differences in both companies.
void TstDemoData::bilheteriaDoMes()
{
    const QDate hoje = QDate::currentDate();
    recomeca_de(modelo_demo(QStringLiteral("1234")));
    using Chave = std::tuple<QString, QDate, QString, int>;  // company, date, office, kind
    // Count and value summed over the detail lines, to be set against the summary columns further
    // down. Reading a missing key creates a pair of zeros, so a kind without lines on some day
    // requires zero in its column for that day.
    std::map<Chave, std::pair<qint64, Money>> somas;
    std::set<int> tipos;
    std::set<std::pair<int, QString>> bandeiras;
    db::Query d(QStringLiteral("SELECT D_EMP,D_DAT,D_BIL,D_TIP,D_QTD,D_VLR,D_OBS FROM BILDETALHES"));
    d.exec();
    while (d.next()) {
        const int tipo = d.integer(QStringLiteral("D_TIP"));
        auto& soma = somas[{d.text(QStringLiteral("D_EMP")), d.date(QStringLiteral("D_DAT")), d.text(QStringLiteral("D_BIL")), tipo}];
        soma.first += d.integer(QStringLiteral("D_QTD"));
        soma.second += d.money(QStringLiteral("D_VLR"));
        tipos.insert(tipo);
        // For kinds 6 and 7, the two card kinds, D_OBS holds the brand. It is kept together with
        // the kind because brand 5 occurs under both.
        if (tipo == 6 || tipo == 7) bandeiras.insert({tipo, d.text(QStringLiteral("D_OBS"))});
    }
    // Every line is booked under an account of the chart, and belongs to a summary.
    QCOMPARE(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM BILDETALHES WHERE NOT EXISTS (SELECT 1 FROM CPGCONTA "
                                            "WHERE C_EM='001' AND C_CO=D_CON) OR NOT EXISTS (SELECT 1 FROM "
                                            "BIL_RESUMO_BILHETERIA WHERE BP_EMP=D_EMP AND BP_DAT=D_DAT AND BP_BIL=D_BIL)"))
                 .toInt(),
             0);
    // Comparing whole sets makes an unexpected kind fail as surely as a missing one. Kind 5 is
    // absent on purpose: no detail line feeds BP_R_VLR5, which holds the amount carried from the
    // day before and is checked separately.
    QCOMPARE(tipos, (std::set<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    const std::set<std::pair<int, QString>> todas{{6, QStringLiteral("1")}, {6, QStringLiteral("3")}, {6, QStringLiteral("4")},
                                                  {6, QStringLiteral("5")}, {7, QStringLiteral("0")}, {7, QStringLiteral("2")},
                                                  {7, QStringLiteral("5")}};
    QCOMPARE(bandeiras, todas);

    // Kind, its value column and its count column (empty: none).
    const struct { int tipo; const char* valor; const char* quantidade; } colunas[] = {
        {1, "BP_R_VLR1", "BP_R_QTD1"}, {2, "BP_R_VLR2", "BP_R_QTD2"}, {3, "BP_R_VLR3", "BP_R_QTD3"}, {4, "BP_R_VLR4", ""},
        {6, "BP_D_CAR1", ""}, {7, "BP_D_CAR2", ""}, {8, "BP_D_VLR2", ""}, {9, "BP_D_VLR3", ""}, {10, "BP_D_VLR4", ""},
        {11, "BP_D_VLR5", "BP_D_QTD5"}, {12, "BP_D_VLR6", "BP_D_QTD6"}, {13, "BP_D_VLR7", "BP_D_QTD7"},
        {14, "BP_D_VLR8", ""}, {15, "BP_D_VLR9", ""}, {16, "BP_D_VLR10", ""}};
    // The order is part of the test: the carried balance is compared with the row read just
    // before, so the days of one office must follow one another. Sorting by date first would mix
    // the offices and break the chain.
    db::Query r(QStringLiteral("SELECT * FROM BIL_RESUMO_BILHETERIA ORDER BY BP_EMP,BP_BIL,BP_DAT"));
    r.exec();
    std::set<QString> empresas;
    int bloqueados = 0, dias = 0;
    // This and the next two variables remember the row before: its company and office, its date
    // and the amount it passes on. Empty at the start, they make the first row count as one with
    // no predecessor.
    QString anterior;
    QDate dia_anterior;
    Money carregado;
    while (r.next()) {
        ++dias;
        const QString emp = r.text(QStringLiteral("BP_EMP")), bil = r.text(QStringLiteral("BP_BIL"));
        const QDate dat = r.date(QStringLiteral("BP_DAT"));
        const QString onde = emp + QLatin1Char(' ') + bil + QLatin1Char(' ') + dat.toString(Qt::ISODate);
        empresas.insert(emp);
        // Any situation other than A counts as locked. Exactly one such day is expected over both
        // companies and the whole period.
        if (r.text(QStringLiteral("BP_SIT")) != QStringLiteral("A")) ++bloqueados;
        QVERIFY(dat >= demo::primeiro_dia_da_bilheteria(hoje) && dat <= demo::ultimo_dia_da_bilheteria(hoje));
        for (const auto& c : colunas) {
            // Fetched for every kind in the table, including those without lines on this day, so a
            // summary column filled without any detail line behind it is caught.
            const auto soma = somas[{emp, dat, bil, c.tipo}];
            QVERIFY2(r.money(QString::fromLatin1(c.valor)) == soma.second, qPrintable(onde + QLatin1Char(' ') + c.valor));
            if (*c.quantidade)
                QVERIFY2(r.integer(QString::fromLatin1(c.quantidade)) == soma.first, qPrintable(onde + QLatin1Char(' ') + c.quantidade));
        }
        const auto m = [&](const char* coluna) { return r.money(QString::fromLatin1(coluna)); };
        // The cards total has no detail kind of its own, so it is checked against its two parts,
        // which the loop above has already matched with the lines of kinds 6 and 7.
        QVERIFY2(m("BP_D_VLR1") == m("BP_D_CAR1") + m("BP_D_CAR2"), qPrintable(onde));
        // The previous calendar day's retained balance and change fund; nothing before the first day.
        const bool seguido = anterior == emp + bil && dia_anterior.addDays(1) == dat;
        // The carried amount is due only if the row before is the same office of the same company
        // exactly one day earlier. If that day kept 30.00 and a change fund of 200.00, this one
        // must open with 230.00. After a gap in the dates or a change of office it must be zero.
        QVERIFY2(m("BP_R_VLR5") == (seguido ? carregado : Money()), qPrintable(onde));
        // The cards enter once, through their total BP_D_VLR1, and not again through the two
        // parts. BP_R_VLR4 is left out here and added in the next step.
        const Money liquido = m("BP_R_VLR1") + m("BP_R_VLR2") + m("BP_R_VLR3") - m("BP_D_VLR1") - m("BP_D_VLR2")
                              - m("BP_D_VLR3") - m("BP_D_VLR4") - m("BP_D_VLR5") - m("BP_D_VLR6") - m("BP_D_VLR7")
                              - m("BP_D_VLR8") - m("BP_D_VLR9") - m("BP_D_VLR10") - m("BP_D_VLR13") + m("BP_R_VLR5");
        // What stays in the office is taken off before the deposit: the change fund and the
        // retained balance BP_D_VLR12, the same two amounts handed to the next day below. With a
        // net of 500.00, a fund of 200.00, 50.00 retained and the other two columns at zero,
        // 250.00 is left to deposit.
        const Money deposito = liquido + m("BP_R_VLR4") - m("BP_D_VLR11") - m("BP_FUNDOTROCO") - m("BP_D_VLR12");
        QVERIFY2(deposito >= Money(), qPrintable(onde));
        // These updates must come after all checks of the row, which still need the values of the
        // day before.
        anterior = emp + bil;
        dia_anterior = dat;
        carregado = m("BP_D_VLR12") + m("BP_FUNDOTROCO");
    }
    // Guards the loop as well as the amount of data: with an empty summary table none of the
    // checks inside it would have run. The rows are counted over all offices of both companies.
    QVERIFY(dias >= 60);
    QCOMPARE(bloqueados, 1);
    QCOMPARE(empresas, (std::set<QString>{QStringLiteral("001"), QStringLiteral("002")}));
    for (const QString& empresa : {QStringLiteral("001"), QStringLiteral("002")})
        QVERIFY(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM BIL_DIF_BILHETEIRO WHERE DB_EMP=?"), {empresa}).toInt() > 0);
}

void TstDemoData::pascoa_data()
{
    // The column name must match the one given to QFETCH. The rows cover both months in which
    // Easter can fall.
    QTest::addColumn<QDate>("pascoa");
    QTest::newRow("2024") << QDate(2024, 3, 31);
    QTest::newRow("2026") << QDate(2026, 4, 5);
    QTest::newRow("2027") << QDate(2027, 3, 28);
    // 25 April is the latest date Easter can have, so this row tests the upper limit of the
    // calculation.
    QTest::newRow("2038") << QDate(2038, 4, 25);
}

void TstDemoData::pascoa()
{
    QFETCH(QDate, pascoa);
    // Only the year goes in and the full date must come back. The local variable hides the test's
    // own name, and the namespace qualifier selects the function under test.
    QCOMPARE(demo::pascoa(pascoa.year()), pascoa);
}

void TstDemoData::acessosDoBilheteiro()
{
    recomeca_de(modelo_demo(QStringLiteral("1234")));
    const QString a = usuario(QStringLiteral("BILHETEIRO")).acessos;
    QCOMPARE(a.size(), 160);
    QString esperado(160, u'0');
    // The positions are numbered from 1 while the string is indexed from 0, hence the p - 1:
    // position 10 sets index 9.
    for (int p : {10, 11, 12, 21, 29, 30, 32, 34}) esperado[p - 1] = u'1';
    // Both ends are included, which gives 17 positions. With the eight above, 25 are set and the
    // other 135 stay 0. Because the whole string is compared, one access too many fails just like
    // one too few.
    for (int p = 61; p <= 77; ++p) esperado[p - 1] = u'1';
    QCOMPARE(a, esperado);
    QCOMPARE(usuario(QStringLiteral("BILHETEIRO")).senha, QStringLiteral("0000001234"));
}

void TstDemoData::segundaCargaRecusada()
{
    recomeca_de(modelo_demo(QStringLiteral("1234")));
    // banco_vazio() only reports that the database is filled. The call that follows ignores this
    // answer and goes ahead, to show that the fill itself refuses.
    QVERIFY(!demo::banco_vazio());

    // Filling again anyway fails as a whole and leaves the first load as it was.
    QVERIFY_THROWS_EXCEPTION(db::DbError, demo::preenche_dados_demo(QStringLiteral("9999")));
    // The second attempt used the password 9999 instead of 1234. Had any part of it remained, it
    // would show as extra companies or users, or as a changed password for the administrator.
    QCOMPARE(contagem(QStringLiteral("CTBEMPR2")), 2);
    QCOMPARE(contagem(QStringLiteral("USUARIOS")), 3);
    QCOMPARE(usuario(QStringLiteral("ADMIN")).senha, QStringLiteral("0000001234"));
}

// The sample sales file shows every counter, and its accepted sales name the demo's lines of company
// 001 and the sales system's codes of its ticket offices and agencies.
void TstDemoData::arquivoDeVendasDaDemo()
{
    recomeca_de(modelo_demo(QStringLiteral("1234")));
    // QFINDTESTDATA returns an empty string when it cannot find the file, so the check that
    // follows reports that cause directly rather than leaving it to show up as wrong counters.
    const QString caminho = QFINDTESTDATA("../../tools/demo/VENDAS_14032025.TXT");
    QVERIFY(!caminho.isEmpty());
    // Sales of any other day are put in outras_datas, so this date has to agree with the contents
    // of the sample file.
    const QDate competencia(2025, 3, 14);
    const vendas::Resultado r = vendas::processa_arquivo(caminho, competencia);
    const vendas::Contadores& c = r.contadores;
    // Each record falls under one outcome: 16 accepted, 2 rejected, 2 cancelled and 2 of other
    // dates add up to the 22 read. A record added to the sample file changes the first number and
    // one of the others.
    QCOMPARE((QList<int>{c.lidos, c.aceitos, c.rejeitados, c.canceladas, c.outras_datas}), (QList<int>{22, 16, 2, 2, 2}));

    // The file is read a second time, record by record, because the counters do not tell which
    // line and agency each sale names.
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    while (!arquivo.atEnd()) {
        // Latin-1 turns each byte into one character, so the text has the same length and
        // positions as the record in the file.
        const vendas::Registro lido = vendas::le_registro(QString::fromLatin1(arquivo.readLine()), competencia);
        // Only accepted sales must name things the demo has; the records shown for the other
        // counters are free to carry unknown codes.
        if (lido.situacao != vendas::Situacao::Aceita) continue;
        QVERIFY2(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM RECLINHA WHERE L_EMP='001' AND L_COD=?"),
                                 {lido.venda.linha}).toInt() == 1, qPrintable(lido.venda.linha));
        // Exactly one match is required: none would leave the sale without an agency and two would
        // make it ambiguous. The company is not part of the condition, so the code must be unique
        // across both.
        QVERIFY2(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM BILAGENT WHERE A_SRVP=?"), {lido.venda.agencia}).toInt() == 1,
                 qPrintable(QString::number(lido.venda.agencia)));
    }
}

// The rows on each side of the limit, ten characters accepted and eleven refused, fix the maximum
// length. The last row is short enough and fails only because of the blank inside.
void TstDemoData::senhaValida_data()
{
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("valida");
    QTest::newRow("curta") << QStringLiteral("1") << true;
    QTest::newRow("dez") << QStringLiteral("ABCDE12345") << true;
    QTest::newRow("vazia") << QString() << false;
    QTest::newRow("onze") << QStringLiteral("ABCDE123456") << false;
    QTest::newRow("espaço") << QStringLiteral("AB 12") << false;
}

void TstDemoData::senhaValida()
{
    QFETCH(QString, senha);
    QFETCH(bool, valida);
    QCOMPARE(demo::senha_valida(senha), valida);
}

// Each statement counts the map rows that break one rule of the demo maps; all must count none.
const QList<std::pair<const char*, const char*>> regras_dos_mapas = {
    {"seção de mapa sem cabeçalho",
     "SELECT COUNT(*) FROM BILMAPAS WHERE NOT EXISTS (SELECT 1 FROM BILMAPAV WHERE V_EMP=S_EMP AND V_DAT=S_DAT "
     "AND V_HOR=S_HOR AND V_LIN=S_LIN AND V_SEN=S_SEN)"},
    {"faixa sem cabeçalho",
     "SELECT COUNT(*) FROM BILMAPAT WHERE NOT EXISTS (SELECT 1 FROM BILMAPAV WHERE V_EMP=T_EMP AND V_DAT=T_DAT "
     "AND V_HOR=T_HOR AND V_LIN=T_LIN AND V_SEN=T_SEN AND V_MOT=T_FUN)"},
    {"faixa sem a seção no mapa",
     "SELECT COUNT(*) FROM BILMAPAT WHERE NOT EXISTS (SELECT 1 FROM BILMAPAS WHERE S_EMP=T_EMP AND S_DAT=T_DAT "
     "AND S_HOR=T_HOR AND S_LIN=T_LIN AND S_SEN=T_SEN AND S_SEC=T_SEC)"},
    {"seção que a linha não tem",
     "SELECT COUNT(*) FROM BILMAPAS WHERE NOT EXISTS (SELECT 1 FROM BILASSOL WHERE AL_LIN=S_LIN AND AL_SEC=S_SEC)"},
    {"linha de outra empresa",
     "SELECT COUNT(*) FROM BILMAPAV WHERE NOT EXISTS (SELECT 1 FROM RECLINHA WHERE L_EMP=V_EMP AND L_COD=V_LIN)"},
    {"partida fora do quadro sem ser extra",
     "SELECT COUNT(*) FROM BILMAPAV WHERE (V_ESC<>'E' OR V_SER<>0) AND NOT EXISTS (SELECT 1 FROM BILHORAR "
     "WHERE H_EMP=V_EMP AND H_DAT=V_DAT AND H_HOR=V_HOR AND H_LIN=V_LIN AND H_SEN=V_SEN)"},
    {"serviço, carro ou motorista diferente do quadro",
     "SELECT COUNT(*) FROM BILMAPAV, BILHORAR WHERE H_EMP=V_EMP AND H_DAT=V_DAT AND H_HOR=V_HOR AND H_LIN=V_LIN "
     "AND H_SEN=V_SEN AND H_TIP='1' AND (V_SER<>H_SE1 OR V_CAR<>H_CAR OR V_MOT<>H_MOT OR V_ESC<>'N')"},
    {"preço fora da tarifa vigente no sentido",
     "SELECT COUNT(*) FROM BILMAPAS m WHERE NOT EXISTS (SELECT 1 FROM BILSECAO t WHERE t.S_COD=m.S_SEC "
     "AND t.S_DAT=(SELECT MAX(x.S_DAT) FROM BILSECAO x WHERE x.S_DAT<=m.S_DAT) AND m.S_TRA_TUT=0 AND ("
     "(m.S_SEN='I' AND m.S_AGE_TAR=t.S_I_TAR_A AND m.S_AGE_SEG=t.S_I_SEG_A AND m.S_AGE_TAX=t.S_I_TUT_A "
     "AND m.S_AGE_PED=t.S_I_PED_A AND m.S_AGE_OUT=t.S_I_OUT_A AND m.S_TRA_TAR=t.S_I_TAR_E AND m.S_TRA_SEG=t.S_I_SEG_E "
     "AND m.S_TRA_PED=t.S_I_PED_E AND m.S_TRA_OUT=t.S_I_OUT_E) OR "
     "(m.S_SEN='V' AND m.S_AGE_TAR=t.S_V_TAR_A AND m.S_AGE_SEG=t.S_V_SEG_A AND m.S_AGE_TAX=t.S_V_TUT_A "
     "AND m.S_AGE_PED=t.S_V_PED_A AND m.S_AGE_OUT=t.S_V_OUT_A AND m.S_TRA_TAR=t.S_V_TAR_E AND m.S_TRA_SEG=t.S_V_SEG_E "
     "AND m.S_TRA_PED=t.S_V_PED_E AND m.S_TRA_OUT=t.S_V_OUT_E)))"},
    {"unidades além dos passageiros",
     "SELECT COUNT(*) FROM BILMAPAS WHERE S_AGE_PAS<0 OR S_TRA_PAS<0 OR S_AGE_PAS+S_TRA_PAS=0 "
     "OR S_AGE_SEGU>S_AGE_PAS OR S_AGE_TUTU>S_AGE_PAS OR S_AGE_PEDU>S_AGE_PAS OR S_AGE_OUTU>S_AGE_PAS "
     "OR S_TRA_SEGU>S_TRA_PAS OR S_TRA_TUTU>S_TRA_PAS OR S_TRA_PEDU>S_TRA_PAS OR S_TRA_OUTU>S_TRA_PAS"},
    {"passageiros de bordo diferentes das faixas",
     "SELECT COUNT(*) FROM BILMAPAS, BILMAPAV WHERE V_EMP=S_EMP AND V_DAT=S_DAT AND V_HOR=S_HOR AND V_LIN=S_LIN "
     "AND V_SEN=S_SEN AND V_SIT<>'I' AND S_TRA_PAS<>(SELECT COALESCE(SUM(T_ENC-T_INI+1), 0) FROM BILMAPAT "
     "WHERE T_EMP=S_EMP AND T_DAT=S_DAT AND T_HOR=S_HOR AND T_LIN=S_LIN AND T_SEN=S_SEN AND T_SEC=S_SEC)"},
    {"total vendido diferente dos passageiros",
     "SELECT COUNT(*) FROM BILMAPAV WHERE V_SIT<>'I' AND V_VENDIDO<>(SELECT COALESCE(SUM(S_AGE_PAS+S_TRA_PAS), 0) "
     "FROM BILMAPAS WHERE S_EMP=V_EMP AND S_DAT=V_DAT AND S_HOR=V_HOR AND S_LIN=V_LIN AND S_SEN=V_SEN)"},
    {"faixa fora do padrão do mapa",
     "SELECT COUNT(*) FROM BILMAPAT WHERE T_TIP<>'E' OR T_LOC<>'F' OR T_DAT2<>T_DAT OR T_INI<1 OR T_ENC<T_INI"},
    {"série que a linha não oferece",
     "SELECT COUNT(*) FROM BILMAPAT f WHERE NOT EXISTS (SELECT 1 FROM BILAGRUL g, BILTALAO s "
     "WHERE g.AGL_LIN=f.T_LIN AND s.T_AGL=g.AGL_COD AND s.T_COD=f.T_SER)"},
    {"mapa importado com faixas ou entregue",
     "SELECT COUNT(*) FROM BILMAPAV WHERE V_SIT='I' AND (V_ENTREGUE<>'N' OR EXISTS (SELECT 1 FROM BILMAPAT "
     "WHERE T_EMP=V_EMP AND T_DAT=V_DAT AND T_HOR=V_HOR AND T_LIN=V_LIN AND T_SEN=V_SEN))"},
    {"situação ou entrega fora do padrão",
     "SELECT COUNT(*) FROM BILMAPAV WHERE V_SIT NOT IN ('D', 'I', 'F') OR (V_SIT<>'I' AND V_ENTREGUE<>'S')"},
    {"talão de motorista sem o recibo da transferência",
     "SELECT COUNT(*) FROM BILBILHE WHERE B_SIT='F' AND NOT EXISTS (SELECT 1 FROM BILTRANS WHERE T_EMP=B_EMP "
     "AND T_SER=B_SER AND T_INI=B_INI AND T_FIN=B_FIN AND T_SIT='F' AND T_FUN=B_FUN AND T_DAT=B_MOV)"},
    {"talão entregue antes de entrar no estoque",
     "SELECT COUNT(*) FROM BILBILHE WHERE B_SIT='F' AND (B_MOV IS NULL OR B_MOV<B_DAT)"},
    {"talão em estoque com portador",
     "SELECT COUNT(*) FROM BILBILHE WHERE B_SIT='E' AND (B_FUN<>'' OR B_MOV IS NOT NULL)"},
    {"entrada com duas datas",
     "SELECT COUNT(*) FROM BILBILHE a, BILBILHE b WHERE a.B_EMP=b.B_EMP AND a.B_DOC=b.B_DOC AND a.B_SER=b.B_SER "
     "AND a.B_DAT<>b.B_DAT"},
    {"recibo com duas datas ou dois motoristas",
     "SELECT COUNT(*) FROM BILTRANS a, BILTRANS b WHERE a.T_EMP=b.T_EMP AND a.T_SER=b.T_SER AND a.T_DOC=b.T_DOC "
     "AND (a.T_DAT<>b.T_DAT OR a.T_FUN<>b.T_FUN)"},
};

// The demo maps follow every rule the map form keeps, with the timetable, the tariffs and the
// ticket ledger.
void TstDemoData::mapasDoMes()
{
    const QDate hoje = QDate::currentDate();
    recomeca_de(modelo_demo(QStringLiteral("1234")));
    // The same date is used for the fill and for the checks after it. The row count on the next
    // line can agree with feito.mapas only if the copied model came without maps.
    const demo::MapasDoMes feito = demo::preenche_mapas_do_mes(hoje);
    QCOMPARE(contagem(QStringLiteral("BILMAPAV")), feito.mapas);

    // Broken rules are gathered instead of stopping at the first, so one run names them all with
    // their counts. A single mistake in the maps often breaks several rules, and seeing them
    // together helps to find it.
    QStringList quebradas;
    for (const auto& [nome, sql] : regras_dos_mapas)
        if (const int n = db::valor_unico(QString::fromLatin1(sql)).toInt(); n != 0)
            quebradas << QStringLiteral("%1: %2").arg(QString::fromUtf8(nome)).arg(n);
    QVERIFY2(quebradas.isEmpty(), qPrintable(quebradas.join(QStringLiteral("; "))));

    confereRazao(feito);
    // A failed QVERIFY returns only from the function it is in. Without this check the test would
    // go on to confereFiguras() after confereRazao() had already failed.
    if (QTest::currentTestFailed()) return;
    confereFiguras(feito, hoje);
}

// Every on-board range's tickets are sold in a book its driver holds; each driver used his tickets
// in the order of his trips; no ticket sold twice nor sold without a map; books are whole books of
// their series; every driver still holds tickets for the days ahead.
void TstDemoData::confereRazao(const demo::MapasDoMes& feito)
{
    // Tickets per book for each series. A series that is not in the table yields 0 from value(),
    // not an error.
    QHash<QString, int> por_talao;
    db::Query series(QStringLiteral("SELECT T_COD, T_QTD FROM BILTALAO"));
    series.exec();
    while (series.next()) por_talao.insert(series.text(0), series.integer(QStringLiteral("T_QTD")));

    // A book as the ranges need it: its holder, empty when no driver has it, and its string of
    // marks, which bilhetes::situacao_do_bilhete() reads for a given ticket.
    struct Talao {
        QString portador, pas;
    };
    QHash<QString, Talao> taloes;  // by company, series and first ticket
    // The slashes keep the three parts apart, so different books cannot give the same key by
    // running together. The ranges below must build the key with the same function.
    const auto chave = [](const QString& empresa, const QString& serie, int inicio) {
        return QStringLiteral("%1/%2/%3").arg(empresa, serie).arg(inicio);
    };
    QHash<QString, int> disponiveis;  // tickets left with each driver, by company and driver
    int vendidos_no_razao = 0;
    QString erro;
    db::Query razao(QStringLiteral("SELECT B_EMP, B_SER, B_INI, B_FIN, B_QTD, B_SIT, B_FUN, B_PAS FROM BILBILHE"));
    razao.exec();
    while (razao.next() && erro.isEmpty()) {
        const QString empresa = razao.text(0), serie = razao.text(1), pas = razao.text(QStringLiteral("B_PAS"));
        const int inicio = razao.integer(QStringLiteral("B_INI")), q = por_talao.value(serie);
        // Checks that the row is one whole book: it starts where a book of its series may start,
        // ends q - 1 tickets later and declares q tickets. With 50 per book, one that starts at
        // 101 must end at 150. The string of marks is as long as the book, up to the limit
        // posicoes_no_talao.
        if (!bilhetes::abre_talao(inicio, q) || razao.integer(QStringLiteral("B_FIN")) != inicio + q - 1
            || razao.integer(QStringLiteral("B_QTD")) != q || pas.size() != std::min(q, bilhetes::posicoes_no_talao))
            erro = QStringLiteral("talão %1 fora da série").arg(chave(empresa, serie, inicio));
        // Only a book in situation F counts as held by a driver. For any other the holder stays
        // empty, so a range sold from it fails the holder test below.
        const QString portador = razao.text(QStringLiteral("B_SIT")) == u"F" ? razao.text(QStringLiteral("B_FUN")) : QString();
        taloes.insert(chave(empresa, serie, inicio), {portador, pas});
        // Counted over all books, held or not, so that a ticket marked as sold outside the
        // drivers' books also disturbs the final comparison of totals.
        vendidos_no_razao += int(pas.count(bilhetes::situacao::vendido));
        if (!portador.isEmpty()) disponiveis[empresa + portador] += int(pas.count(bilhetes::situacao::disponivel));
    }
    // The loops record the first error and end, and the test fails here, outside them. The message
    // then names the book concerned.
    QVERIFY2(erro.isEmpty(), qPrintable(erro));

    QHash<QString, int> ultimo_usado;  // by company, driver and series
    int vendidos_nas_faixas = 0;
    // Date and time put each driver's ranges in the order of his trips, and T_INI orders those of
    // the same trip. The check against the last ticket used depends on this.
    db::Query faixas(QStringLiteral("SELECT T_EMP, T_FUN, T_SER, T_INI, T_ENC, T_DAT, T_HOR FROM BILMAPAT "
                                    "ORDER BY T_EMP, T_FUN, T_DAT, T_HOR, T_INI"));
    faixas.exec();
    while (faixas.next() && erro.isEmpty()) {
        const QString empresa = faixas.text(0), motorista = faixas.text(1), serie = faixas.text(2);
        const int de = faixas.integer(QStringLiteral("T_INI")), ate = faixas.integer(QStringLiteral("T_ENC"));
        const QString faixa = QStringLiteral("%1 a %2 (%3, motorista %4, %5 %6)")
                                  .arg(de).arg(ate).arg(serie, motorista,
                                                        faixas.date(QStringLiteral("T_DAT")).toString(Qt::ISODate),
                                                        faixas.text(QStringLiteral("T_HOR")));
        // A reference into the hash, so storing the end of the range below updates it for the next
        // one. A new entry starts at 0, which any first ticket exceeds, since ranges begin at 1 or
        // more.
        int& ultimo = ultimo_usado[empresa + motorista + serie];
        // The numbers must rise strictly within a series: after 101 to 110 a range may start at
        // 111, but not at 110. This rules out one driver selling a ticket twice; two drivers
        // cannot do so, because each book has a single holder.
        if (de <= ultimo) erro = QStringLiteral("faixa %1 depois do bilhete %2 do motorista").arg(faixa).arg(ultimo);
        ultimo = ate;
        for (int n = de; n <= ate && erro.isEmpty(); ++n) {
            // The range is followed ticket by ticket because it may run over the end of one book
            // into the next. Each number is traced back to the first ticket of its own book, which
            // is the key under which that book was stored.
            const int inicio = bilhetes::primeiro_do_talao(n, por_talao.value(serie));
            const auto talao = taloes.constFind(chave(empresa, serie, inicio));
            if (talao == taloes.cend() || talao->portador != motorista)
                erro = QStringLiteral("faixa %1 fora dos talões do motorista").arg(faixa);
            else if (bilhetes::situacao_do_bilhete(talao->pas, inicio, n) != bilhetes::situacao::vendido)
                erro = QStringLiteral("bilhete %1 da faixa %2 não vendido").arg(n).arg(faixa);
        }
        // Both ends belong to the range, so 101 to 110 counts as 10 tickets.
        vendidos_nas_faixas += ate - de + 1;
    }
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(vendidos_nas_faixas, feito.bilhetes);
    QVERIFY(feito.bilhetes > 0);
    // The loop has shown that every ticket in a range is marked as sold and that none is repeated.
    // Equal totals therefore leave no ticket marked as sold in the ledger without a range on some
    // map.
    QCOMPARE(vendidos_no_razao, vendidos_nas_faixas);

    // Starts from the drivers in the timetable and not from the holders of books, so a driver who
    // never received one gets 0 from value() and fails.
    db::Query motoristas(QStringLiteral("SELECT DISTINCT H_EMP, H_MOT FROM BILHORAR"));
    motoristas.exec();
    while (motoristas.next())
        QVERIFY2(disponiveis.value(motoristas.text(0) + motoristas.text(1)) > 0, qPrintable(motoristas.text(1)));
}

// Most past departures have a map, of every situation, none for today on; passengers vary as a
// bus company's do: lighter at weekends, on the holiday and in the evening than in the rush hours.
void TstDemoData::confereFiguras(const demo::MapasDoMes& feito, const QDate& hoje)
{
    const QDate primeiro = demo::primeiro_dia_dos_horarios(hoje);
    // The same departure can have more than one timetable row, for example with another driver or
    // vehicle, and DISTINCT counts it once, as a map would. Today is excluded from the period
    // because no maps exist for it yet.
    const int partidas = db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT H_EMP, H_DAT, H_HOR, H_LIN, "
                                                        "H_SEN FROM BILHORAR WHERE H_DAT>=? AND H_DAT<?) p"),
                                         {primeiro, hoje}).toInt();
    const int do_quadro = db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM BILMAPAV WHERE EXISTS (SELECT 1 FROM BILHORAR "
                                                         "WHERE H_EMP=V_EMP AND H_DAT=V_DAT AND H_HOR=V_HOR AND H_LIN=V_LIN "
                                                         "AND H_SEN=V_SEN)")).toInt();
    // Departures minus the maps that match one give those without a map, which must be the number
    // the fill reported.
    QCOMPARE(partidas - do_quadro, feito.faltam);
    // Some departures must lack a map, but fewer than one in twenty: out of 1000, from 1 to 49 may
    // be missing.
    QVERIFY2(feito.faltam > 0 && feito.faltam * 20 < partidas, qPrintable(QString::number(feito.faltam)));
    QVERIFY(feito.mapas > do_quadro);  // trips outside the timetable
    QCOMPARE(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM BILMAPAV WHERE V_DAT>=? OR V_DAT<?"), {hoje, primeiro}).toInt(), 0);
    const auto mapas = [](const QString& condicao, const QVariantList& valores = {}) {
        return db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM BILMAPAV WHERE ") + condicao, valores).toInt();
    };
    // Situation D must outnumber the other two taken together, and each of those must still occur.
    QVERIFY(mapas(QStringLiteral("V_SIT='D'")) > mapas(QStringLiteral("V_SIT<>'D'")));
    QVERIFY(mapas(QStringLiteral("V_SIT='F'")) > 0);
    QVERIFY(mapas(QStringLiteral("V_SIT='I'")) > 0);
    // The sales import runs ahead of the keying only for the last days.
    QCOMPARE(mapas(QStringLiteral("V_SIT='I' AND V_DAT<?"), {hoje.addDays(-3)}), 0);
    // Extra departures, in and outside the timetable.
    for (const QString& empresa : {QStringLiteral("001"), QStringLiteral("002")})
        QVERIFY(mapas(QStringLiteral("V_EMP=? AND V_ESC='E'"), {empresa}) > 0);

    // Passengers per map by day type and by time of day.
    QHash<QString, std::pair<int, int>> por_dia, por_hora;  // maps, passengers
    // Keeps the day type of each date, so it is worked out once per date and not for every map of
    // that day.
    QHash<QDate, QString> tipos;
    // One result row per map, with the passengers of all its sections added up. The company is
    // grouped by though not selected; without it, trips of both companies with the same date,
    // time, line and direction would merge into one.
    db::Query q(QStringLiteral("SELECT S_DAT, S_HOR, SUM(S_AGE_PAS+S_TRA_PAS) FROM BILMAPAS "
                               "GROUP BY S_EMP, S_DAT, S_HOR, S_LIN, S_SEN"));
    q.exec();
    while (q.next()) {
        const QDate data = q.date(QStringLiteral("S_DAT"));
        if (!tipos.contains(data)) tipos.insert(data, horarios::tipo_do_dia(data));
        const int passageiros = q.value(2).toInt();
        const int hora = q.text(QStringLiteral("S_HOR")).left(2).toInt();
        // Each map is added to two groupings, by day type and by time of day. The pairs hold
        // pointers, so the copies made by the loop still write to the two hashes. Hours 0 to 5 go
        // to madrugada, 6 to 8 to pico, 9 to 18 to dia and from 19 on to noite.
        for (auto [grupo, chave] : {std::pair{&por_dia, tipos.value(data)},
                                    std::pair{&por_hora, QString::fromLatin1(hora < 6 ? "madrugada" : hora < 9 ? "pico"
                                                                               : hora >= 19 ? "noite" : "dia")}}) {
            auto& [n, total] = (*grupo)[chave];
            ++n;
            total += passageiros;
        }
    }
    // The conversion to double keeps the fraction: 45 passengers on 2 maps give 22.5. An empty
    // group gives 0 instead of a division by zero, so a missing group of working days or rush
    // hours makes the comparisons below fail.
    const auto media = [](const std::pair<int, int>& p) { return p.first ? double(p.second) / p.first : 0; };
    const double util = media(por_dia.value(QStringLiteral("Dia Útil")));
    for (const char* tipo : {"Sábado", "Domingo", "Feriado"})
        QVERIFY2(media(por_dia.value(QString::fromUtf8(tipo))) < util, tipo);
    // Means are compared and not totals, because the two periods differ in length and in number of
    // trips.
    QVERIFY(media(por_hora.value(QStringLiteral("noite"))) < media(por_hora.value(QStringLiteral("pico"))));
}

// The test class is declared in this source and not in a header, so the moc output has to be
// included after it for its Q_OBJECT code to be compiled.
BIL_DB_TEST_MAIN(TstDemoData)
#include "tst_demo_data.moc"
