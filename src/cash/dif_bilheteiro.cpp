/*
 * Reads the cash differences of ticket clerks and finds their names on the payroll. The day's grid
 * and the report share one join, so both keep a difference whose registration is gone, and the
 * lookup for the entry form accepts the same case. Nothing here writes to the database.
 */
#include "cash/dif_bilheteiro.h"
#include "common/db/query.h"

using namespace Qt::StringLiterals;

namespace dif_bilheteiro {

namespace {
// The payroll is joined so that a removed registration keeps its row (with no name).
const QString com_a_folha = u"BIL_DIF_BILHETEIRO LEFT JOIN FOLFUNCI ON FP_COD=DB_BIL"_s;
}  // namespace

std::optional<QString> nome_na_folha(const QString& matricula)
{
    db::Query q(u"SELECT FP_NOM FROM FOLFUNCI WHERE FP_COD=?"_s);
    q.add(matricula).exec();
    if (!q.next()) return std::nullopt;
    return q.text(u"FP_NOM"_s);
}

std::optional<QString> bilheteiro(const QString& empresa, const QDate& data, const QString& matricula)
{
    if (auto nome = nome_na_folha(matricula)) return nome;
    const QVariant guardada = db::valor_unico(u"SELECT DB_BIL FROM BIL_DIF_BILHETEIRO WHERE DB_EMP=? AND DB_DAT=? AND DB_BIL=?"_s,
                                              {empresa, db::Query::dateOrNull(data), matricula});
    // An empty name means accepted without a name, while nullopt means refused; callers have to
    // tell the two apart.
    if (guardada.isValid()) return QString();
    return std::nullopt;
}

db::Listagem consulta_do_dia(const QString& empresa, const QDate& data)
{
    // Company and day are fixed by the condition, so the registration alone identifies a row of
    // the grid.
    return db::Listagem()
        .coluna(u"DB_BIL"_s).coluna(u"FP_NOM"_s).coluna(u"DB_VLR"_s, db::Listagem::Tipo::Numero).coluna(u"DB_OBS"_s)
        .de(com_a_folha)
        .onde(u"DB_EMP=? AND DB_DAT=?"_s, {empresa, db::Query::dateOrNull(data)})
        .chave({u"DB_BIL"_s})
        .ordem(u"REGISTRO"_s, {u"DB_BIL"_s});
}

QList<Diferenca> diferencas(const Filtro& filtro)
{
    // Both ends of the period are included.
    QString sql = u"SELECT DB_DAT,DB_BIL,FP_NOM,DB_VLR,DB_OBS FROM "_s + com_a_folha
                  + u" WHERE DB_EMP=? AND DB_DAT>=? AND DB_DAT<=?"_s;
    QVariantList valores{filtro.empresa, db::Query::dateOrNull(filtro.inicio), db::Query::dateOrNull(filtro.fim)};
    // An empty bound leaves its side of the range open. Each value is appended together with its
    // marker, which keeps the two in the same order.
    if (!filtro.bil1.isEmpty()) {
        sql += u" AND DB_BIL>=?"_s;
        valores << filtro.bil1;
    }
    if (!filtro.bil2.isEmpty()) {
        sql += u" AND DB_BIL<=?"_s;
        valores << filtro.bil2;
    }
    sql += u" ORDER BY DB_BIL,DB_DAT"_s;
    db::Query q(sql);
    for (const QVariant& v : valores) q.add(v);
    q.exec();
    QList<Diferenca> linhas;
    while (q.next())
        linhas.append({q.date(u"DB_DAT"_s), q.text(u"DB_BIL"_s), q.text(u"FP_NOM"_s), q.money(u"DB_VLR"_s),
                       q.text(u"DB_OBS"_s)});
    return linhas;
}

}  // namespace dif_bilheteiro
