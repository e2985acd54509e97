/*
 * Reads, inserts and deletes a single forms request, found by company, date and requesting
 * employee, and checks its number range. The checks in recusa use just the values given, without
 * the database, and inclui does not call them, so a caller must run recusa before storing.
 */
#include "stock/requerimentos.h"
#include "common/db/query.h"
#include "common/registro_vinculado.h"

using namespace Qt::StringLiterals;

namespace requerimentos {

// Both ends count: 101 to 150 gives 150 - 101 + 1 = 50. Only the pair 0 and 0 means no range, and
// a reversed pair is left for recusa to catch.
int total_enviado(int iniciante, int encerrante)
{
    if (iniciante == 0 && encerrante == 0) return 0;
    return encerrante - iniciante + 1;
}

std::optional<Recusa> recusa(const Requerimento& r)
{
    // One filled end is enough to trigger the check: a start of 500 with the end still 0 is
    // refused, because 0 is below 500.
    if ((r.iniciante != 0 || r.encerrante != 0) && r.encerrante < r.iniciante)
        return Recusa{mensagem_faixa, u"fin"_s};
    // A request with no total yet passes, so it can be stored before its forms are sent.
    if (r.quantidade > 0 && r.total > 0 && r.quantidade != r.total) return Recusa{mensagem_quantidade, u"ini"_s};
    return std::nullopt;
}

std::optional<QString> nome_do_funcionario(const QString& empresa, const QString& codigo)
{
    db::Query q(u"SELECT F_NOM FROM FREFUNCI WHERE F_EMP=? AND F_COD=?"_s);
    q.add(empresa).add(codigo).exec();
    if (!q.next()) return std::nullopt;
    return q.text(0);
}

std::optional<Requerimento> le(const QString& empresa, const QDate& data, const QString& solicitante)
{
    db::Query q(u"SELECT R_QTD, R_ENV, R_RES, R_INI, R_FIN, R_TOT FROM BILREQUERIMENTO "
                "WHERE R_EMP=? AND R_DAT=? AND R_SOL=?"_s);
    q.add(empresa).add(data).add(solicitante).exec();
    if (!q.next()) return std::nullopt;
    // The values must follow the declaration order of the fields in Requerimento. A null R_ENV
    // becomes an invalid date, the mark of a request not sent yet.
    return Requerimento{data,
                        solicitante,
                        q.integer(u"R_QTD"_s),
                        q.isNull(u"R_ENV"_s) ? QDate() : q.date(u"R_ENV"_s),
                        q.text(u"R_RES"_s),
                        q.integer(u"R_INI"_s),
                        q.integer(u"R_FIN"_s),
                        q.integer(u"R_TOT"_s)};
}

void inclui(const QString& empresa, const Requerimento& r)
{
    db::Query q(u"INSERT INTO BILREQUERIMENTO (R_EMP, R_DAT, R_SOL, R_QTD, R_ENV, R_RES, R_INI, R_FIN, R_TOT) "
                "VALUES (?,?,?,?,?,?,?,?,?)"_s);
    q.add(empresa).add(r.data).add(r.solicitante).add(r.quantidade).add(db::Query::dateOrNull(r.envio));
    q.add(vinculo::parametro(r.responsavel)).add(r.iniciante).add(r.encerrante).add(r.total).exec();
}

void exclui(const QString& empresa, const QDate& data, const QString& solicitante)
{
    db::Query q(u"DELETE FROM BILREQUERIMENTO WHERE R_EMP=? AND R_DAT=? AND R_SOL=?"_s);
    q.add(empresa).add(data).add(solicitante).exec();
}

}  // namespace requerimentos
