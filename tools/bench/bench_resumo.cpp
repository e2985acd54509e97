#include "bench/bench_resumo.h"
#include "bench/medidas.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/money.h"
#include "common/session.h"
#include "reports/resumo_mensal.h"
#include "reports/u_rel_resumo.h"
#include "gera/gera.h"
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace bench_resumo {

namespace {

constexpr int repeticoes = 7;
// The month measured, inside the generated year.
const QDate primeiro_dia(2025, 3, 1), ultimo_dia(2025, 3, 31);

// The four sums of the summary, in its order: agency revenue, in-transit revenue, map insurance,
// terminal fee.
const QString somas =
    u"SUM(S_AGE_PAS*S_AGE_TAR+S_AGE_SEG*S_AGE_SEGU+S_AGE_TAX*S_AGE_TUTU+S_AGE_PED*S_AGE_PEDU+S_AGE_OUT*S_AGE_OUTU),"
    "SUM(S_TRA_PAS*S_TRA_TAR+S_TRA_SEG*S_TRA_SEGU+S_TRA_TUT*S_TRA_TUTU+S_TRA_PED*S_TRA_PEDU+S_TRA_OUT*S_TRA_OUTU),"
    "SUM(S_AGE_SEG*S_AGE_SEGU+S_TRA_SEG*S_TRA_SEGU),"
    "SUM(S_AGE_TAX*S_AGE_TUTU+S_TRA_TUT*S_TRA_TUTU)"_s;

const QString agregada = u"SELECT S_DAT,S_LIN,"_s + somas
                         + u" FROM BILMAPAS WHERE S_EMP=? AND S_DAT>=? AND S_DAT<=? GROUP BY S_DAT,S_LIN"_s;
const QString dias_com_mapas =
    u"SELECT S_EMP,S_DAT,COUNT(*) FROM BILMAPAS WHERE S_EMP=? AND S_DAT>=? AND S_DAT<=? GROUP BY S_EMP,S_DAT "
    "ORDER BY S_EMP,S_DAT"_s;
const QString dia_e_linha = u"SELECT "_s + somas + u" FROM BILMAPAS WHERE S_EMP=? AND S_LIN=? AND S_DAT=?"_s;

struct Rodada {
    double ms = 0;
    qint64 linhas = 0;  // rows fetched
};

// Reads the four sums of the current row as the report reads money.
Money soma_da_linha(const db::Query& q, int primeira)
{
    Money total;
    for (int i = 0; i < 4; ++i) total += q.money(primeira + i);
    return total;
}

Rodada cronometra(const std::function<qint64()>& leitura)
{
    QElapsedTimer t;
    t.start();
    const qint64 linhas = leitura();
    return {t.nsecsElapsed() / 1e6, linhas};
}

// Fetches a grouped statement's rows to the end, reading the sums as the report reads money;
// answers how many rows came.
qint64 le_ate_o_fim(db::Query& q)
{
    q.exec();
    qint64 linhas = 0;
    Money total;
    while (q.next()) {
        total += soma_da_linha(q, 2);
        ++linhas;
    }
    return linhas;
}

// (a) The raw aggregate: one grouped statement, fetched to the end.
qint64 le_agregada()
{
    db::Query q(agregada);
    q.add(gera::empresa).add(primeiro_dia).add(ultimo_dia);
    return le_ate_o_fim(q);
}

// The same, kept to the lines of the columns: the rows of the other lines are not read.
QString agregada_das_colunas(qsizetype linhas)
{
    QStringList marcas;
    marcas.fill(u"?"_s, linhas);
    return u"SELECT S_DAT,S_LIN,"_s + somas + u" FROM BILMAPAS WHERE S_EMP=? AND S_DAT>=? AND S_DAT<=? AND S_LIN IN (%1) "
                                              "GROUP BY S_DAT,S_LIN"_s.arg(marcas.join(u','));
}

// The summary's columns: the company's first ten listed lines.
QStringList linhas_das_colunas()
{
    QStringList linhas;
    for (const resumo_mensal::Coluna& c : resumo_mensal::colunas({gera::empresa, primeiro_dia, ultimo_dia, {}, {}}))
        linhas << c.codigo;
    return linhas;
}

qint64 le_agregada_das_colunas()
{
    const QStringList colunas = linhas_das_colunas();
    db::Query q(agregada_das_colunas(colunas.size()));
    q.add(gera::empresa).add(primeiro_dia).add(ultimo_dia);
    for (const QString& l : colunas) q.add(l);
    return le_ate_o_fim(q);
}

// For comparison: the days with maps, then one statement per day and line column.
qint64 le_por_dia_e_linha()
{
    const QStringList colunas = linhas_das_colunas();
    db::Query dias(dias_com_mapas);
    dias.add(gera::empresa).add(primeiro_dia).add(ultimo_dia).exec();
    QList<QDate> datas;
    while (dias.next()) datas << dias.date(u"S_DAT"_s);
    db::Query q(dia_e_linha);
    qint64 linhas = 0;
    Money total;
    for (const QDate& d : datas) {
        for (const QString& l : colunas) {
            q.add(gera::empresa).add(l).add(d).exec();
            while (q.next()) {
                total += soma_da_linha(q, 0);
                ++linhas;
            }
        }
    }
    return linhas;
}

// ---- (b) the whole report --------------------------------------------------------------------
// What a user's preview costs: the parameter form filled as typed, its insurance file looked for,
// the figures read and laid out into the page model. Returns the rows of the exported table.
std::optional<qint64> gera_relatorio()
{
    Session::current().cod_empresa = gera::empresa;
    Trel_resumo form;
    if (!form.define_campo(u"dat1"_s, primeiro_dia.toString(u"dd/MM/yyyy"_s))
        || !form.define_campo(u"dat2"_s, ultimo_dia.toString(u"dd/MM/yyyy"_s)))
        return std::nullopt;
    const std::optional<relatorio::Documento> documento = form.gera_documento();
    if (!documento) return std::nullopt;
    return documento->tabela.size();
}

// ---- memory -----------------------------------------------------------------------------------

// A field of /proc/self/status in MB ("VmRSS", "VmHWM"); 0 when not available.
double memoria(const char* campo)
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray prefixo = QByteArray(campo) + ':';
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith(prefixo)) return linha.mid(prefixo.size()).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// Starts the peak resident memory again from the present (Linux 4.0 and later), so that the
// peak read afterwards is the runs' own and not the generation's or an earlier benchmark's.
bool zera_pico()
{
    QFile f(u"/proc/self/clear_refs"_s);
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// ---- query plans --------------------------------------------------------------------------------

QStringList plano(const QString& sql, const QVariantList& parametros)
{
    QStringList linhas;
    if (db::Database::protocol() == db::Protocol::SQLite) {
        db::Query q(u"EXPLAIN QUERY PLAN "_s + sql);
        for (const QVariant& p : parametros) q.add(p);
        q.exec();
        while (q.next()) linhas << q.text(3);
    } else if (db::Database::protocol() == db::Protocol::PostgreSQL) {
        // The server prepares no EXPLAIN: a function of the session runs it with the values bound.
        QStringList tipos, marcas;
        for (int i = 0; i < parametros.size(); ++i) {
            // Codes compare with the CHAR columns as the driver's statements do (no cast of the column).
            tipos << (parametros[i].typeId() == QMetaType::QDate ? u"date"_s : u"bpchar"_s);
            marcas << u"$%1"_s.arg(i + 1);
        }
        QString consulta = sql;
        for (const QString& m : marcas) consulta.replace(consulta.indexOf(u'?'), 1, m);
        db::executa(u"CREATE OR REPLACE FUNCTION pg_temp.plano(%1) RETURNS SETOF text LANGUAGE plpgsql AS $f$ "
                    "DECLARE l text; BEGIN FOR l IN EXECUTE 'EXPLAIN %2' USING %3 LOOP RETURN NEXT l; END LOOP; END $f$"_s
                        .arg(tipos.join(u','), QString(consulta).replace(u"'"_s, u"''"_s), marcas.join(u',')));
        QStringList pontos;
        pontos.fill(u"?"_s, parametros.size());
        db::Query q(u"SELECT * FROM pg_temp.plano(%1)"_s.arg(pontos.join(u',')));
        for (const QVariant& p : parametros) q.add(p);
        q.exec();
        while (q.next()) linhas << q.text(0);
    }
    return linhas;
}

void imprime_plano(const char* nome, const QStringList& linhas)
{
    std::printf("            plano %s:\n", nome);
    for (const QString& l : linhas) std::printf("              %s\n", qPrintable(l));
}

// ---- the generated database ---------------------------------------------------------------------

// True when a generation of this scale ran to its end (the ledger is written last).
bool completo(double escala)
{
    try {
        return db::valor_unico(u"SELECT COUNT(*) FROM BILBILHE WHERE B_EMP=?"_s, {gera::empresa}).toLongLong()
               >= gera::tamanho(escala).talaos;
    } catch (const db::DbError&) {
        return false;  // no tables yet
    }
}

bool abre(const db::ConnectionSettings& conexao)
{
    QString erro;
    if (db::Database::open(conexao, &erro, db::Abertura::CriaArquivo)) return true;
    std::fprintf(stderr, "resumo: não foi possível abrir o banco gerado: %s\n", qPrintable(erro));
    return false;
}

bool prepara(const QString& protocolo, const db::ConnectionSettings& conexao, const std::function<void()>& recria)
{
    const double e = escala();
    // A database that does not open yet (a server's first run) is created like a stale one.
    if (db::Database::open(conexao, nullptr, db::Abertura::CriaArquivo)) {
        if (completo(e)) return true;
        db::Database::close();
    }
    recria();
    if (!abre(conexao)) return false;
    std::printf("%-10s  resumo: gerando a empresa na escala %g (uma vez; o banco fica guardado)\n", qPrintable(protocolo), e);
    QElapsedTimer t;
    t.start();
    db::cria_esquema();
    gera::Opcoes opcoes;
    opcoes.escala = e;
    gera::gera(opcoes, [](const QString& texto) { std::printf("              %s\n", qPrintable(texto)); });
    std::printf("%-10s  resumo: geração em %.1f s\n", qPrintable(protocolo), t.elapsed() / 1000.0);
    return true;
}

}  // namespace

double escala()
{
    bool ok = false;
    const double e = qEnvironmentVariable("BIL_BENCH_ESCALA").toDouble(&ok);
    return ok && e > 0 ? e : 1.0;
}

void mede(const QString& protocolo, const db::ConnectionSettings& conexao, const std::function<void()>& recria)
{
    if (!prepara(protocolo, conexao, recria)) return;
    const QByteArray nome = protocolo.toLocal8Bit();
    const char* p = nome.constData();
    const qint64 linhas_do_mes = db::valor_unico(u"SELECT COUNT(*) FROM BILMAPAS WHERE S_EMP=? AND S_DAT>=? AND S_DAT<=?"_s,
                                                 {gera::empresa, primeiro_dia, ultimo_dia}).toLongLong();
    le_agregada();  // the pages of the month in the cache for every way alike
    const double rss_antes = memoria("VmRSS");
    const bool pico_proprio = zera_pico();

    QList<double> a, das_colunas, por_linha, b;
    qint64 linhas_a = 0, linhas_das_colunas_lidas = 0, linhas_por_linha = 0, linhas_b = 0;
    bool relatorio = true;
    for (int r = 0; r < repeticoes; ++r) {
        const Rodada ra = cronometra(le_agregada);
        const Rodada rc = cronometra(le_agregada_das_colunas);
        const Rodada rl = cronometra(le_por_dia_e_linha);
        a << ra.ms;
        das_colunas << rc.ms;
        linhas_das_colunas_lidas = rc.linhas;
        por_linha << rl.ms;
        linhas_a = ra.linhas;
        linhas_por_linha = rl.linhas;
        if (!relatorio) continue;
        QElapsedTimer t;
        t.start();
        const std::optional<qint64> feito = gera_relatorio();
        if (!feito) relatorio = false;
        else {
            b << t.nsecsElapsed() / 1e6;
            linhas_b = *feito;
        }
    }
    const double pico = pico_proprio ? memoria("VmHWM") : 0;

    std::printf("%-10s  resumo de %s (%lld linhas de BILMAPAS no mês, escala %g):\n", p,
                qPrintable(primeiro_dia.toString(u"MM/yyyy"_s)), linhas_do_mes, escala());
    // The yardstick is the statement of the report's own work (its lines only); the one over every
    // line does about 30 times that work and is printed for reference.
    std::printf("            (a) consulta agrupada só das linhas do relatório: mediana %8.1f ms (%lld linhas)\n",
                mediana(das_colunas), linhas_das_colunas_lidas);
    std::printf("            uma consulta por dia e coluna de linha: mediana %8.1f ms (%lld linhas)\n", mediana(por_linha),
                linhas_por_linha);
    std::printf("            referência: consulta agrupada de todas as linhas: mediana %8.1f ms (%lld linhas)\n", mediana(a),
                linhas_a);
    if (relatorio)
        std::printf("            (b) relatório completo: mediana %8.1f ms (%lld linhas); razão b/a %.2f\n", mediana(b),
                    linhas_b, mediana(b) / mediana(das_colunas));
    else
        std::printf("            (b) relatório completo: falhou (veja a mensagem acima)\n");
    if (pico_proprio)
        std::printf("            memória: pico %.1f MB durante as rodadas (residente antes %.1f MB)\n", pico, rss_antes);
    else
        std::printf("            memória: pico do processo %.1f MB\n", memoria("VmHWM"));
    const QVariantList mes{gera::empresa, primeiro_dia, ultimo_dia};
    imprime_plano("da consulta agrupada", plano(agregada, mes));
    QVariantList das_colunas_e_mes = mes;
    for (const QString& l : linhas_das_colunas()) das_colunas_e_mes << l;
    imprime_plano("da consulta agrupada das colunas", plano(agregada_das_colunas(das_colunas_e_mes.size() - 3), das_colunas_e_mes));
    imprime_plano("dos dias com mapas", plano(dias_com_mapas, mes));
    imprime_plano("por dia e linha", plano(dia_e_linha, {gera::empresa, u"001"_s, primeiro_dia}));
    db::Database::close();
}

}  // namespace bench_resumo
