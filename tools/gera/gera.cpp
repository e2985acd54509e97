/*
 * Fills an empty database in stages that commit separately: the registry, each month of trips, the
 * ticket-book series and finally the ledger. The network is built in memory first, and one Razao
 * is shared by all the months through Viagens, so the series and the ledger can be written only
 * after the last month. A failure leaves the earlier stages stored, and the next run then refuses
 * the database.
 */
#include "gera/gera.h"
#include "gera/cadastros.h"
#include "gera/razao.h"
#include "gera/rede.h"
#include "gera/viagens.h"
#include "common/db/database.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "demo/demo_data.h"
#include "trips/horarios.h"
#include <QElapsedTimer>
#include <cmath>

using namespace Qt::StringLiterals;

namespace gera {

namespace {
constexpr int linhas_em_escala_1 = 200;
constexpr int talaos_em_escala_1 = 1000000;

// Rounds to the nearest whole number but never below 1: 0.001 of 200 lines is 0.2, which still
// gives one line.
int escalado(double escala, int inteiro) { return std::max(1, int(std::lround(escala * inteiro))); }

QString segundos(const QElapsedTimer& t) { return QString::number(t.elapsed() / 1000.0, 'f', 1) + u" s"_s; }
}  // namespace

Tamanho tamanho(double escala)
{
    // Sections are twice the rounded line count rather than scaled on their own, which keeps two
    // per line. A scale of 0.01 gives 2 lines, 4 sections and 10,000 books.
    const int linhas = escalado(escala, linhas_em_escala_1);
    return {linhas, 2 * linhas, escalado(escala, talaos_em_escala_1)};
}

std::optional<Contagem> gera(const Opcoes& opcoes, const Progresso& progresso)
{
    if (!demo::banco_vazio()) return std::nullopt;
    const auto conta = [&](const QString& texto) {
        // Calling an empty std::function throws, and the header makes progress optional.
        if (progresso) progresso(texto);
    };
    QElapsedTimer relogio;
    relogio.start();
    const Tamanho t = tamanho(opcoes.escala);
    const Rede rede = monta_rede(t.linhas, opcoes.inicio, opcoes.fim);
    Contagem feito;
    {
        db::Transaction tx;
        grava_cadastros(rede, opcoes, feito);
        tx.commit();
    }
    conta(u"cadastros: %1 linhas, %2 seções, %3 vigências (%4)"_s.arg(t.linhas).arg(t.secoes)
              .arg(rede.vigencias.size()).arg(segundos(relogio)));

    // A month of timetables and maps per transaction.
    Razao razao(t.talaos);
    Viagens viagens(rede, razao, opcoes.linhas_por_insert);
    // Starts on the first of the month so that addMonths() steps evenly; the inner bounds then
    // trim to the period. From January 10 to February 15 the passes cover January 10 to 31 and
    // February 1 to 15.
    for (QDate mes(opcoes.inicio.year(), opcoes.inicio.month(), 1); mes <= opcoes.fim; mes = mes.addMonths(1)) {
        db::Transaction tx;
        const QDate ultimo = std::min(mes.addMonths(1).addDays(-1), opcoes.fim);
        for (QDate d = std::max(mes, opcoes.inicio); d <= ultimo; d = d.addDays(1))
            viagens.dia(d, horarios::tipo_do_dia(d));
        // Has to precede the commit, so that anything it writes belongs to this month's
        // transaction.
        viagens.descarrega();
        tx.commit();
        viagens.conta(feito);
        conta(u"%1: %2 partidas, %3 mapas, %4 seções de mapa, %5 faixas de bordo até aqui (%6)"_s
                  .arg(mes.toString(u"MM/yyyy"_s)).arg(feito.horarios).arg(feito.mapas).arg(feito.secoes_de_mapa)
                  .arg(feito.faixas).arg(segundos(relogio)));
    }

    {
        db::Transaction tx;
        grava_series(razao.series());
        tx.commit();
    }
    razao.grava(opcoes.linhas_por_insert, opcoes.fim, [&](qint64 gravados) {
        conta(u"razão: %1 de %2 talões (%3)"_s.arg(gravados).arg(razao.talaos()).arg(segundos(relogio)));
    });
    // The server plans from statistics that a bulk load leaves stale until its next automatic
    // pass: taken now, so that the first reports are planned on the real sizes.
    if (db::Database::protocol() == db::Protocol::PostgreSQL) db::executa(u"ANALYZE"_s);
    // Read from the ledger and not from t.talaos, since drivers may have used more books than
    // planned.
    feito.talaos = razao.talaos();
    feito.bilhetes_vendidos = razao.vendidos();
    return feito;
}

}  // namespace gera
