#include "reports/resumo_mensal.h"
#include "common/db/query.h"
#include <QHash>
#include <numeric>

using namespace Qt::StringLiterals;

namespace resumo_mensal {
namespace {

Money soma(const PorLinha& valores) { return std::accumulate(valores.begin(), valores.end(), Money{}); }

// Column of each line code among the report's columns.
QHash<QString, int> posicoes(const QList<Coluna>& colunas)
{
    QHash<QString, int> p;
    for (int i = 0; i < colunas.size(); ++i) p.insert(colunas[i].codigo, i);
    return p;
}

// The days of the period with maps of any line, in order, with zero values. Each day is one
// index seek for the next date with maps: a month of a large company costs a few dozen probes
// instead of reading all its rows.
QList<Dia> dias_com_mapas(const Filtro& f)
{
    db::Query proximo(u"SELECT MIN(S_DAT) AS S_DAT FROM BILMAPAS WHERE S_EMP=? AND S_DAT>=? AND S_DAT<=?"_s);
    QList<Dia> dias;
    for (QDate de = f.inicio; de.isValid() && de <= f.fim;) {
        proximo.add(f.empresa).add(de).add(f.fim);
        proximo.exec();
        if (!proximo.next() || proximo.isNull(u"S_DAT"_s)) break;
        Dia d;
        d.data = proximo.date(u"S_DAT"_s);
        dias.append(d);
        de = d.data.addDays(1);
    }
    return dias;
}

// The map rows of the company and period of the columns' lines: one index range per line.
QString mapas_do_periodo(const QList<Coluna>& colunas)
{
    QStringList marcas;
    marcas.fill(u"?"_s, colunas.size());
    return u" FROM BILMAPAS WHERE S_EMP=? AND S_DAT>=? AND S_DAT<=? AND S_LIN IN (%1)"_s.arg(marcas.join(u','));
}

void executa_no_periodo(db::Query& q, const Filtro& f, const QList<Coluna>& colunas)
{
    q.add(f.empresa).add(f.inicio).add(f.fim);
    for (const Coluna& c : colunas) q.add(c.codigo);
    q.exec();
}

// Revenue, map insurance and terminal fee of every (day, column line), in one grouped read. Each
// sum is rounded to four decimals as it is added, as the stored amounts are.
void soma_receitas(const Filtro& f, const QHash<QString, int>& coluna, const QHash<QDate, int>& dia, bool seguro_dos_mapas,
                   Resumo& r)
{
    db::Query q(u"SELECT S_DAT, S_LIN,"
                " SUM((S_AGE_PAS*S_AGE_TAR)+(S_AGE_SEG*S_AGE_SEGU)+(S_AGE_TAX*S_AGE_TUTU)+(S_AGE_PED*S_AGE_PEDU)"
                "+(S_AGE_OUT*S_AGE_OUTU)) AS AGENCIA,"
                " SUM((S_TRA_PAS*S_TRA_TAR)+(S_TRA_SEG*S_TRA_SEGU)+(S_TRA_TUT*S_TRA_TUTU)+(S_TRA_PED*S_TRA_PEDU)"
                "+(S_TRA_OUT*S_TRA_OUTU)) AS TRANSITO,"
                " SUM((S_AGE_SEG*S_AGE_SEGU)+(S_TRA_SEG*S_TRA_SEGU)) AS SEGURO,"
                " SUM((S_AGE_TAX*S_AGE_TUTU)+(S_TRA_TUT*S_TRA_TUTU)) AS TUT"_s
                + mapas_do_periodo(r.colunas) + u" GROUP BY S_DAT, S_LIN"_s);
    executa_no_periodo(q, f, r.colunas);
    while (q.next()) {
        const auto c = coluna.constFind(q.text(u"S_LIN"_s));
        const auto d = dia.constFind(q.date(u"S_DAT"_s));
        if (c == coluna.cend() || d == dia.cend()) continue;
        Dia& hoje = r.dias[*d];
        const Money receita = q.money(u"AGENCIA"_s) + q.money(u"TRANSITO"_s);
        hoje.linhas[std::size_t(*c)] += receita;
        r.total_linhas[std::size_t(*c)] += receita;
        if (seguro_dos_mapas) {
            hoje.seguro += q.money(u"SEGURO"_s);
            r.total_seguro += q.money(u"SEGURO"_s);
        }
        hoje.tut += q.money(u"TUT"_s);
        r.total_tut += q.money(u"TUT"_s);
    }
}

// Insurance from the table: the value per passenger of the section and direction times the
// passengers of the map rows, for the sections the table lists.
void soma_seguros_da_tabela(const Filtro& f, const QHash<QString, int>& coluna, const QHash<QDate, int>& dia,
                            const seguros::Tabela& tabela, Resumo& r)
{
    db::Query q(u"SELECT S_DAT, S_LIN, S_SEC, S_SEN, SUM(S_AGE_PAS+S_TRA_PAS) AS PASSAGEIROS"_s + mapas_do_periodo(r.colunas)
                + u" GROUP BY S_DAT, S_LIN, S_SEC, S_SEN"_s);
    executa_no_periodo(q, f, r.colunas);
    while (q.next()) {
        const auto d = dia.constFind(q.date(u"S_DAT"_s));
        if (!coluna.contains(q.text(u"S_LIN"_s)) || d == dia.cend()) continue;
        const std::optional<Money> valor = tabela.por_passageiro(q.text(u"S_SEC"_s), q.text(u"S_SEN"_s));
        if (!valor) continue;
        const Money seguro = *valor * q.integer64(u"PASSAGEIROS"_s);
        r.dias[*d].seguro += seguro;
        r.total_seguro += seguro;
    }
}

}  // namespace

Money Dia::total() const { return soma(linhas) - seguro - tut; }

Money Resumo::total() const { return soma(total_linhas) - total_seguro - total_tut; }

QList<Coluna> colunas(const Filtro& f)
{
    QString sql = u"SELECT L_COD, L_DES FROM RECLINHA WHERE L_EMP=?"_s;
    QVariantList valores{f.empresa};
    if (!f.linha_inicial.trimmed().isEmpty()) {
        sql += u" AND L_COD>=?"_s;
        valores << f.linha_inicial;
    }
    if (!f.linha_final.trimmed().isEmpty()) {
        sql += u" AND L_COD<=?"_s;
        valores << f.linha_final;
    }
    db::Query q(sql + u" AND L_LIS=0 ORDER BY L_EMP, L_COD"_s);
    for (const QVariant& v : valores) q.add(v);
    q.exec();
    QList<Coluna> c;
    while (c.size() < colunas_de_linhas && q.next()) c.append({q.text(u"L_COD"_s), q.text(u"L_DES"_s)});
    return c;
}

Resumo calcula(const Filtro& f, const seguros::Tabela& tabela)
{
    Resumo r;
    r.colunas = colunas(f);
    r.dias = dias_com_mapas(f);
    if (r.colunas.isEmpty() || r.dias.isEmpty()) return r;
    const QHash<QString, int> coluna = posicoes(r.colunas);
    QHash<QDate, int> dia;
    for (int i = 0; i < r.dias.size(); ++i) dia.insert(r.dias[i].data, i);
    soma_receitas(f, coluna, dia, !tabela.em_uso(), r);
    if (tabela.em_uso()) soma_seguros_da_tabela(f, coluna, dia, tabela, r);
    return r;
}

}  // namespace resumo_mensal
