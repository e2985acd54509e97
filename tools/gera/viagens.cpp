/*
 * Generates the company's operation date by date: timetable, trip maps, their sections and the
 * on-board ticket stretches. A date fixes its fare validity, walks the lines and passes each
 * departure on to be written; nearly all go on to a map, which takes its on-board tickets from the
 * shared ledger. Random choices come from one sequence with a fixed seed, so adding, dropping or
 * reordering a draw changes what is generated after it. Dates should come in ascending order,
 * because packs of books are handed over in the order of the calls.
 */
#include "gera/viagens.h"
#include "demo/demanda.h"
#include "common/db/database.h"
#include "trips/horarios.h"
#include <QTime>
#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace gera {

namespace {

constexpr int parada_minutos = 15;
constexpr int lugares = 44;
// Maps the drivers never handed in, per thousand departures.
constexpr int sem_mapa_por_mil = 15;
// Extra departures take service numbers from here on, above every line's own.
constexpr int primeiro_servico_extra = 90001;

// School and summer holidays fill the buses.
int fator_do_mes(int mes) { return mes == 1 || mes == 7 || mes == 12 ? 112 : mes == 2 || mes == 3 ? 95 : 100; }

// Fewer trips at weekends and on holidays; the ones that run keep their service numbers.
bool roda(int viagem, const QString& tipo_do_dia)
{
    // Trips count from 0, so the first one runs on any day: of 12, Saturday keeps 6 and a Sunday
    // or holiday 4.
    if (tipo_do_dia == u"Sábado") return viagem % 2 == 0;
    if (tipo_do_dia == u"Domingo" || tipo_do_dia == u"Feriado") return viagem % 3 == 0;
    return true;
}

}  // namespace

Viagens::Viagens(const Rede& rede, Razao& razao, int linhas_por_insert)
    : rede_(rede), razao_(razao), zero_(db::Database::dialect().moneyParameter(Money())),
      horario_(horarios::tabela, linhas_por_insert), cabecalho_(u"BILMAPAV"_s, linhas_por_insert),
      secao_(u"BILMAPAS"_s, linhas_por_insert), faixa_(u"BILMAPAT"_s, linhas_por_insert)
{
    // The unit values repeat on every map: bound text made once.
    const auto sql = [](const Money& m) { return db::Database::dialect().moneyParameter(m); };
    // This nesting is the layout precos() computes its index for: section, then validity, then
    // outward before return.
    for (const Secao& s : rede_.secoes)
        for (int v = 0; v < rede_.vigencias.size(); ++v)
            for (bool de_ida : {true, false}) {
                const Precos& p = s.precos(v, de_ida);
                precos_ << PrecosSql{sql(p.tarifa), sql(p.seguro), sql(p.tut), sql(p.pedagio)};
            }
}

const Viagens::PrecosSql& Viagens::precos(int secao, int vigencia, bool de_ida) const
{
    // With 2 validities, the return prices of section 3 under validity 1 are at (3 * 2 + 1) * 2 +
    // 1 = 15.
    return precos_[(qsizetype(secao) * rede_.vigencias.size() + vigencia) * 2 + (de_ida ? 0 : 1)];
}

void Viagens::dia(const QDate& data, const QString& tipo_do_dia)
{
    vigencia_ = rede_.vigencia(data);
    const int fator = demo::fator_do_dia(tipo_do_dia) * fator_do_mes(data.month()) / 100;
    int servico_extra = primeiro_servico_extra;
    for (const Linha& l : rede_.linhas) {
        const int numero = l.codigo.toInt();
        for (int v = 0; v < l.viagens; ++v) {
            const QTime ida = l.primeira.addSecs(60 * l.intervalo * v);
            const QTime volta = ida.addSecs(60 * (l.duracao + parada_minutos));
            // QTime wraps at midnight: out at 23:00 and back 90 minutes later gives 00:30, which
            // is below 23:00. Later trips would leave later still, so the loop ends.
            if (ida < l.primeira || volta < ida) break;  // past midnight
            if (!roda(v, tipo_do_dia)) continue;
            // The bus and the driver that go out come back; drivers take turns from day to day.
            Partida p{data, &l, horarios::ida, ida.toString(u"hh:mm"_s), horarios::normal,
                      l.carros[v % l.carros.size()],
                      l.motoristas[(v + data.dayOfYear()) % l.motoristas.size()], numero * 100 + 2 * v + 1,
                      fator * demo::fator_do_horario(ida.hour()) / 100};
            partida(p);
            p.sentido = horarios::volta;
            p.hora = volta.toString(u"hh:mm"_s);
            p.servico += 1;
            p.fator = fator * demo::fator_do_horario(volta.hour()) / 100;
            partida(p);
        }
        // A Friday reinforcement on one line in ten, at a time no normal outward trip takes
        // (those leave on multiples of five minutes).
        if (data.dayOfWeek() == Qt::Friday && numero % 10 == 1) {
            // Outward only, with no return. The extra service numbers differ within a date but
            // start over on the next one.
            const QTime hora(18, 47);
            partida({data, &l, horarios::ida, hora.toString(u"hh:mm"_s), horarios::extra, l.carros.last(),
                     l.motoristas.first(), servico_extra++, fator * demo::fator_do_horario(hora.hour()) / 100});
        }
    }
}

void Viagens::partida(const Partida& p)
{
    const horarios::Partida registro{{empresa, p.data, p.tipo, p.linha->codigo, p.sentido, p.hora}, p.carro,
                                     p.motorista, p.servico, {}};
    for (const auto& [coluna, valor] : horarios::valores(registro)) horario_.set(coluna, vinculo::parametro(valor));
    horario_.grava();
    ++horarios_;
    if (sorteio_.ate(1000) >= sem_mapa_por_mil) mapa(p);
}

// Load 30 at factor 112 gives 33, and a draw of 10 then 33 * 90 / 100 = 29 passengers, each
// division rounding down. A trip with none still gets its header, without section rows.
void Viagens::mapa(const Partida& p)
{
    const Linha& l = *p.linha;
    const bool de_ida = p.sentido == horarios::ida;
    // Passengers of the trip: the line's load, the day's and the hour's, give or take a fifth.
    const int passageiros = std::clamp(l.lotacao * p.fator / 100 * (80 + sorteio_.ate(41)) / 100, 0, lugares + 2);
    // The share is held between 0 and 100 per cent, so agency passengers never outnumber the
    // trip's: 29 at 45 per cent are 13.
    const int na_agencia = passageiros * std::clamp(l.agencia + sorteio_.entre(-10, 10), 0, 100) / 100;
    QList<int> agencia(l.secoes.size(), 0), transito(l.secoes.size(), 0);
    const int peso_total = std::accumulate(l.pesos.cbegin(), l.pesos.cend(), 0);
    for (int n = 0; n < passageiros; ++n) {
        // Walks the weights: with 55 and 45, a draw of 70 passes the first, leaving 15, and stops
        // at the second. The draw must be below the total, or s would run off the list.
        int sorteado = sorteio_.ate(peso_total), s = 0;
        while (sorteado >= l.pesos[s]) sorteado -= l.pesos[s++];
        ++(n < na_agencia ? agencia : transito)[s];
    }

    cabecalho_.set(u"V_EMP"_s, empresa).set(u"V_DAT"_s, p.data).set(u"V_HOR"_s, p.hora).set(u"V_LIN"_s, l.codigo);
    cabecalho_.set(u"V_SEN"_s, p.sentido).set(u"V_SER"_s, p.servico).set(u"V_CAR"_s, p.carro).set(u"V_MOT"_s, p.motorista);
    cabecalho_.set(u"V_SIT"_s, u"D"_s).set(u"V_ESC"_s, p.tipo == horarios::extra ? u"E"_s : u"N"_s);
    cabecalho_.set(u"V_VENDIDO"_s, passageiros).set(u"V_ENTREGUE"_s, u"S"_s);
    cabecalho_.grava();
    ++mapas_;

    const QDateTime saida(p.data, QTime::fromString(p.hora, u"hh:mm"_s));
    for (int i = 0; i < l.secoes.size(); ++i) {
        const int a = agencia[i], t = transito[i];
        if (a + t == 0) continue;
        const Precos& valor = rede_.secoes[l.secoes[i]].precos(vigencia_, de_ida);
        const PrecosSql& sql = precos(l.secoes[i], vigencia_, de_ida);
        const QString& codigo = rede_.secoes[l.secoes[i]].codigo;
        // Units of each kind: every passenger pays it where the section charges it.
        const auto unidades = [](int passageiros, const Money& v) { return v > Money() ? passageiros : 0; };
        secao_.set(u"S_EMP"_s, empresa).set(u"S_DAT"_s, p.data).set(u"S_HOR"_s, p.hora).set(u"S_LIN"_s, l.codigo);
        secao_.set(u"S_SEN"_s, p.sentido).set(u"S_SEC"_s, codigo);
        secao_.set(u"S_AGE_PAS"_s, a).set(u"S_AGE_TAR"_s, sql.tarifa).set(u"S_AGE_TAX"_s, sql.tut);
        secao_.set(u"S_AGE_PED"_s, sql.pedagio).set(u"S_AGE_OUT"_s, zero_).set(u"S_AGE_SEG"_s, sql.seguro);
        secao_.set(u"S_TRA_PAS"_s, t).set(u"S_TRA_TAR"_s, sql.tarifa).set(u"S_TRA_SEG"_s, sql.seguro);
        secao_.set(u"S_TRA_TUT"_s, zero_).set(u"S_TRA_OUT"_s, zero_).set(u"S_TRA_PED"_s, sql.pedagio);
        secao_.set(u"S_AGE_SEGU"_s, unidades(a, valor.seguro)).set(u"S_AGE_TUTU"_s, unidades(a, valor.tut));
        // A 60 km section has no toll, so 12 agency passengers give S_AGE_PAS 12 but S_AGE_PEDU 0.
        secao_.set(u"S_AGE_PEDU"_s, unidades(a, valor.pedagio)).set(u"S_TRA_SEGU"_s, unidades(t, valor.seguro));
        secao_.set(u"S_TRA_PEDU"_s, unidades(t, valor.pedagio));
        secao_.grava();
        ++secoes_;

        if (t == 0) continue;
        // The ledger advances at once, in memory; a rollback does not bring the tickets back. 20
        // tickets with 5 left in the pack make two rows, the second from a pack handed over an
        // hour before departure.
        for (const Faixa& f : razao_.usa(p.motorista, t, saida.addSecs(-3600))) {
            faixa_.set(u"T_EMP"_s, empresa).set(u"T_DAT"_s, p.data).set(u"T_HOR"_s, p.hora).set(u"T_LIN"_s, l.codigo);
            faixa_.set(u"T_SEN"_s, p.sentido).set(u"T_SEC"_s, codigo).set(u"T_TIP"_s, u"E"_s).set(u"T_SER"_s, f.serie);
            faixa_.set(u"T_INI"_s, f.primeiro).set(u"T_ENC"_s, f.ultimo).set(u"T_DAT2"_s, p.data);
            faixa_.set(u"T_LOC"_s, u"F"_s).set(u"T_FUN"_s, p.motorista);
            faixa_.grava();
            ++faixas_;
        }
    }
}

// Each table has its own queue, so all four need this before a commit; with single-row INSERTs
// nothing is queued and the calls do nothing.
void Viagens::descarrega()
{
    horario_.descarrega();
    cabecalho_.descarrega();
    secao_.descarrega();
    faixa_.descarrega();
}

// Totals since construction, rows still queued included; they are assigned, not added, so a
// repeated call does not count twice.
void Viagens::conta(Contagem& feito) const
{
    feito.horarios = horarios_;
    feito.mapas = mapas_;
    feito.secoes_de_mapa = secoes_;
    feito.faixas = faixas_;
}

}  // namespace gera
