/*
 * Times two ways of saving trip maps of one shape and prints the median of each in milliseconds
 * with their ratio. mede first hands one driver enough ticket books, then builds numbered maps
 * with documento and saves them in turn through mapa::grava and through grava_bilhete_a_bilhete,
 * which marks one ticket at a time. Both ways draw on the same books, so the map number has to
 * rise by one with each map: it decides the key and the tickets. At the end conferido counts what
 * the database holds, and a mismatch adds a failure mark to the printed line.
 */
#include "bench/bench_mapa.h"
#include "bench/medidas.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "stock/movimento_bilhetes.h"
#include "trips/mapa_viagem.h"
#include <QDateTime>
#include <QElapsedTimer>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace bench_mapa {

namespace {

constexpr int secoes = 10;
constexpr int faixas = 3;
constexpr int bilhetes_por_faixa = 50;
constexpr int por_talao = 50;
constexpr int bilhetes_por_mapa = faixas * bilhetes_por_faixa;
// Saves of each way counted, and saves before them that warm the caches up.
constexpr int gravacoes = 100;
constexpr int aquecimento = 5;
// Two ways of 100 counted and 5 warm-up saves make 210 maps, numbered 0 to 209. entrega_taloes
// sizes the driver's stock from this, so mede must not build more.
constexpr int mapas = 2 * (gravacoes + aquecimento);

const QString empresa = u"900"_s;
const QString motorista = u"900001"_s;
const QString serie = u"91"_s;
const QString linha = u"901"_s;
// Both the state the books are delivered in and the one the ticket-by-ticket save looks them up
// by; with two different values it would find no book and mark nothing.
const QChar portador = u'F';

// The driver's books, enough tickets for every map of both ways.
void entrega_taloes()
{
    db::Transaction tx;
    db::insere(u"BILTALAO"_s, {{u"T_COD"_s, serie}, {u"T_DES"_s, u"BENCH 50"_s}, {u"T_QTD"_s, por_talao}});
    db::Insercao talao(u"BILBILHE"_s);
    const QDate entrada(2025, 12, 1);
    // 210 maps of 150 tickets use 31,500 numbers, and the two extra books cover the half book that
    // documento skips at the start: the last map ends at ticket 31,525, inside the book 31,501 to
    // 31,550.
    for (int inicio = 1; inicio <= mapas * bilhetes_por_mapa + 2 * por_talao; inicio += por_talao)
        talao.set(u"B_EMP"_s, empresa).set(u"B_DOC"_s, u"BENCH"_s).set(u"B_SER"_s, serie).set(u"B_INI"_s, inicio)
            .set(u"B_FIN"_s, inicio + por_talao - 1).set(u"B_QTD"_s, por_talao).set(u"B_DAT"_s, entrada)
            .set(u"B_SIT"_s, QString(portador)).set(u"B_FUN"_s, motorista)
            .set(u"B_MOV"_s, QDateTime(entrada.addDays(1), QTime(7, 0))).set(u"B_PAS"_s, bilhetes::pas_inicial(por_talao))
            .insere();
    tx.commit();
}

// The n-th map: a key of its own, ten sections with agency passengers, and the driver's next 150
// tickets in three ranges of the first three sections. They start in the middle of a book, so the
// ranges touch four books and two of those books twice.
mapa::Documento documento(int n)
{
    mapa::Documento d;
    // The departure minute comes from n, so maps do not collide on their key: map 209 leaves at
    // 03:29 of the first day, and the date moves on only after 1,440 maps.
    d.chave = {empresa, QDate(2026, 1, 1).addDays(n / (24 * 60)), u"%1:%2"_s.arg(n % (24 * 60) / 60, 2, 10, QChar(u'0'))
                                                                           .arg(n % 60, 2, 10, QChar(u'0')),
               linha, n % 2 ? u"V"_s : u"I"_s};
    d.situacao = u"D"_s;
    d.servico = 90000 + n;
    d.carro = u"901"_s;
    d.motorista = motorista;
    d.escala = u'N';
    // Map 0 starts at 25 + 1 = 26 and takes 26 to 175, in the books that begin at 1, 51, 101 and
    // 151. Map 1 starts at 176, so neighbouring maps share a book and the second must keep the
    // marks of the first.
    const int primeiro = por_talao / 2 + 1 + n * bilhetes_por_mapa;
    for (int i = 0; i < secoes; ++i) {
        const QString codigo = u"%1"_s.arg(i + 1, 2, 10, QChar(u'0'));
        d.codigos << codigo;
        for (mapa::Lado lado : {mapa::Lado::Agencia, mapa::Lado::Transito}) {
            mapa::FigurasDaSecao& s = d.figuras.secao(i);
            s.figura(mapa::Tipo::Passageiros, lado).valor = Money::fromUnits(123500 + 21000 * i);
            s.figura(mapa::Tipo::Seguro, lado).valor = Money::fromUnits(3500 + 500 * i);
            s.figura(mapa::Tipo::Pedagio, lado).valor = Money::fromUnits(i % 3 == 0 ? 22000 : 0);
        }
        d.figuras.secao(i).figura(mapa::Tipo::TUT, mapa::Lado::Agencia).valor = Money::fromUnits(13500);
        // From 2 to 5 passengers, never zero, because the save below leaves out a section without
        // passengers and would then write fewer than ten rows.
        d.figuras.define_passageiros(i, mapa::Lado::Agencia, 2 + i % 4);
        if (i < faixas) {
            // Both ends belong to the range, hence the minus one below: in map 0 the first section
            // gets 26 to 75 and the second 76 to 125.
            const int de = primeiro + i * bilhetes_por_faixa;
            d.faixas << mapa::Faixa{serie, codigo, de, de + bilhetes_por_faixa - 1, por_talao};
            d.figuras.define_passageiros(i, mapa::Lado::Transito, bilhetes_por_faixa);
        }
    }
    d.vendido = d.figuras.total_de_passageiros(mapa::Lado::Agencia) + d.figuras.total_de_passageiros(mapa::Lado::Transito);
    return d;
}

// ---- the ledger marked ticket by ticket ----

// The twenty figures of a BILMAPAS row by column, unit values bound as the program binds money.
QList<std::pair<QString, QVariant>> figuras(const mapa::FigurasDaSecao& s)
{
    using enum mapa::Tipo;
    const auto u = [&s](mapa::Tipo t, mapa::Lado l) { return QVariant(s.figura(t, l).unidades); };
    const auto v = [&s](mapa::Tipo t, mapa::Lado l) { return db::Database::dialect().moneyParameter(s.figura(t, l).valor); };
    constexpr mapa::Lado A = mapa::Lado::Agencia, T = mapa::Lado::Transito;
    // The column names are uneven: PAS holds the passenger count and TAR its unit value, while for
    // the other types the name ending in U holds the count. The agency's TUT value goes to
    // S_AGE_TAX, the in-transit one to S_TRA_TUT.
    return {{u"S_AGE_PAS"_s, u(Passageiros, A)}, {u"S_AGE_TAR"_s, v(Passageiros, A)}, {u"S_AGE_TAX"_s, v(TUT, A)},
            {u"S_AGE_PED"_s, v(Pedagio, A)},     {u"S_AGE_OUT"_s, v(Outros, A)},      {u"S_TRA_PAS"_s, u(Passageiros, T)},
            {u"S_TRA_TAR"_s, v(Passageiros, T)}, {u"S_TRA_SEG"_s, v(Seguro, T)},      {u"S_TRA_TUT"_s, v(TUT, T)},
            {u"S_TRA_OUT"_s, v(Outros, T)},      {u"S_AGE_SEG"_s, v(Seguro, A)},      {u"S_TRA_PED"_s, v(Pedagio, T)},
            {u"S_AGE_SEGU"_s, u(Seguro, A)},     {u"S_AGE_TUTU"_s, u(TUT, A)},        {u"S_AGE_PEDU"_s, u(Pedagio, A)},
            {u"S_AGE_OUTU"_s, u(Outros, A)},     {u"S_TRA_SEGU"_s, u(Seguro, T)},     {u"S_TRA_TUTU"_s, u(TUT, T)},
            {u"S_TRA_PEDU"_s, u(Pedagio, T)},    {u"S_TRA_OUTU"_s, u(Outros, T)}};
}

// The save as it was first written: the same header, section and range rows, then for every
// ticket of every range the driver's book read by its first number and its B_PAS written back
// with that one ticket sold (a missing book skipped).
void grava_bilhete_a_bilhete(const mapa::Documento& d)
{
    const mapa::Chave& c = d.chave;
    const QVariantList chave{c.empresa, c.data, c.hora, c.linha, c.sentido};
    // Every row and book update of the map goes into this one transaction, so the time measured
    // includes a single commit and not one per ticket.
    db::Transaction tx;
    // SUM over no rows gives NULL, which is stored as 0 in V_FIL.
    const QVariant observados = db::valor_unico(
        u"SELECT SUM(F_PAS) FROM BILFILMAGEM WHERE F_EMP=? AND F_DAT=? AND F_HOR=? AND F_CAR=? AND F_LIN=? AND F_SEN=?"_s,
        {c.empresa, c.data, c.hora, d.carro, c.linha, c.sentido});
    db::insere(u"BILMAPAV"_s, {{u"V_EMP"_s, c.empresa}, {u"V_DAT"_s, c.data}, {u"V_HOR"_s, c.hora}, {u"V_LIN"_s, c.linha},
                               {u"V_SEN"_s, c.sentido}, {u"V_SER"_s, d.servico}, {u"V_CAR"_s, d.carro},
                               {u"V_MOT"_s, d.motorista}, {u"V_SIT"_s, u"D"_s}, {u"V_ESC"_s, QString(d.escala)},
                               {u"V_FIL"_s, observados.isNull() ? 0 : observados.toInt()}, {u"V_VENDIDO"_s, d.vendido},
                               {u"V_ENTREGUE"_s, u"S"_s}});
    db::Insercao secao(u"BILMAPAS"_s);
    for (int i = 0; i < d.codigos.size(); ++i) {
        if (!d.figuras.tem_passageiros(i)) continue;
        // Kept outside the lambda because the UPDATE needs the same figures when the insert is
        // refused.
        const auto valores = figuras(d.figuras.secao(i));
        const auto insere = [&] {
            secao.set(u"S_EMP"_s, c.empresa).set(u"S_DAT"_s, c.data).set(u"S_HOR"_s, c.hora).set(u"S_LIN"_s, c.linha);
            secao.set(u"S_SEN"_s, c.sentido).set(u"S_SEC"_s, d.codigos[i]);
            for (const auto& [coluna, valor] : valores) secao.set(coluna, valor);
            secao.insere();
        };
        // A row of the section that exists already takes the figures instead.
        if (db::tenta(insere)) {
            QStringList atribuicoes;
            QVariantList parametros;
            for (const auto& [coluna, valor] : valores) {
                atribuicoes << coluna + u"=?"_s;
                parametros << valor;
            }
            // The values follow the markers: the figures of the SET list first, then the five key
            // columns in the order of chave, then the section code.
            db::executa(u"UPDATE BILMAPAS SET %1 WHERE S_EMP=? AND S_DAT=? AND S_HOR=? AND S_LIN=? AND S_SEN=? AND S_SEC=?"_s
                            .arg(atribuicoes.join(u',')),
                        parametros + chave + QVariantList{d.codigos[i]});
        }
    }
    db::Insercao faixa(u"BILMAPAT"_s);
    for (const mapa::Faixa& f : d.faixas)
        faixa.set(u"T_EMP"_s, c.empresa).set(u"T_DAT"_s, c.data).set(u"T_HOR"_s, c.hora).set(u"T_LIN"_s, c.linha)
            .set(u"T_SEN"_s, c.sentido).set(u"T_SEC"_s, f.secao).set(u"T_TIP"_s, u"E"_s).set(u"T_SER"_s, f.serie)
            .set(u"T_INI"_s, f.primeiro).set(u"T_ENC"_s, f.ultimo).set(u"T_DAT2"_s, c.data).set(u"T_LOC"_s, u"F"_s)
            .set(u"T_FUN"_s, d.motorista).insere();
    // Shared by the read and the write, so both address the same book; the order of the markers is
    // that of talao below. In the UPDATE the new B_PAS goes before them, since its marker stands
    // in the SET.
    const QString do_motorista = u" WHERE B_EMP=? AND B_SER=? AND B_SIT=? AND B_FUN=? AND B_INI=?"_s;
    for (const mapa::Faixa& f : d.faixas) {
        for (int n = f.primeiro; n <= f.ultimo; ++n) {
            const int inicio = bilhetes::primeiro_do_talao(n, f.por_talao);
            const QVariantList talao{c.empresa, f.serie, QString(portador), d.motorista, inicio};
            db::Query le(u"SELECT * FROM BILBILHE"_s + do_motorista);
            for (const QVariant& v : talao) le.add(v);
            le.exec();
            if (!le.next()) continue;
            // The range given is n to n, a single ticket. Each pass starts from the text the
            // previous one wrote, so read and write must stay paired: a text read once and reused
            // unchanged would lose the earlier marks.
            const QString pas = bilhetes::marca(le.text(u"B_PAS"_s), inicio, n, n, bilhetes::situacao::vendido);
            le.close();
            db::executa(u"UPDATE BILBILHE SET B_PAS=?"_s + do_motorista, QVariantList{pas} + talao);
        }
    }
    tx.commit();
}

// Wall time in milliseconds, with the fraction kept by dividing nanoseconds by 1e6. Each save
// commits its own transaction, so the commit is inside the time.
double cronometra(const std::function<void()>& gravacao)
{
    QElapsedTimer t;
    t.start();
    gravacao();
    return t.nsecsElapsed() / 1e6;
}

// Sold tickets in the driver's books, and on-board ranges stored: both ways store the same.
bool conferido(int mapas_gravados)
{
    db::Query q(u"SELECT B_PAS FROM BILBILHE WHERE B_EMP=? AND B_SER=?"_s);
    q.add(empresa).add(serie).exec();
    int vendidos = 0;
    while (q.next()) vendidos += int(q.text(0).count(bilhetes::situacao::vendido));
    const int faixas_gravadas = db::valor_unico(u"SELECT COUNT(*) FROM BILMAPAT WHERE T_EMP=?"_s, {empresa}).toInt();
    // After all 210 maps this expects 31,500 sold tickets and 630 ranges. The books start with
    // none sold, so a ticket marked twice or a book skipped shows up as a shortfall.
    return vendidos == mapas_gravados * bilhetes_por_mapa && faixas_gravadas == mapas_gravados * faixas;
}

}  // namespace

void mede(const QString& protocolo)
{
    // Has to come first, and stays outside the times: without the driver's books the
    // ticket-by-ticket save would skip every ticket.
    entrega_taloes();
    int n = 0;
    QList<double> nossa, por_bilhete;
    // Both ways in turn, so that a machine slowing down weighs on both alike.
    for (int i = 0; i < gravacoes + aquecimento; ++i) {
        // The two declarations are evaluated left to right, so mapa::grava gets the even numbers
        // and the other way the odd ones. Both maps are built before any clock starts.
        const mapa::Documento nosso = documento(n++), antigo = documento(n++);
        const double a = cronometra([&] { mapa::grava(nosso); });
        const double b = cronometra([&] { grava_bilhete_a_bilhete(antigo); });
        // Only the times are dropped: the warm-up maps stay in the database, which is why
        // conferido is given n and not the number of counted saves.
        if (i < aquecimento) continue;
        nossa << a;
        por_bilhete << b;
    }
    const double m_nossa = mediana(nossa), m_bilhete = mediana(por_bilhete);
    // The ratio is the ticket-by-ticket median over that of mapa::grava, so above 1 means
    // mapa::grava is faster. The times are printed even when the check fails.
    std::printf("%-10s  mapa de %d seções e %d faixas de %d bilhetes: grava %6.2f ms; bilhete a bilhete %7.2f ms "
                "(razão %.1f)%s\n",
                qPrintable(protocolo), secoes, faixas, bilhetes_por_faixa, m_nossa, m_bilhete, m_bilhete / m_nossa,
                conferido(n) ? "" : "  FALHOU");
}

}  // namespace bench_mapa
