/*
 * Times the transfer of 500 ticket books from stock to a driver in three ways:
 * transferencias::transfere, one UPDATE of the ledger alone, and that UPDATE with the receipt rows
 * inserted as well. mede stocks the books first, then gives each way a lot of its own in every
 * round, since a book can leave the stock only once. The two bare ways serve as yardsticks for the
 * first, and a final count of moved books confirms that all three did their work.
 */
#include "bench/bench_transferencias.h"
#include "bench/medidas.h"
#include "common/db/database.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "stock/movimento_bilhetes.h"
#include "stock/transferencias.h"
#include <QElapsedTimer>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace bench_transferencias {

namespace {

constexpr int livros = 500;
constexpr int por_talao = 50;
// Transfers of each way counted, and transfers before them that warm the caches up.
constexpr int vezes = 15;
constexpr int aquecimento = 2;

const QString empresa = u"900"_s;
const QString serie = u"93"_s;  // apart from the entry benchmark's series, which runs first

// Stock for every transfer of the three ways: `lotes` runs of 500 books.
void entra_no_estoque(int lotes)
{
    db::Transaction tx;
    db::insere(u"BILTALAO"_s, {{u"T_COD"_s, serie}, {u"T_DES"_s, u"BENCH TRANSF"_s}, {u"T_QTD"_s, por_talao}});
    // An error in any row is thrown on, which leaves this function before the commit; measuring on
    // partial stock would make the later counts meaningless.
    db::InsercaoEmLote talao(u"BILBILHE"_s, [](qsizetype, const db::DbError& e) { throw e; });
    for (int i = 0; i < lotes * livros; ++i) {
        const int inicio = 1 + i * por_talao;
        talao.set(u"B_EMP"_s, empresa).set(u"B_DOC"_s, u"BENCH"_s).set(u"B_SER"_s, serie).set(u"B_INI"_s, inicio)
            .set(u"B_FIN"_s, inicio + por_talao - 1).set(u"B_QTD"_s, por_talao).set(u"B_DAT"_s, QDate(2026, 1, 2))
            .set(u"B_SIT"_s, u"E"_s).set(u"B_PAS"_s, bilhetes::pas_inicial(por_talao));
        talao.adiciona();
    }
    // Sends the rows still held in the batch, so it has to come before the commit.
    talao.descarrega();
    tx.commit();
}

transferencias::Transferencia lote(int n)
{
    transferencias::Transferencia t{empresa, serie, QDateTime(QDate(2026, 2, 1), QTime(8, 0)).addSecs(n),
                                    {u'E', {}}, {u'F', u"900001"_s}, {}, 0, 0};
    for (int i = 0; i < livros; ++i) {
        // Lots follow one another without overlap: lot 0 covers tickets 1 to 25,000 and lot 1
        // starts at 25,001. The numbering must match that of entra_no_estoque, or the UPDATE finds
        // no books.
        const int inicio = 1 + (n * livros + i) * por_talao;
        t.livros.append({inicio, inicio + por_talao - 1, por_talao});
    }
    return t;
}

// The same ledger rows moved by one statement, prepared once.
void atualiza_de_uma_vez(const transferencias::Transferencia& t)
{
    // One marker per book, so the lot must hold exactly 500. The fixed count also keeps the
    // statement text the same on every call, which lets the stored preparation serve again.
    QStringList marcas(livros, u"?"_s);
    db::Query q(u"UPDATE BILBILHE SET B_SIT=?, B_FUN=?, B_MOV=? WHERE B_EMP=? AND B_SER=? AND B_SIT=? AND B_INI IN ("_s
                    + marcas.join(u',') + u")"_s,
                db::Preparo::Guardado);
    // Values in marker order: three for the SET, three for the WHERE, then the 500 first numbers.
    q.add(u"F"_s).add(u"900001"_s).add(t.momento).add(t.empresa).add(t.serie).add(u"E"_s);
    for (const auto& l : t.livros) q.add(l.primeiro);
    q.exec();
}

// ... and their BILTRANS rows written as few multi-row INSERTs as the server takes.
void insere_de_uma_vez(const transferencias::Transferencia& t, qint64 recibo)
{
    db::InsercaoEmLote linha(u"BILTRANS"_s, [](qsizetype, const db::DbError& e) { throw e; }, livros);
    for (const auto& l : t.livros) {
        linha.set(u"T_EMP"_s, t.empresa).set(u"T_SER"_s, t.serie).set(u"T_DAT"_s, t.momento).set(u"T_INI"_s, l.primeiro)
            .set(u"T_FIN"_s, l.ultimo).set(u"T_QTD"_s, l.quantidade).set(u"T_SIT"_s, u"F"_s).set(u"T_FUN"_s, u"900001"_s)
            .set(u"T_DOC"_s, recibo);
        linha.adiciona();
    }
    linha.descarrega();
}

double cronometra(const std::function<void()>& trabalho)
{
    QElapsedTimer t;
    t.start();
    trabalho();
    return t.nsecsElapsed() / 1e6;
}

}  // namespace

void mede(const QString& protocolo)
{
    const int rodadas = vezes + aquecimento;
    entra_no_estoque(3 * rodadas);
    int n = 0;
    QList<double> nossa, so_razao, razao_e_recibo;
    bool conferido = true;
    // The three ways in turn, so that a machine slowing down weighs on all alike.
    for (int i = 0; i < rodadas; ++i) {
        const auto a = lote(n++), b = lote(n++), c = lote(n++);
        // transfere stands before the && so that it still runs after an earlier failure; the other
        // way round, the remaining rounds would time nothing.
        const double x = cronometra([&] { conferido = transferencias::transfere(a).ok() && conferido; });
        const double y = cronometra([&] {
            db::Transaction tx;
            atualiza_de_uma_vez(b);
            tx.commit();
        });
        const double z = cronometra([&] {
            db::Transaction tx;
            atualiza_de_uma_vez(c);
            // The receipt number changes with the round, so each round's rows carry their own.
            insere_de_uma_vez(c, 100000 + i);
            tx.commit();
        });
        if (i < aquecimento) continue;
        nossa << x;
        so_razao << y;
        razao_e_recibo << z;
    }
    const int movidos = db::valor_unico(u"SELECT COUNT(*) FROM BILBILHE WHERE B_EMP=? AND B_SIT='F'"_s, {empresa}).toInt();
    // 17 rounds of three lots of 500 make 25,500 books, warm-up included.
    conferido = conferido && movidos == 3 * rodadas * livros;
    // The ratios printed divide the median of transfere by each yardstick: 2.00 means it takes
    // twice as long.
    const double a = mediana(nossa), b = mediana(so_razao), c = mediana(razao_e_recibo);
    std::printf("%-10s  transferência de %d talões: mediana %7.1f ms; um UPDATE de várias linhas %7.1f ms (%.2f vezes); "
                "com o INSERT das linhas do recibo %7.1f ms (%.2f vezes)%s\n",
                qPrintable(protocolo), livros, a, b, a / b, c, a / c, conferido ? "" : "  [CONFERÊNCIA FALHOU]");
}

}  // namespace bench_transferencias
