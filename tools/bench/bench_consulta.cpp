/*
 * Times two look-up forms over generated rows and prints the medians. mede first has prepara open
 * the database, which reuses a kept one with enough rows or else rebuilds it through enche_frota
 * and enche_dia. It then sets the session's company and runs the measures on that open connection,
 * closing it at the end. The generated rows belong to `empresa` and the departures to `dia`, the
 * day the timetable form is opened on.
 */
#include "bench/bench_consulta.h"
#include "bench/medidas.h"
#include "common/db/db_error.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/db/transaction.h"
#include "common/session.h"
#include "registry/funcionarios.h"
#include "registry/u_con_carro.h"
#include "trips/horarios.h"
#include "trips/u_con_horarios.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace bench_consulta {
namespace {
const QString empresa = u"900"_s;
constexpr int veiculos = 1000000;
constexpr int paginas_seguintes = 20;
constexpr int partidas_do_dia = 2000;
const QDate dia(2026, 7, 15);

qint64 conta(const QString& sql)
{
    try {
        return db::valor_unico(sql, {empresa}).toLongLong();
    } catch (const db::DbError&) {
        return 0;  // no tables yet
    }
}

// Plates repeat about five times each, in no relation to the code, and one in a hundred is empty.
void enche_frota()
{
    // One transaction for the whole fleet, so an interrupted fill leaves no partial fleet for the
    // next run to count.
    db::Transaction tx;
    db::Insercao carro(u"MANCARRO"_s);
    for (int i = 0; i < veiculos; ++i) {
        // The product passes the int range from about i = 271,000, hence qint64. 7919 shares no
        // factor with 200000, so the codes spread over all the plate numbers: i = 1 gives
        // BEN07919, i = 26 gives 205894 % 200000, BEN05894. The chassis below never repeats, since
        // 1000003 is prime and larger than the number of vehicles.
        const int placa = int(qint64(i) * 7919 % 200000);
        carro.set(u"C_EMP"_s, empresa).set(u"C_COD"_s, u"%1"_s.arg(i, 8, 10, QLatin1Char('0')))
            .set(u"C_PLA"_s, i % 100 == 0 ? QVariant() : QVariant(u"BEN%1"_s.arg(placa, 5, 10, QLatin1Char('0'))))
            .set(u"C_CNU"_s, u"9BW%1"_s.arg(qint64(i) * 104729 % 1000003, 10, 10, QLatin1Char('0')))
            .set(u"C_CFA"_s, 2010 + i % 15).set(u"C_CMO"_s, 2011 + i % 15).set(u"C_CON"_s, funcionarios::veiculo_ativo)
            .insere();
    }
    tx.commit();
}

// 250 lines, both directions, four times each; a driver in five is not registered.
void enche_dia()
{
    db::Transaction tx;
    db::Insercao funcionario(u"FREFUNCI"_s);
    // Multiples of 5 are skipped, which leaves 320 drivers registered; the departures below take
    // their driver from i % 400, so every fifth one names a driver with no row.
    for (int m = 0; m < 400; m += 1)
        if (m % 5) funcionario.set(u"F_EMP"_s, empresa).set(u"F_COD"_s, u"9%1"_s.arg(m, 5, 10, QLatin1Char('0')))
                       .set(u"F_NOM"_s, u"MOTORISTA %1"_s.arg(m)).insere();
    for (int i = 0; i < partidas_do_dia; ++i)
        horarios::inclui({{empresa, dia, horarios::normal, u"%1"_s.arg(i % 250, 3, 10, QLatin1Char('0')),
                           i % 2 ? horarios::volta : horarios::ida, u"%1:%2"_s.arg(5 + i / 500 * 4, 2, 10, QLatin1Char('0'))
                                                                           .arg(i / 2 % 4 * 15, 2, 10, QLatin1Char('0'))},
                          u"%1"_s.arg(i % 700), u"9%1"_s.arg(i % 400, 5, 10, QLatin1Char('0')), i, {}});
    tx.commit();
}

// Returns true with the connection open. Only row counts decide whether a kept database is reused,
// so after a change to the generated values or to `dia` the old one must be removed by hand.
bool prepara(const QString& protocolo, const db::ConnectionSettings& conexao, const std::function<void()>& recria)
{
    QString erro;
    if (db::Database::open(conexao, nullptr, db::Abertura::CriaArquivo)) {
        if (conta(u"SELECT COUNT(*) FROM MANCARRO WHERE C_EMP=?"_s) >= veiculos
            && conta(u"SELECT COUNT(*) FROM BILHORAR WHERE H_EMP=?"_s) >= partidas_do_dia)
            return true;
        db::Database::close();
    }
    // Runs with the connection closed, because it removes or recreates the database itself.
    recria();
    if (!db::Database::open(conexao, &erro, db::Abertura::CriaArquivo)) {
        std::fprintf(stderr, "consulta: não foi possível abrir o banco: %s\n", qPrintable(erro));
        return false;
    }
    std::printf("%-10s  consulta: gerando %d veículos (uma vez; o banco fica guardado)\n", qPrintable(protocolo), veiculos);
    QElapsedTimer t;
    t.start();
    db::cria_esquema();
    enche_frota();
    enche_dia();
    // Gives the query planner statistics of the rows just loaded; Firebird has no such statement.
    if (db::Database::protocol() != db::Protocol::Firebird) db::executa(u"ANALYZE"_s);
    std::printf("%-10s  consulta: geração em %.1f s\n", qPrintable(protocolo), t.elapsed() / 1000.0);
    return true;
}

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// The vehicle look-up sorted by the title `coluna`: the first page, then each next page.
void mede_veiculos(const char* p, int coluna, const char* titulo)
{
    QList<double> primeiras, seguintes;
    int linhas = 0;
    for (int r = 0; r < 3; ++r) {
        // A new form each round, shown before the clock starts, so that only the sort and its
        // first page are timed.
        Tcon_carro f;
        f.show();
        qApp->processEvents();
        QElapsedTimer t;
        t.start();
        f.ordena(coluna);
        primeiras << ms(t);
        QAbstractItemModel* m = f.consulta()->model();
        // Stops early when the rows run out; otherwise the three rounds give 60 samples.
        for (int i = 0; i < paginas_seguintes && m->canFetchMore({}); ++i) {
            t.start();
            m->fetchMore({});
            seguintes << ms(t);
        }
        linhas = m->rowCount();
    }
    std::printf("%-10s  consulta de %d veículos por %s: primeira página mediana %6.2f ms; "
                "%d páginas seguintes mediana %6.2f ms, máx %6.2f ms (%d linhas lidas)\n",
                p, veiculos, titulo, mediana(primeiras), paginas_seguintes, mediana(seguintes),
                *std::max_element(seguintes.begin(), seguintes.end()), linhas);
}

// The timetable look-up opened on the day: the grid shows its first rows (names included).
void mede_horarios(const char* p)
{
    QList<double> aberturas;
    int linhas = 0;
    for (int r = 0; r < 5; ++r) {
        QElapsedTimer t;
        // Started before the constructor, so building the form, its query and the first painting
        // all count.
        t.start();
        Tcon_horarios f(nullptr, dia);
        f.show();
        qApp->processEvents();
        aberturas << ms(t);
        linhas = f.consulta()->model()->rowCount();
    }
    std::printf("%-10s  con_horarios sobre um dia de %d partidas: primeiras %d linhas na tela, mediana %6.2f ms "
                "(mín %6.2f)\n",
                p, partidas_do_dia, linhas, mediana(aberturas), *std::min_element(aberturas.begin(), aberturas.end()));
}
}  // namespace

void mede(const QString& protocolo, const db::ConnectionSettings& conexao, const std::function<void()>& recria)
{
    if (!prepara(protocolo, conexao, recria)) return;
    Session::current().cod_empresa = empresa;
    // Holds the bytes that the measures receive as a plain pointer, so it must outlive those
    // calls.
    const QByteArray nome = protocolo.toLocal8Bit();
    try {
        mede_veiculos(nome.constData(), 1, "placa");
        mede_veiculos(nome.constData(), 2, "chassi");
        mede_horarios(nome.constData());
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "consulta falhou: %s\n", qPrintable(e.text()));
    }
    db::Database::close();
}

}  // namespace bench_consulta
