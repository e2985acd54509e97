/*
 * Stores, reads and deletes the ticket ranges closed out by ticket offices, keyed by company and
 * code, and lists the offices a user may pick. The checks in recusa need no database and inclui
 * does not run them, so the caller must do so first.
 */
#include "stock/talao_agencia.h"
#include "common/db/numeracao.h"
#include "common/db/query.h"
#include "common/generic.h"
#include "registry/agentes.h"
#include "registry/ajustes_empresa.h"

using namespace Qt::StringLiterals;

namespace talao_agencia {

// The first failed check wins, so one problem is reported at a time. Equal ends pass as a range of
// one ticket, such as 500 to 500.
std::optional<Recusa> recusa(const Baixa& b)
{
    if (!b.data.isValid()) return Recusa{mensagem_data, u"dteData"_s};
    if (b.bilheteria.trimmed().isEmpty()) return Recusa{mensagem_bilheteria, u"cboBilheteria"_s};
    if (b.encerrante < b.iniciante) return Recusa{mensagem_faixa, u"intEncerrante"_s};
    return std::nullopt;
}

bool privilegiado(const QString& empresa, const QString& usuario)
{
    return ajustes::contem(empresa, ajustes::usuarios_privilegiados, usuario);
}

QList<Bilheteria> bilheterias(const QString& empresa, const QString& usuario)
{
    db::Query q;
    if (privilegiado(empresa, usuario)) {
        q.prepare(u"SELECT A_COD, A_DES FROM BILAGENT WHERE A_TIP=? ORDER BY A_COD"_s);
        q.add(agentes::bilheteria);
    } else {
        q.prepare(u"SELECT A_COD, A_DES FROM BILAGENT WHERE A_TIP=? AND P_USUARIO=? ORDER BY A_COD"_s);
        // The name is trimmed, put in capitals and passed through completa_brancos with the
        // registry's user width before the equality test, so "ana" and " ANA " find the same
        // offices.
        q.add(agentes::bilheteria).add(completa_brancos(usuario.trimmed().toUpper(), agentes::largura_usuario));
    }
    q.exec();
    QList<Bilheteria> lista;
    while (q.next()) lista << Bilheteria{q.text(u"A_COD"_s), q.text(u"A_DES"_s)};
    return lista;
}

std::optional<Baixa> le(const QString& empresa, qint64 codigo)
{
    db::Query q(u"SELECT BILHETERIA, DATA, INICIANTE, ENCERRANTE FROM BILTALAO_AGENCIA WHERE EMPRESA=? AND CODIGO=?"_s);
    q.add(empresa).add(codigo).exec();
    if (!q.next()) return std::nullopt;
    return Baixa{codigo, q.text(u"BILHETERIA"_s), q.date(u"DATA"_s), q.integer(u"INICIANTE"_s),
                 q.integer(u"ENCERRANTE"_s)};
}

qint64 inclui(const QString& empresa, const Baixa& b)
{
    // Both the sequence name and the filter carry the company, so each company has its own run of
    // codes. Any code already in the record is ignored; callers must use the one returned.
    const qint64 codigo = db::proximo_numero(u"BILTALAO_AGENCIA "_s + empresa,
                                             {tabela, u"CODIGO"_s, {{u"EMPRESA"_s, empresa}}});
    db::Query q(u"INSERT INTO BILTALAO_AGENCIA (EMPRESA, CODIGO, BILHETERIA, DATA, INICIANTE, ENCERRANTE) "
                "VALUES (?,?,?,?,?,?)"_s);
    q.add(empresa).add(codigo).add(b.bilheteria).add(b.data).add(b.iniciante).add(b.encerrante).exec();
    return codigo;
}

void exclui(const QString& empresa, qint64 codigo)
{
    // A code that is not there matches no row, and the caller gets no result that would tell it
    // so.
    db::Query q(u"DELETE FROM BILTALAO_AGENCIA WHERE EMPRESA=? AND CODIGO=?"_s);
    q.add(empresa).add(codigo).exec();
}

}  // namespace talao_agencia
