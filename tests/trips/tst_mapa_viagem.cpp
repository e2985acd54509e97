// The trip map's statements: the departure, the tariff validity and the sections of a date, the
// series of a line, the stored map, the ledger check of a typed range, and the save and deletion
// as one transaction, alone and with another workstation working on the same books and maps.
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "stock/movimento_bilhetes.h"
#include "trips/horarios.h"
#include "trips/mapa_viagem.h"
#include "support/fixtures.h"
#include "support/outra_estacao.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QtTest>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;
using namespace mapa;
using fixture::dinheiro;

namespace {
const QString empresa = u"001"_s;
const QString linha = u"010"_s;
const QString motorista = u"000123"_s;
// Holds book 1101 of series 01, next to the two books of the usual driver, so a range that runs
// past 1100 reaches a book of someone else.
const QString outro_motorista = u"000999"_s;
const QString carro = u"CAR01"_s;
// The two tariff validities. The holiday of 18 June falls under the January one and the trip of 14
// July under the July one.
const QDate janeiro(2025, 1, 1);
const QDate julho(2025, 7, 1);
const QDate feriado(2025, 6, 18);  // a Wednesday
const QDate viagem(2025, 7, 14);   // a Monday

// The position of a name in this list enters the price, so the order has no meaning beyond keeping
// the columns apart. TUT appears with the ending _A alone, because that figure has no column
// ending in _E.
const QStringList colunas_de_preco = {
    u"S_I_TAR_A"_s, u"S_I_SEG_A"_s, u"S_I_TUT_A"_s, u"S_I_PED_A"_s, u"S_I_OUT_A"_s, u"S_V_TAR_A"_s,
    u"S_V_SEG_A"_s, u"S_V_TUT_A"_s, u"S_V_PED_A"_s, u"S_V_OUT_A"_s, u"S_I_TAR_E"_s, u"S_I_SEG_E"_s,
    u"S_I_PED_E"_s, u"S_I_OUT_E"_s, u"S_V_TAR_E"_s, u"S_V_SEG_E"_s, u"S_V_PED_E"_s, u"S_V_OUT_E"_s,
};

// Price of a section column: distinct for every validity, section and column, four decimals.
Money preco(const QDate& vigencia, const QString& secao, const QString& coluna)
{
    // July section 05, column S_I_SEG_A (index 1) gives 25 * 10000 + 37 + 1 = 250038 units, that
    // is 25.0038. The highest index, 17, adds 630, which stays below 10000, so a column can't run
    // into the next section. January and July stay apart while January's codes are below 11:
    // January's 11 would repeat July's 01.
    const int base = (vigencia == julho ? 20 : 10) + secao.toInt();
    return Money::fromUnits(base * 10000 + int(colunas_de_preco.indexOf(coluna)) * 37 + 1);
}

// Fills every price column from preco(), so a test can compute the expected value of a figure
// again from validity, section and column instead of keeping a table of numbers.
void secao(const QDate& vigencia, const QString& codigo)
{
    QVariantMap valores = {{u"S_DAT"_s, vigencia}, {u"S_COD"_s, codigo}, {u"S_DES"_s, u"Seção "_s + codigo}};
    for (const QString& c : colunas_de_preco) valores[c] = dinheiro(preco(vigencia, codigo, c));
    fixture::insere(u"BILSECAO"_s, valores);
}

// Links a section to a line. The section is priced separately by secao(), once per validity, so a
// section can have a price and no line, as 04 does.
void associa(const QString& lin, const QString& sec)
{
    fixture::insere(u"BILASSOL"_s, {{u"AL_LIN"_s, lin}, {u"AL_SEC"_s, sec}});
}

// The four service numbers go to H_SE1 to H_SE4 in the order working day, Saturday, Sunday,
// holiday, and 0 stands for no service on that kind of day. Car and driver are the same for each
// departure.
void partida(const QDate& data, const QString& tipo, const QString& sentido, const QString& hora,
             std::array<int, 4> servicos)
{
    fixture::insere(u"BILHORAR"_s, {{u"H_EMP"_s, empresa}, {u"H_DAT"_s, data}, {u"H_TIP"_s, tipo},
                                    {u"H_LIN"_s, linha}, {u"H_SEN"_s, sentido}, {u"H_HOR"_s, hora},
                                    {u"H_CAR"_s, carro}, {u"H_MOT"_s, motorista}, {u"H_SE1"_s, servicos[0]},
                                    {u"H_SE2"_s, servicos[1]}, {u"H_SE3"_s, servicos[2]}, {u"H_SE4"_s, servicos[3]}});
}

// A series reaches a line through its group: T_AGL holds the group code and rows of BILAGRUL tie
// that group to lines. T_QTD is the number of tickets in one of its books.
void serie(const QString& codigo, int por_talao, const QString& grupo)
{
    fixture::insere(u"BILTALAO"_s, {{u"T_COD"_s, codigo}, {u"T_DES"_s, u"Série "_s + codigo},
                                    {u"T_AGL"_s, grupo}, {u"T_QTD"_s, por_talao}});
}

// Inserts a book whose last ticket is primeiro + por_talao - 1, so 1001 with 50 tickets ends at
// 1050. It starts with no ticket sold and belongs to the usual driver unless another holder is
// given.
void talao(const QString& ser, int primeiro, int por_talao, const QString& portador = motorista)
{
    fixture::insere(u"BILBILHE"_s, {{u"B_EMP"_s, empresa}, {u"B_DOC"_s, u"AIDF1"_s}, {u"B_SER"_s, ser},
                                    {u"B_INI"_s, primeiro}, {u"B_FIN"_s, primeiro + por_talao - 1},
                                    {u"B_QTD"_s, por_talao}, {u"B_DAT"_s, janeiro}, {u"B_SIT"_s, u"F"_s},
                                    {u"B_FUN"_s, portador}, {u"B_PAS"_s, bilhetes::pas_inicial(por_talao)}});
}

// Reads the ticket text of a book as it is stored now. A book that doesn't exist gives the text of
// a default Talao instead of an error, which the deletion tests need after they remove a book.
QString pas(int primeiro, const QString& ser = u"01"_s)
{
    return bilhetes::le_talao(empresa, ser, primeiro).value_or(bilhetes::Talao{}).pas;
}

// The text of a 50-ticket book with the given tickets sold.
QString vendidos(int primeiro, std::initializer_list<int> numeros)
{
    // One character stands for one ticket, at index number - first: 1003 in book 1001 is index 2.
    // The numbers must lie within the 50 tickets from primeiro, otherwise the index leaves the
    // text.
    QString texto = bilhetes::pas_inicial(50);
    for (int n : numeros) texto[n - primeiro] = bilhetes::situacao::vendido;
    return texto;
}

// The table name is joined into the SQL text, since a table can't be a bound parameter. Pass it
// the constant names of this test.
int linhas(const QString& tabela)
{
    return db::valor_unico(u"SELECT COUNT(*) FROM "_s + tabela).toInt();
}

// Rows of the three map tables and the two books of the driver, to show that nothing changed.
QStringList estado()
{
    // Tests take this list before an operation that must fail and compare it afterwards. The map
    // tables are compared by row count and the books by their full ticket text, so a book that
    // stays marked after a refusal shows up.
    return {QString::number(linhas(u"BILMAPAV"_s)), QString::number(linhas(u"BILMAPAS"_s)),
            QString::number(linhas(u"BILMAPAT"_s)), pas(1001), pas(1051)};
}

// The key of a map: company, date, time, line and direction. It matches the departure inserted for
// the Monday trip, and the raw inserts of the tests repeat the same five values.
Chave chave_da_viagem() { return {empresa, viagem, u"07:30"_s, linha, u"I"_s}; }

// A new map of the Monday trip: sections 01, 02 and 05 of July.
Documento documento()
{
    // The figures carry the July prices with zero units, so a test has to define the passengers it
    // wants stored. It also has no ticket ranges yet.
    Documento d;
    d.chave = chave_da_viagem();
    d.situacao = u"D"_s;
    d.servico = 101;
    d.carro = carro;
    d.motorista = motorista;
    d.escala = u'N';
    d.vendido = 9;
    // The size of codigos is read before the code is appended, so figures and codes share one
    // index: section 01 is 0, 02 is 1 and 05 is 2. The tests address sections by these indexes.
    for (const SecaoDaLinha& s : secoes_da_linha(linha, julho, u"I"_s)) {
        d.figuras.secao(int(d.codigos.size())) = s.valores;
        d.codigos << s.codigo;
    }
    return d;
}

// A range of series 01, whose books have 50 tickets. The book size goes along because the bounds
// of the books a range touches are derived from it.
Faixa faixa(const QString& sec, int primeiro, int ultimo) { return {u"01"_s, sec, primeiro, ultimo, 50}; }

// Runs `trabalho` as the other workstation in a thread: it starts its transaction, writes, tells
// it has written, holds its transaction a moment and commits. Answers its error text.
std::future<QString> outra_estacao_escreve(const db::ConnectionSettings& conexao,
                                           std::function<QString(OutraEstacao&)> trabalho, std::promise<void>& escreveu)
{
    // Settings and work are copied into the thread, but the promise is held by reference and must
    // outlive it. Callers declare the promise before the future: the future is destroyed first,
    // and its destructor waits for the thread.
    return std::async(std::launch::async, [conexao, trabalho, &escreveu] {
        OutraEstacao estacao(conexao);
        QString erro = estacao.erro_ao_abrir();
        if (erro.isEmpty()) erro = estacao.inicia();
        if (erro.isEmpty()) erro = trabalho(estacao);
        // Signalled after an error text too, otherwise the test thread would wait for a write that
        // isn't coming. The error itself travels through the future.
        escreveu.set_value();
        // Keeps the row written but not committed while the test thread starts its own save, so
        // that the two transactions really overlap.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        if (erro.isEmpty()) erro = estacao.confirma();
        return erro;
    });
}

}  // namespace

// The tests share the rows of prepara() and count on empty map tables and unsold books at their
// start, since several of them check absolute row counts and whole ticket texts. A slot ending in
// _data supplies the rows for the slot of the same name, which Qt Test runs once per row.
class TstMapaViagem : public TesteBanco {
    Q_OBJECT

protected:
    void prepara() override
    {
        fixture::insere(u"RECFERIA"_s, {{u"F_DA"_s, feriado}, {u"F_FE"_s, u"Feriado municipal"_s}});
        // January has no section 03, and section 04 is priced in both validities without being
        // associated to the line, so a list built from the tariff alone would show it.
        for (const QString& s : {u"01"_s, u"02"_s, u"04"_s, u"05"_s}) secao(janeiro, s);
        for (const QString& s : {u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"05"_s}) secao(julho, s);
        for (const QString& s : {u"05"_s, u"01"_s, u"02"_s}) associa(linha, s);
        associa(u"020"_s, u"03"_s);

        partida(feriado, horarios::normal, u"I"_s, u"07:30"_s, {101, 201, 301, 401});
        // An extra departure has no service number for any kind of day, so it can be found by its
        // time but not by a number. A search for service 0 must not match it.
        partida(feriado, horarios::extra, u"V"_s, u"18:00"_s, {0, 0, 0, 0});
        partida(feriado, horarios::normal, u"V"_s, u"12:00"_s, {0, 555, 0, 0});  // Saturdays only
        partida(viagem, horarios::normal, u"I"_s, u"07:30"_s, {101, 201, 301, 401});

        serie(u"01"_s, 50, u"01"_s);
        serie(u"02"_s, 20, u"02"_s);
        serie(u"03"_s, 50, u"09"_s);
        serie(u"04"_s, 150, u"01"_s);
        fixture::insere(u"BILAGRUL"_s, {{u"AGL_COD"_s, u"01"_s}, {u"AGL_LIN"_s, linha}});
        fixture::insere(u"BILAGRUL"_s, {{u"AGL_COD"_s, u"02"_s}, {u"AGL_LIN"_s, linha}});
        fixture::insere(u"BILAGRUL"_s, {{u"AGL_COD"_s, u"09"_s}, {u"AGL_LIN"_s, u"020"_s}});

        talao(u"01"_s, 1001, 50);
        talao(u"01"_s, 1051, 50);
        // Follows the driver's own books directly, so a typed range such as 1099 to 1102 starts in
        // a book of the driver and ends in this one.
        talao(u"01"_s, 1101, 50, outro_motorista);
        // The one book with more than 100 tickets, needed for the check that refuses ticket 101.
        talao(u"04"_s, 1, 150);
    }

private slots:
    void partida_e_servico_do_dia()
    {
        // The day is a Wednesday, but its row in RECFERIA makes it a holiday. The day type must
        // come from that table before the weekday.
        const QString tipo = horarios::tipo_do_dia(feriado);
        QCOMPARE(tipo, u"Feriado"_s);
        // The search by number uses the working-day number 101 even though the date is a holiday.
        // The holiday's own number, 401, finds nothing, as checked below; it is obtained
        // afterwards from the departure and the day type.
        const auto p = partida_pelo_servico(empresa, feriado, 101);
        QVERIFY(p);
        QCOMPARE((QStringList{p->linha, p->sentido, p->hora, p->tipo, p->carro, p->motorista}),
                 (QStringList{linha, u"I"_s, u"07:30"_s, horarios::normal, carro, motorista}));
        QCOMPARE(servico_do_dia(*p, tipo), 401);
        QCOMPARE(servico_do_dia(*p, u"Dia Útil"_s), 101);
        QCOMPARE(servico_do_dia(*p, u"Sábado"_s), 201);
        QCOMPARE(servico_do_dia(*p, u"Domingo"_s), 301);
        // Without a day type no column can be chosen, and the answer is 0, the same value that
        // means no service.
        QCOMPARE(servico_do_dia(*p, QString()), 0);

        QVERIFY(!partida_pelo_servico(empresa, feriado, 555));  // only a Saturday number
        QVERIFY(!partida_pelo_servico(empresa, feriado, 401));
        QVERIFY(!partida_pelo_servico(u"002"_s, feriado, 101));
        // The extra departure of this date stores zeros in its service columns, so 0 has to be
        // refused as a number instead of being matched against them.
        QVERIFY(!partida_pelo_servico(empresa, feriado, 0));

        const auto extra = partida_pelo_horario(empresa, feriado, linha, u"V"_s, u"18:00"_s);
        QVERIFY(extra);
        QCOMPARE(extra->tipo, horarios::extra);
        QCOMPARE(partida_pelo_horario(empresa, feriado, linha, u"I"_s, u"07:30"_s)->servicos,
                 (std::array<int, 4>{101, 201, 301, 401}));
        // Both halves exist on this date, but 18:00 belongs to direction V. Time and direction
        // must match in the same departure.
        QVERIFY(!partida_pelo_horario(empresa, feriado, linha, u"I"_s, u"18:00"_s));
    }

    void vigencia_da_data_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QDate>("vigencia");
        // The validity in force is the latest one that starts on or before the date: 30 June still
        // takes January, and 1 July already takes July. A date before the first validity has none,
        // which the row writes as an invalid QDate.
        QTest::newRow("véspera da segunda") << QDate(2025, 6, 30) << janeiro;
        QTest::newRow("dia da segunda") << julho << julho;
        QTest::newRow("dia da primeira") << janeiro << janeiro;
        QTest::newRow("muito depois") << QDate(2030, 1, 1) << julho;
        QTest::newRow("antes de todas") << QDate(2024, 12, 31) << QDate();
    }
    void vigencia_da_data()
    {
        QFETCH(QDate, data);
        QFETCH(QDate, vigencia);
        const QList<QDate> datas = datas_de_vigencia();
        // Several sections share each validity, yet a date comes back once, in ascending order.
        QCOMPARE(datas, (QList<QDate>{janeiro, julho}));
        // value_or turns the missing answer into the invalid QDate of the last row, so one
        // comparison serves both cases.
        QCOMPARE(vigencia_para(datas, data).value_or(QDate()), vigencia);
        QVERIFY(!vigencia_para({}, data));
    }

    void secoes_com_os_valores_do_sentido_data()
    {
        QTest::addColumn<QDate>("vigencia");
        QTest::addColumn<QString>("sentido");
        QTest::newRow("ida, julho") << julho << u"I"_s;
        QTest::newRow("volta, julho") << julho << u"V"_s;
        QTest::newRow("ida, janeiro") << janeiro << u"I"_s;
        QTest::newRow("volta, janeiro") << janeiro << u"V"_s;
    }
    void secoes_com_os_valores_do_sentido()
    {
        QFETCH(QDate, vigencia);
        QFETCH(QString, sentido);
        const QList<SecaoDaLinha> secoes = secoes_da_linha(linha, vigencia, sentido);
        QStringList codigos;
        for (const SecaoDaLinha& s : secoes) codigos << s.codigo;
        QCOMPARE(codigos, (QStringList{u"01"_s, u"02"_s, u"05"_s}));  // the list's order, not the association's
        QCOMPARE(secoes[1].descricao, u"Seção 02"_s);
        // Each figure's column for the direction; TUT has no price on board.
        const QList<std::tuple<Tipo, Lado, QString>> colunas = {
            {Tipo::Passageiros, Lado::Agencia, u"TAR_A"_s}, {Tipo::Passageiros, Lado::Transito, u"TAR_E"_s},
            {Tipo::Seguro, Lado::Agencia, u"SEG_A"_s},      {Tipo::Seguro, Lado::Transito, u"SEG_E"_s},
            {Tipo::TUT, Lado::Agencia, u"TUT_A"_s},         {Tipo::TUT, Lado::Transito, QString()},
            {Tipo::Pedagio, Lado::Agencia, u"PED_A"_s},     {Tipo::Pedagio, Lado::Transito, u"PED_E"_s},
            {Tipo::Outros, Lado::Agencia, u"OUT_A"_s},      {Tipo::Outros, Lado::Transito, u"OUT_E"_s},
        };
        for (const SecaoDaLinha& s : secoes) {
            for (const auto& [tipo, lado, coluna] : colunas) {
                const Figura& f = s.valores.figura(tipo, lado);
                const Money esperado =
                    coluna.isEmpty() ? Money() : preco(vigencia, s.codigo, u"S_%1_%2"_s.arg(sentido, coluna));
                QCOMPARE(f.valor, esperado);
                // The tariff supplies prices and leaves the units at zero. Units come from what is
                // typed or from a stored map.
                QCOMPARE(f.unidades, 0);
            }
        }
    }

    void linha_com_mais_de_50_secoes()
    {
        QVERIFY(!excede_secoes(linha, julho));
        // Codes 10 to 59 fill the line to exactly the limit of 50, which must still be accepted.
        // Two-digit codes keep their text order equal to their numeric order.
        for (int i = 10; i < 10 + maximo_de_secoes; ++i) {
            secao(julho, QString::number(i));
            associa(u"030"_s, QString::number(i));
        }
        QVERIFY(!excede_secoes(u"030"_s, julho));
        QCOMPARE(secoes_da_linha(u"030"_s, julho, u"I"_s).size(), maximo_de_secoes);
        // The 51st section. The excess is reported by excede_secoes(), while the list is cut at 50
        // in code order, so it still ends at 59 and leaves 99 out.
        secao(julho, u"99"_s);
        associa(u"030"_s, u"99"_s);
        QVERIFY(excede_secoes(u"030"_s, julho));
        const QList<SecaoDaLinha> secoes = secoes_da_linha(u"030"_s, julho, u"I"_s);
        QCOMPARE(secoes.size(), maximo_de_secoes);
        QCOMPARE(secoes.last().codigo, u"59"_s);
        // The same associations don't count for January, where none of these sections has a price:
        // the limit applies to the sections of one validity.
        QVERIFY(!excede_secoes(u"030"_s, janeiro));
    }

    void series_da_linha()
    {
        QStringList series;
        // The namespace must be written out: inside the class the plain name finds this test slot,
        // which hides the function under test.
        for (const SerieDaLinha& s : mapa::series_da_linha(linha)) series << u"%1/%2"_s.arg(s.codigo).arg(s.por_talao);
        QCOMPARE(series, (QStringList{u"01/50"_s, u"02/20"_s, u"04/150"_s}));
        QVERIFY(mapa::series_da_linha(u"777"_s).isEmpty());
    }

    void mapa_gravado_e_aplicado()
    {
        const Chave chave = chave_da_viagem();
        QVERIFY(!le_mapa(chave));
        QVERIFY(!passageiros_gravados(chave));

        // The map is inserted with plain SQL rather than saved with grava(), so the reading is
        // tested apart from the writing.
        fixture::insere(u"BILMAPAV"_s, {{u"V_EMP"_s, empresa}, {u"V_DAT"_s, viagem}, {u"V_HOR"_s, chave.hora},
                                        {u"V_LIN"_s, linha}, {u"V_SEN"_s, u"I"_s}, {u"V_SER"_s, 101},
                                        {u"V_CAR"_s, carro}, {u"V_MOT"_s, motorista}, {u"V_SIT"_s, u"D"_s},
                                        {u"V_VENDIDO"_s, 17}});
        // Section 04 was dropped from the line after the map was keyed.
        const QList<std::tuple<QString, int, int, const char*>> secoes = {
            {u"05"_s, 3, 4, "12.3456"}, {u"04"_s, 7, 0, "9"}, {u"01"_s, 2, 1, "10.5"}};
        // Columns not named in the insert, such as those of the insurance, stay without a value
        // and must be read as zero. The units of TUT repeat the transit passengers, 1 for section
        // 01.
        for (const auto& [sec, agencia, transito, tarifa] : secoes)
            fixture::insere(u"BILMAPAS"_s, {{u"S_EMP"_s, empresa}, {u"S_DAT"_s, viagem}, {u"S_HOR"_s, chave.hora},
                                            {u"S_LIN"_s, linha}, {u"S_SEN"_s, u"I"_s}, {u"S_SEC"_s, sec},
                                            {u"S_AGE_PAS"_s, agencia}, {u"S_AGE_TAR"_s, dinheiro(tarifa)},
                                            {u"S_TRA_PAS"_s, transito}, {u"S_TRA_TUT"_s, dinheiro("0.75")},
                                            {u"S_TRA_TUTU"_s, transito}, {u"S_AGE_PEDU"_s, 1}});
        // Type E rows come back as ranges in transito, and type A rows as single tickets in
        // agencia, which is why the A rows below have equal first and last numbers.
        const auto faixa_gravada = [&](const QString& tipo, const QString& sec, const QString& ser, int ini, int enc) {
            fixture::insere(u"BILMAPAT"_s, {{u"T_EMP"_s, empresa}, {u"T_DAT"_s, viagem}, {u"T_HOR"_s, chave.hora},
                                            {u"T_LIN"_s, linha}, {u"T_SEN"_s, u"I"_s}, {u"T_SEC"_s, sec},
                                            {u"T_TIP"_s, tipo}, {u"T_SER"_s, ser}, {u"T_INI"_s, ini},
                                            {u"T_ENC"_s, enc}});
        };
        faixa_gravada(u"E"_s, u"05"_s, u"01"_s, 1051, 1054);
        faixa_gravada(u"A"_s, u"01"_s, u"02"_s, 77, 77);
        faixa_gravada(u"E"_s, u"01"_s, u"01"_s, 1001, 1001);
        faixa_gravada(u"A"_s, u"01"_s, u"02"_s, 75, 75);

        QCOMPARE(passageiros_gravados(chave).value_or(-1), 17);
        const auto m = le_mapa(chave);
        QVERIFY(m);
        QCOMPARE((QStringList{m->situacao, m->carro, m->motorista}), (QStringList{u"D"_s, carro, motorista}));
        QCOMPARE(m->servico, 101);
        QCOMPARE(m->vendido, 17);
        QStringList lidas;
        for (const auto& [sec, figuras] : m->secoes) lidas << sec;
        QCOMPARE(lidas, (QStringList{u"01"_s, u"04"_s, u"05"_s}));
        // All four decimals must survive storage and reading; rounding to cents would give 12.35.
        QCOMPARE(m->secoes[2].second.figura(Tipo::Passageiros, Lado::Agencia).valor, Money::parse(u"12.3456"_s).value());
        QStringList agencia, transito;
        for (const BilheteDeAgencia& b : m->agencia) agencia << u"%1 %2 %3"_s.arg(b.serie, b.secao).arg(b.numero);
        for (const Faixa& f : m->transito) transito << u"%1 %2 %3-%4"_s.arg(f.serie, f.secao).arg(f.primeiro).arg(f.ultimo);
        // Both lists are ordered by section and then by number, whatever the order of insertion:
        // ticket 75 was inserted after 77.
        QCOMPARE(agencia, (QStringList{u"02 01 75"_s, u"02 01 77"_s}));
        QCOMPARE(transito, (QStringList{u"01 01 1001-1001"_s, u"01 05 1051-1054"_s}));
        // Each range carries its series' book size, for the save that marks its tickets.
        for (const Faixa& f : m->transito) QCOMPARE(f.por_talao, 50);

        // The stored rows replace the tariff's figures of their sections; 04 has no row to go to.
        const Documento tarifa = documento();
        MapaSecoes figuras = tarifa.figuras;
        // Rows are matched to the document by section code, not by position. Stored 05 is the
        // third row of the map and goes to index 2, while section 02 has no stored row and keeps
        // its tariff prices.
        aplica(figuras, tarifa.codigos, *m);
        QCOMPARE(figuras.passageiros(0, Lado::Agencia), 2);
        QCOMPARE(figuras.secao(0).figura(Tipo::TUT, Lado::Transito).valor, Money::parse(u"0.75"_s).value());
        QCOMPARE(figuras.secao(0).figura(Tipo::TUT, Lado::Transito).unidades, 1);
        QCOMPARE(figuras.secao(0).figura(Tipo::Seguro, Lado::Agencia).valor, Money());  // stored, not the tariff's
        QCOMPARE(figuras.secao(1).figura(Tipo::Seguro, Lado::Agencia).valor,
                 tarifa.figuras.secao(1).figura(Tipo::Seguro, Lado::Agencia).valor);
        QCOMPARE(figuras.passageiros(2, Lado::Transito), 4);
        // Sections 01 and 05 give 2 + 3 = 5. The 7 agency passengers of section 04 are not in the
        // total, since the document has no such section.
        QCOMPARE(figuras.total_de_passageiros(Lado::Agencia), 5);
    }

    void faixa_ja_digitada_data()
    {
        QTest::addColumn<int>("primeiro");
        QTest::addColumn<int>("ultimo");
        QTest::addColumn<bool>("digitada");
        // Ranges include both ends and overlap when each starts no later than the other ends. 990
        // to 1001 shares ticket 1001 with the first range, while 1009 to 1012 starts just after
        // 1008.
        QTest::newRow("começa dentro") << 1005 << 1010 << true;
        QTest::newRow("termina dentro") << 990 << 1001 << true;
        QTest::newRow("cobre a existente") << 990 << 1100 << true;
        QTest::newRow("logo depois") << 1009 << 1012 << false;
        QTest::newRow("entre as duas") << 1015 << 1019 << false;
        QTest::newRow("na segunda") << 1020 << 1020 << true;
    }
    void faixa_ja_digitada()
    {
        QFETCH(int, primeiro);
        QFETCH(int, ultimo);
        QFETCH(bool, digitada);
        // The two ranges belong to different sections, because a ticket can be typed once in the
        // whole map, whichever section it was sold for.
        const QList<Faixa> grade = {faixa(u"01"_s, 1001, 1008), faixa(u"02"_s, 1020, 1030)};
        QCOMPARE(mapa::faixa_ja_digitada(grade, primeiro, ultimo), digitada);
        QVERIFY(!mapa::faixa_ja_digitada({}, primeiro, ultimo));
    }

    void conferencia_da_faixa_data()
    {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<int>("primeiro");
        QTest::addColumn<int>("ultimo");
        QTest::addColumn<int>("vendido");  // a ticket sold before the check, 0 for none
        QTest::addColumn<QString>("mensagem");
        // An empty message means the range is accepted. The refusals name either a whole book or a
        // single ticket, and the text tells the user which one to correct.
        QTest::newRow("dentro de um talão") << u"01"_s << 1001 << 1003 << 0 << QString();
        QTest::newRow("dois talões do motorista") << u"01"_s << 1049 << 1052 << 0 << QString();
        // The range 1099 to 1102 touches books 1051 to 1100 and 1101 to 1150. The first belongs to
        // the driver, so the message names the second.
        QTest::newRow("o segundo talão é de outro") << u"01"_s << 1099 << 1102 << 0
                                                   << u"Talão de Passagem (1101 a 1150) não alocado a este motorista"_s;
        // No such book is stored, so its bounds are worked out from the number and the book size:
        // with 50 tickets, 2001 lies in 2001 to 2050. In the next case, with 20 tickets, 21 lies
        // in 21 to 40.
        QTest::newRow("talão inexistente") << u"01"_s << 2001 << 2001 << 0
                                           << u"Talão de Passagem (2001 a 2050) não alocado a este motorista"_s;
        QTest::newRow("série sem talões") << u"02"_s << 21 << 22 << 0
                                          << u"Talão de Passagem (21 a 40) não alocado a este motorista"_s;
        QTest::newRow("bilhete vendido") << u"01"_s << 1001 << 1003 << 1002
                                         << u"Talão de Passagem Nº 1002 não disponível"_s;
        QTest::newRow("vendido fora da faixa") << u"01"_s << 1001 << 1003 << 1004 << QString();
        // Tickets 99 and 100 of this 150-ticket book pass and 101 is refused, although the book
        // belongs to the driver and none of its tickets is sold.
        QTest::newRow("além do centésimo") << u"04"_s << 99 << 101 << 0 << u"Talão de Passagem Nº 101 não disponível"_s;
    }
    void conferencia_da_faixa()
    {
        QFETCH(QString, serie);
        QFETCH(int, primeiro);
        QFETCH(int, ultimo);
        QFETCH(int, vendido);
        QFETCH(QString, mensagem);
        // The sale goes into book 1001, which both cases with a sold ticket use. Ticket 1002 lies
        // inside the typed range and blocks it; 1004 lies outside and must not.
        if (vendido > 0)
            db::executa(u"UPDATE BILBILHE SET B_PAS=? WHERE B_EMP=? AND B_SER=? AND B_INI=?"_s,
                        {vendidos(1001, {vendido}), empresa, u"01"_s, 1001});
        const QHash<QString, int> por_talao = {{u"01"_s, 50}, {u"02"_s, 20}, {u"04"_s, 150}};
        const Conferencia c = confere_faixa(empresa, motorista, {serie, u"01"_s, primeiro, ultimo, por_talao[serie]});
        QCOMPARE(c.mensagem(), mensagem);
        QCOMPARE(c.ok(), mensagem.isEmpty());
    }

    void grava_e_exclui_o_mapa()
    {
        Documento d = documento();
        d.escala = u'E';
        // Section 01 has only insurance units, 02 and 05 passengers.
        d.figuras.define_unidades(0, Tipo::Seguro, Lado::Agencia, 2);
        d.figuras.define_passageiros(1, Lado::Agencia, 3);
        d.figuras.define_passageiros(1, Lado::Transito, 2);
        d.figuras.define_passageiros(2, Lado::Transito, 7);
        // Sets 5 toll units against 7 passengers in the same section, to show that the save keeps
        // typed units and doesn't derive them from the passengers.
        d.figuras.define_unidades(2, Tipo::Pedagio, Lado::Transito, 5);
        // Three ranges in book 1001, one of them running into book 1051.
        d.faixas = {faixa(u"02"_s, 1003, 1004), faixa(u"05"_s, 1049, 1052), faixa(u"05"_s, 1010, 1010)};
        // Two rows for the same trip, 7 + 5, from which the save must fill V_FIL with 12. The
        // document itself has no such figure.
        for (int pas : {7, 5})
            fixture::insere(u"BILFILMAGEM"_s, {{u"F_EMP"_s, empresa}, {u"F_DAT"_s, viagem}, {u"F_HOR"_s, u"07:30"_s},
                                               {u"F_CAR"_s, carro}, {u"F_LIN"_s, linha}, {u"F_SEN"_s, u"I"_s},
                                               {u"F_SEC"_s, pas == 7 ? u"02"_s : u"05"_s}, {u"F_PAS"_s, pas}});
        grava(d);

        db::Query v(u"SELECT * FROM BILMAPAV"_s);
        v.exec();
        QVERIFY(v.next());
        QCOMPARE((QStringList{v.text(u"V_EMP"_s), v.text(u"V_HOR"_s), v.text(u"V_LIN"_s), v.text(u"V_SEN"_s),
                              v.text(u"V_CAR"_s), v.text(u"V_MOT"_s), v.text(u"V_SIT"_s), v.text(u"V_ESC"_s),
                              v.text(u"V_ENTREGUE"_s), v.text(u"V_LOCAL"_s)}),
                 (QStringList{empresa, u"07:30"_s, linha, u"I"_s, carro, motorista, u"D"_s, u"E"_s, u"S"_s, QString()}));
        QCOMPARE(v.date(u"V_DAT"_s), viagem);
        // The 9 in V_VENDIDO comes from the document as it is, and isn't recalculated from the 12
        // passengers typed in the sections.
        QCOMPARE((QList<int>{v.integer(u"V_SER"_s), v.integer(u"V_FIL"_s), v.integer(u"V_VENDIDO"_s),
                             v.integer(u"V_GRAT1"_s), v.integer(u"V_GRAT2"_s), v.integer(u"V_GRAT3"_s)}),
                 (QList<int>{101, 12, 9, 0, 0, 0}));
        QVERIFY(!v.next());
        v.close();

        // Exactly the sections with passengers, every figure as it was typed.
        const auto m = le_mapa(d.chave);
        QVERIFY(m);
        QCOMPARE(m->secoes.size(), 2);
        QCOMPARE(m->secoes[0].first, u"02"_s);
        QCOMPARE(m->secoes[1].first, u"05"_s);
        // Index i counts the document's sections and i - 1 the stored ones, because section 01 was
        // not stored and the map starts at 02.
        for (int i : {1, 2}) {
            const FigurasDaSecao& lida = m->secoes[i - 1].second;
            for (int t = 0; t < quantidade_de_tipos; ++t)
                for (Lado lado : {Lado::Agencia, Lado::Transito}) {
                    QCOMPARE(lida.figura(Tipo(t), lado).unidades, d.figuras.secao(i).figura(Tipo(t), lado).unidades);
                    QCOMPARE(lida.figura(Tipo(t), lado).valor, d.figuras.secao(i).figura(Tipo(t), lado).valor);
                }
        }
        QCOMPARE(m->secoes[1].second.figura(Tipo::Pedagio, Lado::Transito).unidades, 5);
        // The sum of the section rows, 3 + 2 + 7 = 12, and not the 9 stored in the header.
        QCOMPARE(passageiros_gravados(d.chave).value_or(-1), 12);

        db::Query t(u"SELECT T_SEC, T_TIP, T_SER, T_INI, T_ENC, T_DAT2, T_LOC, T_FUN FROM BILMAPAT ORDER BY T_INI"_s);
        t.exec();
        QStringList faixas;
        while (t.next()) {
            QCOMPARE(t.date(u"T_DAT2"_s), viagem);
            faixas << u"%1 %2 %3 %4-%5 %6 %7"_s.arg(t.text(u"T_SEC"_s), t.text(u"T_TIP"_s), t.text(u"T_SER"_s))
                          .arg(t.integer(u"T_INI"_s))
                          .arg(t.integer(u"T_ENC"_s))
                          .arg(t.text(u"T_LOC"_s), t.text(u"T_FUN"_s));
        }
        t.close();
        QCOMPARE(faixas, (QStringList{u"02 E 01 1003-1004 F 000123"_s, u"05 E 01 1010-1010 F 000123"_s,
                                      u"05 E 01 1049-1052 F 000123"_s}));
        // The range 1049 to 1052 is split at the book's end: 1049 and 1050 are marked in this
        // book, 1051 and 1052 in the next. Three ranges change the same text, so each must build
        // on the marks of the one before.
        QCOMPARE(pas(1001), vendidos(1001, {1003, 1004, 1010, 1049, 1050}));
        QCOMPARE(pas(1051), vendidos(1051, {1051, 1052}));
        QCOMPARE(pas(1101), bilhetes::pas_inicial(50));

        exclui(d);
        // Deletion is the inverse of the save: header, sections and ranges go, and the sold
        // tickets become available again.
        QCOMPARE(estado(), (QStringList{u"0"_s, u"0"_s, u"0"_s, bilhetes::pas_inicial(50), bilhetes::pas_inicial(50)}));
        // The BILFILMAGEM rows were not written by the save, so the deletion must leave them.
        QCOMPARE(linhas(u"BILFILMAGEM"_s), 2);

        // Deleted meanwhile by another workstation.
        try {
            exclui(d);
            QFAIL("excluiu um mapa que não existe");
        } catch (const Recusa& r) {
            QCOMPARE(r.texto(), u"Mapa de viagem não encontrado"_s);
        }
    }

    void mapa_importado_e_completado()
    {
        const Chave chave = chave_da_viagem();
        // The sales import created the header and a row of section 02; the map was delivered at an office.
        fixture::insere(u"BILMAPAV"_s, {{u"V_EMP"_s, empresa}, {u"V_DAT"_s, viagem}, {u"V_HOR"_s, chave.hora},
                                        {u"V_LIN"_s, linha}, {u"V_SEN"_s, u"I"_s}, {u"V_SIT"_s, u"I"_s},
                                        {u"V_ESC"_s, u"N"_s}, {u"V_ENTREGUE"_s, u"N"_s}, {u"V_LOCAL"_s, u"000007"_s},
                                        {u"V_GRAT1"_s, 3}, {u"V_GRAT2"_s, 1}, {u"V_GRAT3"_s, 2}, {u"V_FIL"_s, 40}});
        fixture::insere(u"BILMAPAS"_s, {{u"S_EMP"_s, empresa}, {u"S_DAT"_s, viagem}, {u"S_HOR"_s, chave.hora},
                                        {u"S_LIN"_s, linha}, {u"S_SEN"_s, u"I"_s}, {u"S_SEC"_s, u"02"_s},
                                        {u"S_AGE_PAS"_s, 30}, {u"S_AGE_TAR"_s, dinheiro("1")}});
        Documento d = documento();
        // The situation in the document tells grava() to complete an existing map; with D it
        // inserts a new header.
        d.situacao = u"I"_s;
        d.servico = 0;
        d.escala = u'E';
        d.figuras.define_passageiros(1, Lado::Agencia, 4);
        d.figuras.define_passageiros(2, Lado::Transito, 1);
        grava(d);

        db::Query v(u"SELECT * FROM BILMAPAV"_s);
        v.exec();
        QVERIFY(v.next());
        QCOMPARE((QStringList{v.text(u"V_SIT"_s), v.text(u"V_ENTREGUE"_s), v.text(u"V_LOCAL"_s), v.text(u"V_ESC"_s),
                              v.text(u"V_CAR"_s), v.text(u"V_MOT"_s)}),
                 (QStringList{u"F"_s, u"S"_s, u"000007"_s, u"N"_s, carro, motorista}));
        // The three V_GRAT figures keep the imported 3, 1 and 2, whereas V_FIL goes from 40 to 0,
        // as this test has no BILFILMAGEM rows for the trip.
        QCOMPARE((QList<int>{v.integer(u"V_SER"_s), v.integer(u"V_FIL"_s), v.integer(u"V_VENDIDO"_s),
                             v.integer(u"V_GRAT1"_s), v.integer(u"V_GRAT2"_s), v.integer(u"V_GRAT3"_s)}),
                 (QList<int>{0, 0, 9, 3, 1, 2}));
        QVERIFY(!v.next());
        v.close();
        // The imported row of section 02 took the typed figures.
        const auto m = le_mapa(chave);
        // One row updated and one inserted. A second row for section 02 would make three.
        QCOMPARE(m->secoes.size(), 2);
        QCOMPARE(m->secoes[0].second.figura(Tipo::Passageiros, Lado::Agencia).unidades, 4);
        QCOMPARE(m->secoes[0].second.figura(Tipo::Passageiros, Lado::Agencia).valor,
                 d.figuras.secao(1).figura(Tipo::Passageiros, Lado::Agencia).valor);

        // Another workstation completed it first: this one stores nothing.
        const QStringList antes = estado();
        // New passengers and a range are added so that a partial save would show in the row counts
        // or in the ticket text of book 1001.
        d.figuras.define_passageiros(0, Lado::Agencia, 8);
        d.faixas = {faixa(u"01"_s, 1001, 1002)};
        try {
            grava(d);
            QFAIL("completou de novo um mapa importado");
        } catch (const Recusa& r) {
            QCOMPARE(r.texto(), u"Mapa de viagem já digitado em outra estação de trabalho"_s);
        }
        QCOMPARE(estado(), antes);

        // ... or deleted it.
        db::executa(u"DELETE FROM BILMAPAV"_s);
        try {
            grava(d);
            QFAIL("completou um mapa importado que não existe mais");
        } catch (const Recusa& r) {
            QCOMPARE(r.texto(), u"Mapa de viagem não encontrado"_s);
        }
        QCOMPARE(linhas(u"BILMAPAT"_s), 0);
        QCOMPARE(pas(1001), bilhetes::pas_inicial(50));
    }

    void dentro_de_uma_operacao_maior()
    {
        Documento d = documento();
        d.figuras.define_passageiros(0, Lado::Transito, 2);
        d.faixas = {faixa(u"01"_s, 1001, 1002)};
        const QStringList antes = estado();
        {
            // Left without a commit at the end of the block, so its destructor rolls back. The row
            // count inside the block shows that the save did take place; the state after it shows
            // that the save had not committed by itself.
            db::Transaction maior;
            grava(d);  // joins the caller's transaction, which then does not commit
            QCOMPARE(linhas(u"BILMAPAV"_s), 1);
        }
        QCOMPARE(estado(), antes);
    }

    void faixa_incoerente_recusada()
    {
        Documento d = documento();
        d.figuras.define_passageiros(0, Lado::Transito, 2);
        // The last number is lower than the first. The save must refuse this by itself, because it
        // can be called without the checks done while typing.
        d.faixas = {faixa(u"01"_s, 1003, 1001)};
        const QStringList antes = estado();
        QVERIFY_THROWS_EXCEPTION(Recusa, grava(d));
        QCOMPARE(estado(), antes);
    }

    // ---- another workstation on the same books and maps ----

    void duas_estacoes_no_mesmo_talao()
    {
        // The other workstation saves its map, selling 1020 of the same book, and commits a moment later.
        std::promise<void> escreveu;
        // The other workstation writes the full ticket text of the book, not a single ticket.
        // Whoever writes last on top of an old reading would therefore erase the sale of the
        // other.
        auto outra = outra_estacao_escreve(banco().settings(), [](OutraEstacao& e) {
            QString erro = e.executa(u"UPDATE BILBILHE SET B_PAS=? WHERE B_EMP=? AND B_SER=? AND B_INI=?"_s,
                                     {vendidos(1001, {1020}), empresa, u"01"_s, 1001});
            if (erro.isEmpty())
                erro = e.executa(u"INSERT INTO BILMAPAT (T_EMP, T_DAT, T_HOR, T_LIN, T_SEN, T_SEC, T_TIP, T_SER, T_INI, T_ENC) "
                                 u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                                 {empresa, viagem, u"09:00"_s, linha, u"I"_s, u"01"_s, u"E"_s, u"01"_s, 1020, 1020});
            return erro;
        }, escreveu);
        // Without this wait the save could finish before the other one writes, and the test would
        // pass without any conflict.
        escreveu.get_future().wait();

        Documento d = documento();
        d.figuras.define_passageiros(0, Lado::Transito, 3);
        d.faixas = {faixa(u"01"_s, 1003, 1004), faixa(u"01"_s, 1050, 1050)};
        grava(d);  // waits for the other, or tries again after it (Firebird's update conflict)
        // Waits for the thread to end and brings its error text, so a failure of the other
        // workstation isn't taken for a good result.
        QCOMPARE(outra.get(), QString());
        // Ticket 1020 is the point of the test: it survives if the save marks its tickets on the
        // text read after the other commit.
        QCOMPARE(pas(1001), vendidos(1001, {1003, 1004, 1020, 1050}));
        // One range of the other workstation and two of this document. The other wrote no header,
        // hence the single row in BILMAPAV.
        QCOMPARE(linhas(u"BILMAPAT"_s), 3);
        QCOMPARE(linhas(u"BILMAPAV"_s), 1);
    }

    void bilhete_vendido_depois_da_conferencia()
    {
        Documento d = documento();
        d.figuras.define_passageiros(0, Lado::Transito, 5);
        // The first range ends in book 1051, where the refusal comes, after tickets of book 1001
        // could already be marked. Passengers are 4 + 1 = 5, in step with the ranges.
        d.faixas = {faixa(u"01"_s, 1049, 1052), faixa(u"01"_s, 1003, 1003)};
        QVERIFY(confere_faixa(empresa, motorista, d.faixas[0]).ok());
        QVERIFY(confere_faixa(empresa, motorista, d.faixas[1]).ok());
        // Commits ticket 1052 as sold after both checks have passed. An earlier check is no
        // guarantee, so the save must test the tickets again within its own transaction.
        QCOMPARE(OutraEstacao::executa_e_confirma(banco().settings(),
                                       u"UPDATE BILBILHE SET B_PAS=? WHERE B_EMP=? AND B_SER=? AND B_INI=?"_s,
                                       {vendidos(1051, {1052}), empresa, u"01"_s, 1051}),
                 QString());
        const QStringList antes = estado();
        try {
            grava(d);
            QFAIL("gravou um bilhete já vendido");
        } catch (const Recusa& r) {
            QCOMPARE(r.texto(), u"Talão de Passagem Nº 1052 não disponível"_s);
        }
        QCOMPARE(estado(), antes);  // book 1001 was marked before 1051 was refused: undone
        QCOMPARE(pas(1001), bilhetes::pas_inicial(50));
    }

    void talao_transferido_depois_da_conferencia()
    {
        Documento d = documento();
        d.figuras.define_passageiros(0, Lado::Transito, 2);
        d.faixas = {faixa(u"01"_s, 1001, 1001), faixa(u"01"_s, 1051, 1051)};
        // Situation and holder change, while the ticket text stays unsold. The save must therefore
        // check who holds the book, not just whether the ticket is available.
        QCOMPARE(OutraEstacao::executa_e_confirma(banco().settings(),
                                       u"UPDATE BILBILHE SET B_SIT=?, B_FUN=? WHERE B_EMP=? AND B_SER=? AND B_INI=?"_s,
                                       {u"B"_s, u"000050"_s, empresa, u"01"_s, 1051}),
                 QString());
        const QStringList antes = estado();
        try {
            grava(d);
            QFAIL("gravou um talão de outro portador");
        } catch (const Recusa& r) {
            QCOMPARE(r.texto(), u"Talão de Passagem (1051 a 1100) não alocado a este motorista"_s);
        }
        QCOMPARE(estado(), antes);
    }

    void cabecalho_gravado_por_outra_estacao()
    {
        // Same key as the document and another driver. The document is a new map, so the save
        // tries to insert a header and the database's unique key stops it.
        QCOMPARE(OutraEstacao::executa_e_confirma(banco().settings(),
                                       u"INSERT INTO BILMAPAV (V_EMP, V_DAT, V_HOR, V_LIN, V_SEN, V_MOT, V_SIT) "
                                       u"VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                                       {empresa, viagem, u"07:30"_s, linha, u"I"_s, outro_motorista, u"D"_s}),
                 QString());
        Documento d = documento();
        d.figuras.define_passageiros(1, Lado::Transito, 2);
        d.faixas = {faixa(u"02"_s, 1001, 1002)};
        const QStringList antes = estado();
        try {
            grava(d);
            // This case arrives as a DbError with the duplicate key failure, not as a Recusa, so a
            // caller of grava() has to handle both types.
            QFAIL("gravou sobre o mapa de outra estação");
        } catch (const db::DbError& e) {
            QCOMPARE(e.falha(), db::Falha::ChaveDuplicada);
            QVERIFY(!e.text().isEmpty());
        }
        QCOMPARE(estado(), antes);
        // The other workstation's header must remain as it was. The value is trimmed so that
        // padding blanks from the column don't affect the comparison.
        QCOMPARE(db::valor_unico(u"SELECT V_MOT FROM BILMAPAV"_s).toString().trimmed(), outro_motorista);
    }

    void exclusao_recusada_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("bilhete baixado")
            << u"UPDATE BILBILHE SET B_PAS=? WHERE B_EMP=? AND B_SER=? AND B_INI=?"_s
            << QVariantList{bilhetes::marca(vendidos(1051, {1051}), 1051, 1052, 1052, bilhetes::situacao::baixado),
                            empresa, u"01"_s, 1051}
            << u"Talão de Passagem Nº 1052 não está vendido"_s;
    }
    void exclusao_recusada()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, valores);
        QFETCH(QString, mensagem);
        Documento d = documento();
        d.figuras.define_passageiros(0, Lado::Transito, 4);
        d.faixas = {faixa(u"01"_s, 1003, 1004), faixa(u"01"_s, 1051, 1052)};
        grava(d);
        // Runs after the save, so it replaces the ticket text that the save has just committed.
        QCOMPARE(OutraEstacao::executa_e_confirma(banco().settings(), sql, valores), QString());
        const QStringList antes = estado();
        try {
            exclui(d);
            QFAIL("excluiu o mapa");
        } catch (const Recusa& r) {
            QCOMPARE(r.texto(), mensagem);
        }
        QCOMPARE(estado(), antes);  // book 1001 given back first, then undone
        QCOMPARE(pas(1001), vendidos(1001, {1003, 1004}));
    }

    // A book moved since the save does not keep a wrong map: the map goes, the book keeps its
    // tickets sold for its new holder, and the deletion says which books it skipped.
    void exclusao_pula_talao_que_mudou_de_portador_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<QStringList>("ignorados");
        QTest::addColumn<QString>("pas_1001");
        // Used for both a transfer and a return to stock, which differ in the situation and holder
        // they set.
        const QString transfere = u"UPDATE BILBILHE SET B_SIT=?, B_FUN=? WHERE B_EMP=? AND B_SER=? AND B_INI=?"_s;
        QTest::newRow("transferido a outro motorista")
            << transfere << QVariantList{u"F"_s, outro_motorista, empresa, u"01"_s, 1051} << QStringList{u"01 1051-1100"_s}
            << bilhetes::pas_inicial(50);
        // The returned book is 1001, so its three tickets stay sold, while book 1051, still with
        // the driver, gets its own back.
        QTest::newRow("devolvido ao estoque")
            << transfere << QVariantList{u"E"_s, QString(), empresa, u"01"_s, 1001} << QStringList{u"01 1001-1050"_s}
            << vendidos(1001, {1003, 1004, 1050});
        QTest::newRow("talão que não existe mais")
            << u"DELETE FROM BILBILHE WHERE B_EMP=? AND B_SER=? AND B_INI=?"_s << QVariantList{empresa, u"01"_s, 1051}
            << QStringList{u"01 1051-1100"_s} << bilhetes::pas_inicial(50);
        // Changes the holder in all books of series 01, so both books of the map are skipped,
        // reported in ascending order, and no ticket is given back.
        QTest::newRow("os dois talões")
            << u"UPDATE BILBILHE SET B_FUN=? WHERE B_EMP=? AND B_SER=?"_s << QVariantList{outro_motorista, empresa, u"01"_s}
            << QStringList{u"01 1001-1050"_s, u"01 1051-1100"_s} << vendidos(1001, {1003, 1004, 1050});
    }

    void exclusao_pula_talao_que_mudou_de_portador()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, valores);
        QFETCH(QStringList, ignorados);
        QFETCH(QString, pas_1001);
        Documento d = documento();
        d.figuras.define_passageiros(0, Lado::Transito, 5);
        // The second range crosses the books: 1050 belongs to the first, 1051 and 1052 to the
        // second. Skipping one book must not prevent the other half of the range from being given
        // back.
        d.faixas = {faixa(u"01"_s, 1003, 1004), faixa(u"01"_s, 1050, 1052)};
        grava(d);
        QCOMPARE(OutraEstacao::executa_e_confirma(banco().settings(), sql, valores), QString());
        // Read after the other workstation's change and before the deletion, to compare a skipped
        // book with itself. For the deleted book both readings give the default text.
        const QString pas_1051 = pas(1051);

        QStringList pulados;
        for (const TalaoIgnorado& t : exclui(d)) pulados << u"%1 %2-%3"_s.arg(t.serie).arg(t.inicio).arg(t.fim);
        QCOMPARE(pulados, ignorados);
        // The map goes completely even when both books are skipped; a moved book is reported and
        // doesn't count as a refusal.
        for (const QString& tabela : {u"BILMAPAV"_s, u"BILMAPAS"_s, u"BILMAPAT"_s}) QCOMPARE(linhas(tabela), 0);
        QCOMPARE(pas(1001), pas_1001);
        // A moved book keeps its tickets sold; one still with the driver has them back.
        QCOMPARE(pas(1051), ignorados.contains(u"01 1051-1100"_s) ? pas_1051 : bilhetes::pas_inicial(50));
    }

    void exclusao_com_talao_movido_e_outro_recusado_nao_exclui_nada()
    {
        Documento d = documento();
        d.figuras.define_passageiros(0, Lado::Transito, 4);
        // Book 1001 alone would merely be skipped, while the written-off ticket in 1051 forces a
        // refusal. The refusal must win, and the map stays with its rows and both books.
        d.faixas = {faixa(u"01"_s, 1003, 1004), faixa(u"01"_s, 1051, 1052)};
        grava(d);
        // Book 1001 moved to another driver, ticket 1052 of book 1051 written off since.
        QCOMPARE(OutraEstacao::executa_e_confirma(banco().settings(),
                                       u"UPDATE BILBILHE SET B_FUN=? WHERE B_EMP=? AND B_SER=? AND B_INI=?"_s,
                                       {outro_motorista, empresa, u"01"_s, 1001}),
                 QString());
        QCOMPARE(OutraEstacao::executa_e_confirma(banco().settings(),
                                       u"UPDATE BILBILHE SET B_PAS=? WHERE B_EMP=? AND B_SER=? AND B_INI=?"_s,
                                       {bilhetes::marca(vendidos(1051, {1051}), 1051, 1052, 1052,
                                                        bilhetes::situacao::baixado),
                                        empresa, u"01"_s, 1051}),
                 QString());
        const QStringList antes = estado();
        try {
            exclui(d);
            QFAIL("excluiu o mapa");
        } catch (const Recusa& r) {
            QCOMPARE(r.texto(), u"Talão de Passagem Nº 1052 não está vendido"_s);
        }
        QCOMPARE(estado(), antes);
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the generated .moc has to be included
// below, after the class definition, or its meta-object code would be missing.
BIL_DB_TEST_MAIN(TstMapaViagem)
#include "tst_mapa_viagem.moc"
