#include "demo/demo_horarios.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "trips/horarios.h"
#include <QStringList>
#include <QTime>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace demo {

namespace {

// One line's working-day service: round trips from the first departure, one every `intervalo`
// minutes, each return leaving `duracao` minutes later plus a 15-minute stop.
struct QuadroDemo {
    const char* empresa;
    const char* linha;
    const char* primeira;
    int intervalo;
    int viagens;
    int duracao;
};

const QuadroDemo quadros[] = {
    {"001", "001", "05:30", 150, 5, 110}, {"001", "002", "06:00", 120, 6, 70},  {"001", "003", "05:45", 240, 3, 105},
    {"001", "004", "05:15", 90, 8, 80},   {"001", "005", "05:00", 60, 12, 45}, {"001", "006", "05:20", 75, 10, 50},
    {"001", "007", "05:10", 60, 12, 40},  {"001", "008", "05:40", 120, 6, 65}, {"001", "009", "06:30", 300, 2, 90},
    {"001", "010", "06:10", 180, 4, 75},  {"001", "011", "07:00", 420, 2, 100}, {"001", "012", "06:00", 90, 8, 55},
    {"002", "013", "05:50", 240, 3, 95},  {"002", "014", "06:15", 150, 5, 60}, {"002", "015", "06:40", 480, 2, 130},
};

constexpr int parada_minutos = 15;
// Extra departures take service numbers from here on, above every line's own numbers.
constexpr int primeiro_servico_extra = 9001;

QStringList codigos(const QString& sql, const QString& empresa)
{
    db::Query q(sql);
    q.add(empresa).exec();
    QStringList lista;
    while (q.next()) lista << q.text(0);
    return lista;
}

// The company's active drivers and its vehicles in service.
QStringList motoristas(const QString& empresa)
{
    return codigos(u"SELECT F_COD FROM FREFUNCI, FOLFUNCA WHERE F_EMP=? AND F_EM=F_EMP AND F_CO=F_FUN AND F_GR=2 "
                   "AND F_CON='01' ORDER BY F_COD"_s,
                   empresa);
}

QStringList veiculos(const QString& empresa)
{
    return codigos(u"SELECT C_COD FROM MANCARRO WHERE C_EMP=? AND C_CON='A' ORDER BY C_COD"_s, empresa);
}

// Fewer trips at weekends and on holidays; the ones that run keep their service numbers.
bool roda(int viagem, const QString& tipo_do_dia)
{
    if (tipo_do_dia == u"Sábado") return viagem % 2 == 0;
    if (tipo_do_dia == u"Domingo" || tipo_do_dia == u"Feriado") return viagem % 3 == 0;
    return true;
}

// The departures of one company and date, with the columns the registry writes, inserted many
// rows per statement (a month of departures is some six thousand rows).
struct Escala {
    QStringList motoristas;
    QStringList veiculos;
    db::InsercaoEmLote& insercao;
    int servico_extra = primeiro_servico_extra;

    void inclui(const QString& empresa, const QDate& data, const QString& tipo, const QString& linha,
                const QString& sentido, const QTime& hora, const QString& carro, const QString& motorista,
                int servico, const QString& observacao = {})
    {
        const horarios::Partida p{{empresa, data, tipo, linha, sentido, hora.toString(u"hh:mm"_s)}, carro, motorista,
                                  servico, observacao};
        for (const auto& [coluna, valor] : horarios::valores(p)) insercao.set(coluna, vinculo::parametro(valor));
        insercao.adiciona();
    }
};

void dia_da_linha(const QuadroDemo& q, int ordem, const QDate& data, const QString& tipo_do_dia, Escala& escala)
{
    const QString empresa = QString::fromLatin1(q.empresa), linha = QString::fromLatin1(q.linha);
    const QTime primeira = QTime::fromString(QString::fromLatin1(q.primeira), u"hh:mm"_s);
    for (int v = 0; v < q.viagens; ++v) {
        const QTime ida = primeira.addSecs(60 * q.intervalo * v);
        const QTime volta = ida.addSecs(60 * (q.duracao + parada_minutos));
        if (ida < primeira || volta < ida) break;  // past midnight
        if (!roda(v, tipo_do_dia)) continue;
        // The bus and the driver that go out come back.
        const QString carro = escala.veiculos.at((2 * ordem + v) % escala.veiculos.size());
        const QString motorista = escala.motoristas.at((ordem + v) % escala.motoristas.size());
        const int servico = linha.toInt() * 100 + 2 * v + 1;
        escala.inclui(empresa, data, horarios::normal, linha, horarios::ida, ida, carro, motorista, servico);
        escala.inclui(empresa, data, horarios::normal, linha, horarios::volta, volta, carro, motorista, servico + 1);
    }
}

// Reinforcements on Fridays and on the eve of a holiday: the first line's first departure again,
// as an extra at the same time, and a late outward trip on the company's two busiest lines.
void extras(const QString& empresa, const QDate& data, Escala& escala)
{
    const bool sexta = data.dayOfWeek() == Qt::Friday;
    const bool vespera = horarios::tipo_do_dia(data.addDays(1)) == u"Feriado";
    if (!sexta && !vespera) return;
    const QString motivo = vespera ? u"REFORÇO - VÉSPERA DE FERIADO"_s : u"REFORÇO DE SEXTA-FEIRA"_s;
    QList<const QuadroDemo*> da_empresa;
    for (const QuadroDemo& q : quadros)
        if (QString::fromLatin1(q.empresa) == empresa) da_empresa << &q;
    std::sort(da_empresa.begin(), da_empresa.end(), [](auto a, auto b) { return a->viagens > b->viagens; });
    const QString carro = escala.veiculos.last(), motorista = escala.motoristas.first();
    const QuadroDemo& primeira = *da_empresa.first();
    escala.inclui(empresa, data, horarios::extra, QString::fromLatin1(primeira.linha), horarios::ida,
           QTime::fromString(QString::fromLatin1(primeira.primeira), u"hh:mm"_s), carro, motorista,
           escala.servico_extra++, motivo);
    for (int i = 0; i < std::min<qsizetype>(2, da_empresa.size()); ++i)
        escala.inclui(empresa, data, horarios::extra, QString::fromLatin1(da_empresa[i]->linha), horarios::ida,
               QTime(18, 45 + 5 * i), escala.veiculos.at(escala.veiculos.size() - 2 - i),
               escala.motoristas.at((i + 1) % escala.motoristas.size()), escala.servico_extra++, motivo);
}

}  // namespace

QDate primeiro_dia_dos_horarios(const QDate& hoje) { return hoje.addDays(-30); }
QDate ultimo_dia_dos_horarios(const QDate& hoje) { return hoje.addDays(3); }

void preenche_horarios(const QDate& hoje)
{
    // A refused departure is a fault of the demo: nothing of it is kept.
    db::InsercaoEmLote insercao(horarios::tabela, [](qsizetype, const db::DbError& erro) { throw erro; });
    for (const QString& empresa : {u"001"_s, u"002"_s}) {
        const QStringList m = motoristas(empresa), c = veiculos(empresa);
        if (m.isEmpty() || c.size() < 3) continue;
        for (QDate data = primeiro_dia_dos_horarios(hoje); data <= ultimo_dia_dos_horarios(hoje); data = data.addDays(1)) {
            Escala escala{m, c, insercao};
            const QString tipo_do_dia = horarios::tipo_do_dia(data);
            int ordem = 0;
            for (const QuadroDemo& q : quadros)
                if (QString::fromLatin1(q.empresa) == empresa) dia_da_linha(q, ordem++, data, tipo_do_dia, escala);
            extras(empresa, data, escala);
        }
    }
    insercao.descarrega();
}

}  // namespace demo
