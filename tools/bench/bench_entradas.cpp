/*
 * Compares the program's own stock entry with a bare multi-row INSERT of the same books. Each
 * round of mede empties the benchmark's series, times insere_direto, empties it again and times
 * entradas::inclui, checking the number of books after each. All rows stay under one company and
 * series, which is what esvazia deletes and conta counts.
 */
#include "bench/bench_entradas.h"
#include "bench/medidas.h"
#include "common/db/database.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/db/transaction.h"
#include "stock/entradas.h"
#include "stock/movimento_bilhetes.h"
#include <QElapsedTimer>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace bench_entradas {

namespace {

constexpr int taloes = 2000;
constexpr int por_talao = 50;
constexpr int ultimo_bilhete = taloes * por_talao;
// Must divide `taloes` exactly: insere_direto runs the statement only on a full batch, here 2000 /
// 500 = 4 times, and a remainder would not be written.
constexpr int linhas_por_insert = 500;
constexpr int repeticoes = 5;
const QString empresa = u"900"_s;
const QString serie = u"92"_s;
const QDate data(2026, 3, 2);

void esvazia() { db::executa(u"DELETE FROM BILBILHE WHERE B_EMP=? AND B_SER=?"_s, {empresa, serie}); }

// The same books by one multi-row INSERT prepared once, in one transaction.
void insere_direto()
{
    const db::TableDef& tabela = *db::tabela(u"BILBILHE"_s);
    QStringList marcas;
    marcas.fill(u"?"_s, tabela.columns.size());
    QStringList linhas;
    // One "(?,?,...)" group per book, with as many marks as the table has columns.
    linhas.fill(u'(' + marcas.join(u',') + u')', linhas_por_insert);
    const QString pas = bilhetes::pas_inicial(por_talao);
    db::Transaction tx;
    db::Query insere(u"INSERT INTO BILBILHE (%1) VALUES %2"_s.arg(tabela.columnNames().join(u','), linhas.join(u',')));
    for (int i = 0; i < taloes; ++i) {
        // Book 0 holds tickets 1 to 50, book 1 holds 51 to 100, and the last ends at 100,000. The
        // values follow the table's column order, so a new column needs its value here.
        const int inicio = 1 + i * por_talao;
        insere.add(empresa).add(u"BENCH"_s).add(serie).add(inicio).add(inicio + por_talao - 1).add(por_talao)
            .add(data).add(u"E"_s).add(QString()).add(QVariant(QMetaType(QMetaType::QDateTime))).add(pas);
        if ((i + 1) % linhas_por_insert == 0) insere.exec();
    }
    tx.commit();
}

int conta()
{
    return db::valor_unico(u"SELECT COUNT(*) FROM BILBILHE WHERE B_EMP=? AND B_SER=?"_s, {empresa, serie}).toInt();
}

}  // namespace

void mede(const QString& protocolo)
{
    // The series is registered once and stays for later runs; only its books are deleted.
    if (db::valor_unico(u"SELECT COUNT(*) FROM BILTALAO WHERE T_COD=?"_s, {serie}).toInt() == 0)
        db::insere(u"BILTALAO"_s, {{u"T_COD"_s, serie}, {u"T_DES"_s, u"BENCH ENTRADA"_s}, {u"T_QTD"_s, por_talao}});
    QList<double> direto, entrada;
    bool certo = true;
    for (int r = 0; r < repeticoes; ++r) {
        esvazia();
        QElapsedTimer t;
        t.start();
        insere_direto();
        direto << t.nsecsElapsed() / 1e6;
        certo = certo && conta() == taloes;

        // Outside the timing, and needed before the entry, whose overlap check would otherwise
        // meet the books just inserted.
        esvazia();
        t.start();
        const auto recusa = entradas::inclui({empresa, u"BENCH"_s, serie}, data, 1, ultimo_bilhete, por_talao);
        entrada << t.nsecsElapsed() / 1e6;
        // A returned refusal counts as a failure, and one bad round marks the whole printed line.
        certo = certo && !recusa && conta() == taloes;
    }
    esvazia();
    const double base = mediana(direto);
    std::printf("%-10s  entrada de %d talões (%d bilhetes): INSERT de %d linhas %7.1f ms; entrada %7.1f ms "
                "(razão %.2f)%s\n",
                qPrintable(protocolo), taloes, ultimo_bilhete, linhas_por_insert, base, mediana(entrada),
                mediana(entrada) / base, certo ? "" : "  FALHOU");
}

}  // namespace bench_entradas
