#include "demo/demo_mapas.h"
#include "demo/demo_horarios.h"
#include "demo/demo_razao.h"
#include "demo/demo_taloes.h"
#include "demo/demanda.h"
#include "demo/sorteio.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "trips/horarios.h"
#include "trips/mapa_viagem.h"
#include <QHash>
#include <QTime>
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <tuple>

using namespace Qt::StringLiterals;

namespace demo {

namespace {

// A working-day trip of the line carries about `lotacao` passengers, `agencia` per cent of them
// on tickets bought in advance at a ticket office or agency, the rest on board.
struct PerfilDaLinha {
    const char* linha;
    int lotacao;
    int agencia;
};

const PerfilDaLinha perfis[] = {
    {"001", 30, 45}, {"002", 28, 35}, {"003", 26, 40}, {"004", 34, 30}, {"005", 38, 10},
    {"006", 36, 15}, {"007", 40, 5},  {"008", 33, 20}, {"009", 20, 35}, {"010", 24, 25},
    {"011", 18, 85}, {"012", 26, 60}, {"013", 24, 30}, {"014", 22, 15}, {"015", 28, 45},
};

PerfilDaLinha perfil(const QString& linha)
{
    for (const PerfilDaLinha& p : perfis)
        if (linha == QLatin1String(p.linha)) return p;
    return {"", 25, 30};
}

// The seats of a demo bus.
constexpr int lugares = 44;

// A departure that gets a map (or should have).
struct Partida {
    mapa::Chave chave;
    QString tipo;  // horarios::normal or extra; empty outside the timetable
    int servico = 0;
    QString carro, motorista;
};

// A map as the driver filled it in: passengers per section of the line, the on-board ranges.
struct Mapa {
    Partida partida;
    QString situacao;  // "D" keyed; "I" imported, not keyed yet; "F" imported, then keyed; empty: none handed in
    QDate vigencia;
    QList<int> agencia, transito;  // by position in the line's section list
    int sem_tut = 0;               // agency passengers who bought away from a terminal: no TUT
    QList<mapa::Faixa> faixas;
};

// What the month's maps read again and again.
class Consultas {
public:
    const QString& tipo_do_dia(const QDate& data)
    {
        auto it = tipos_.find(data);
        if (it == tipos_.end()) it = tipos_.insert(data, horarios::tipo_do_dia(data));
        return *it;
    }
    QDate vigencia(const QDate& data) { return mapa::vigencia_para(vigencias_, data).value_or(QDate()); }
    const QList<mapa::SecaoDaLinha>& secoes(const QString& linha, const QDate& vigencia, const QString& sentido)
    {
        const QString chave = linha + vigencia.toString(Qt::ISODate) + sentido;
        auto it = secoes_.find(chave);
        if (it == secoes_.end()) it = secoes_.insert(chave, mapa::secoes_da_linha(linha, vigencia, sentido));
        return *it;
    }
    // True when the line offers the series (its line group holds the line).
    bool oferece(const QString& linha, const QString& serie)
    {
        auto it = series_.find(linha);
        if (it == series_.end()) {
            QStringList codigos;
            for (const mapa::SerieDaLinha& s : mapa::series_da_linha(linha)) codigos << s.codigo;
            it = series_.insert(linha, codigos);
        }
        return it->contains(serie);
    }

private:
    QList<QDate> vigencias_ = mapa::datas_de_vigencia();
    QHash<QDate, QString> tipos_;
    QHash<QString, QList<mapa::SecaoDaLinha>> secoes_;
    QHash<QString, QStringList> series_;
};

// The departures of the timetables from `de` to the day before `ate`, normal before extra.
QList<Partida> partidas_do_quadro(const QDate& de, const QDate& ate, Consultas& consultas)
{
    db::Query q(u"SELECT H_EMP, H_DAT, H_TIP, H_LIN, H_SEN, H_HOR, H_CAR, H_MOT, H_SE1, H_SE2, H_SE3, H_SE4 "
                u"FROM BILHORAR WHERE H_DAT>=? AND H_DAT<? ORDER BY H_DAT, H_HOR, H_EMP, H_LIN, H_SEN, H_TIP"_s);
    q.add(de).add(ate).exec();
    QList<Partida> partidas;
    while (q.next()) {
        Partida p;
        p.chave = {q.text(u"H_EMP"_s), q.date(u"H_DAT"_s), q.text(u"H_HOR"_s), q.text(u"H_LIN"_s), q.text(u"H_SEN"_s)};
        p.tipo = q.text(u"H_TIP"_s);
        mapa::PartidaDoQuadro quadro;
        for (int i = 0; i < 4; ++i) quadro.servicos[std::size_t(i)] = q.integer(u"H_SE%1"_s.arg(i + 1));
        p.servico = mapa::servico_do_dia(quadro, consultas.tipo_do_dia(p.chave.data));
        p.carro = q.text(u"H_CAR"_s);
        p.motorista = q.text(u"H_MOT"_s);
        partidas << p;
    }
    return partidas;
}

QStringList codigos(const QString& sql, const QVariantList& valores)
{
    db::Query q(sql);
    for (const QVariant& v : valores) q.add(v);
    q.exec();
    QStringList lista;
    while (q.next()) lista << q.text(0);
    return lista;
}

// Sundays and holidays take a tourist trip to Ouro Preto outside the timetable, out in the
// morning and back in the afternoon, in the first company's reserve bus.
QList<Partida> fora_do_quadro(const QDate& de, const QDate& ate, Consultas& consultas)
{
    const QString empresa = u"001"_s, linha = u"001"_s;
    const QStringList motoristas = codigos(u"SELECT H_MOT FROM BILHORAR WHERE H_EMP=? GROUP BY H_MOT ORDER BY H_MOT"_s,
                                           {empresa});
    const QStringList carros = codigos(u"SELECT C_COD FROM MANCARRO WHERE C_EMP=? AND C_CON=? ORDER BY C_COD"_s,
                                       {empresa, u"A"_s});
    QList<Partida> partidas;
    if (motoristas.isEmpty() || carros.isEmpty()) return partidas;
    for (QDate d = de; d < ate; d = d.addDays(1)) {
        const QString& tipo = consultas.tipo_do_dia(d);
        if (tipo != u"Domingo" && tipo != u"Feriado") continue;
        const QString motorista = motoristas.at(d.day() % motoristas.size());
        for (const auto& [sentido, hora] : {std::pair{horarios::ida, u"08:10"_s}, std::pair{horarios::volta, u"17:40"_s}})
            partidas << Partida{{empresa, d, hora, linha, sentido}, {}, 0, carros.last(), motorista};
    }
    return partidas;
}

auto ordem(const mapa::Chave& c) { return std::tie(c.data, c.hora, c.empresa, c.linha, c.sentido); }

// Every departure in the order they left. Departures of the same map key share one map: a
// reinforcement at the very time of a normal departure, a trip outside the timetable at the time
// of one in it; the first (the normal one, the timetable's) keeps it.
QList<Partida> em_ordem(QList<Partida> partidas)
{
    std::stable_sort(partidas.begin(), partidas.end(),
                     [](const Partida& a, const Partida& b) { return ordem(a.chave) < ordem(b.chave); });
    const auto repetida = std::unique(partidas.begin(), partidas.end(),
                                      [](const Partida& a, const Partida& b) { return ordem(a.chave) == ordem(b.chave); });
    partidas.erase(repetida, partidas.end());
    return partidas;
}

// Most maps are keyed; the sales import brings the last days' maps before the drivers hand them
// in, and some older ones were completed from it; a few of the timetable's never arrive.
QString situacao(const Partida& p, const QDate& hoje, Sorteio& sorteio)
{
    const int r = sorteio.ate(100);
    if (r < 4 && !p.tipo.isEmpty()) return {};
    if (p.chave.data.daysTo(hoje) <= 2 && r < 35) return u"I"_s;
    if (r < 10) return u"F"_s;
    return u"D"_s;
}

// The passengers of the map over the line's sections, and the driver's tickets for those who paid
// on board.
Mapa planeja(const Partida& p, const QDate& hoje, Consultas& consultas, Razao& razao)
{
    const mapa::Chave& c = p.chave;
    Sorteio sorteio(c.empresa + c.data.toString(Qt::ISODate) + c.hora + c.linha + c.sentido);
    Mapa m;
    m.partida = p;
    m.situacao = situacao(p, hoje, sorteio);
    m.vigencia = consultas.vigencia(c.data);
    const QList<mapa::SecaoDaLinha>& secoes = consultas.secoes(c.linha, m.vigencia, c.sentido);
    m.agencia.fill(0, secoes.size());
    m.transito.fill(0, secoes.size());
    if (secoes.isEmpty()) return m;

    const PerfilDaLinha perfil_da_linha = perfil(c.linha);
    const int fator_extra = p.tipo == horarios::normal ? 100 : 80;
    const int64_t percentual = int64_t(perfil_da_linha.lotacao) * fator_do_horario(c.hora.left(2).toInt())
                               * fator_do_dia(consultas.tipo_do_dia(c.data)) * fator_extra * (80 + sorteio.ate(41));
    const int passageiros = std::clamp(int((percentual + 50'000'000) / 100'000'000), 2, lugares);
    const QString serie = razao.serie(c.empresa);
    const bool bordo = consultas.oferece(c.linha, serie);

    // Fare-paying sections, the whole route (the first) the most travelled; free-fare sections
    // get the odd elderly passenger with a free ticket from the office.
    QList<int> pagas;
    for (int i = 0; i < secoes.size(); ++i) {
        if (secoes[i].valores.figura(mapa::Tipo::Passageiros, mapa::Lado::Agencia).valor > Money()) pagas << i;
        else if (sorteio.chance(30)) m.agencia[i] += 1 + sorteio.ate(2);
    }
    if (pagas.isEmpty()) return m;
    QList<int> pesos;
    for (int k = 0; k < pagas.size(); ++k) pesos << (k == 0 ? 5 : k == 1 ? 3 : 2);
    const int soma = std::accumulate(pesos.begin(), pesos.end(), 0);
    for (int n = 0; n < passageiros; ++n) {
        int r = sorteio.ate(soma), k = 0;
        while (r >= pesos[k]) r -= pesos[k++];
        const bool na_agencia = !bordo || sorteio.chance(perfil_da_linha.agencia);
        (na_agencia ? m.agencia : m.transito)[pagas[k]]++;
    }
    const int agencia = std::accumulate(m.agencia.begin(), m.agencia.end(), 0);
    if (agencia > 2 && sorteio.chance(20)) m.sem_tut = 1 + sorteio.ate(agencia / 3 + 1);

    // The driver's tickets, section after section, in the order of his books; a map never handed
    // in or not keyed yet used them all the same.
    const QDateTime garagem(c.data, QTime::fromString(c.hora, u"hh:mm"_s).addSecs(-40 * 60));
    for (int i = 0; i < secoes.size(); ++i) {
        if (m.transito[i] == 0) continue;
        for (const Bilhetes& b : razao.usa(c.empresa, p.motorista, m.transito[i], garagem))
            m.faixas << mapa::Faixa{serie, secoes[i].codigo, b.primeiro, b.ultimo, razao.por_talao(c.empresa)};
    }
    return m;
}

// The map as the form saves it; with `so_agencia` only its agency rows, as the sales import
// brings them.
mapa::Documento documento(const Mapa& m, Consultas& consultas, bool so_agencia)
{
    const Partida& p = m.partida;
    const QList<mapa::SecaoDaLinha>& secoes = consultas.secoes(p.chave.linha, m.vigencia, p.chave.sentido);
    mapa::Documento d;
    d.chave = p.chave;
    d.situacao = m.situacao == u"F" && !so_agencia ? u"I"_s : u"D"_s;
    d.servico = p.servico;
    d.carro = p.carro;
    d.motorista = p.motorista;
    d.escala = p.tipo == horarios::normal ? u'N' : u'E';
    for (int i = 0; i < secoes.size(); ++i) {
        d.codigos << secoes[i].codigo;
        d.figuras.secao(i) = secoes[i].valores;
        d.figuras.define_passageiros(i, mapa::Lado::Agencia, m.agencia[i]);
        if (!so_agencia) d.figuras.define_passageiros(i, mapa::Lado::Transito, m.transito[i]);
    }
    // Passengers without the terminal fee, taken from the sections that charge it.
    int sem_tut = m.sem_tut;
    for (int i = 0; i < secoes.size() && sem_tut > 0; ++i) {
        const int tut = d.figuras.secao(i).figura(mapa::Tipo::TUT, mapa::Lado::Agencia).unidades;
        const int menos = std::min(tut, sem_tut);
        d.figuras.define_unidades(i, mapa::Tipo::TUT, mapa::Lado::Agencia, tut - menos);
        sem_tut -= menos;
    }
    if (!so_agencia) d.faixas = m.faixas;
    d.vendido = d.figuras.total_de_passageiros(mapa::Lado::Agencia) + d.figuras.total_de_passageiros(mapa::Lado::Transito);
    return d;
}

// An imported map: its header and the agency sales of the ticket-sales system, not yet keyed.
// (The import of the sales movement only checks the file so far, so the demo stores it through
// the map's save and marks it imported.)
void grava_importado(const Mapa& m, Consultas& consultas)
{
    mapa::grava(documento(m, consultas, true));
    const mapa::Chave& c = m.partida.chave;
    db::executa(u"UPDATE BILMAPAV SET V_SIT=?, V_ENTREGUE=?, V_VENDIDO=? "
                u"WHERE V_EMP=? AND V_DAT=? AND V_HOR=? AND V_LIN=? AND V_SEN=?"_s,
                {u"I"_s, u"N"_s, 0, c.empresa, c.data, c.hora, c.linha, c.sentido});
}

}  // namespace

MapasDoMes preenche_mapas_do_mes(const QDate& hoje)
{
    db::Transaction tx;
    Consultas consultas;
    Razao razao;
    for (const QString& empresa : {u"001"_s, u"002"_s}) {
        const QString serie = serie_de_bordo(empresa);
        const int por_talao = db::valor_unico(u"SELECT T_QTD FROM BILTALAO WHERE T_COD=?"_s, {serie}).toInt();
        // Books numbered as the printer numbered the company's earlier ones.
        razao.define_serie(empresa, serie, por_talao, (empresa == u"001" ? 5000 : 800) * por_talao + 1);
    }

    const QDate de = primeiro_dia_dos_horarios(hoje);
    const QList<Partida> partidas = em_ordem(partidas_do_quadro(de, hoje, consultas) + fora_do_quadro(de, hoje, consultas));
    QList<Mapa> mapas;
    MapasDoMes feito;
    for (const Partida& p : partidas) {
        Mapa m = planeja(p, hoje, consultas, razao);
        if (m.situacao.isEmpty()) ++feito.faltam;
        else mapas << m;
    }
    razao.completa_reservas(QDateTime(hoje, QTime(4, 30)));
    razao.grava();

    for (const Mapa& m : mapas) {
        if (m.situacao == u"D") mapa::grava(documento(m, consultas, false));
        else grava_importado(m, consultas);
        if (m.situacao == u"F") mapa::grava(documento(m, consultas, false));
        ++feito.mapas;
        if (m.situacao != u"I")
            for (const mapa::Faixa& f : m.faixas) feito.bilhetes += f.quantidade();
    }
    tx.commit();
    return feito;
}

}  // namespace demo
