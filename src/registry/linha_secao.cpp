/*
 * Builds the listings that join lines to sections through BILASSOL and looks up a line's
 * description; an association carries neither company nor validity, so the caller supplies them to
 * choose which names appear.
 */
#include "registry/linha_secao.h"
#include "common/db/query.h"

using namespace Qt::StringLiterals;

namespace linha_secao {

db::Listagem secoes_associadas(const QString& linha, const QDate& vigencia)
{
    // Listed in the order of its key: the section's code under the one validity.
    return membros::membros_da_chave(associacoes, descricoes_das_secoes, {u"S_COD"_s, u"S_DES"_s}, vigencia, linha);
}

// The joins are inner: an association drops out when this company lacks the line or the section
// has no row under the validity.
db::Listagem consulta_associacoes(const QString& empresa, const QDate& vigencia)
{
    // One row per association: the line's name is the given company's.
    return db::Listagem()
        .coluna(u"AL_LIN"_s).coluna(u"L_DES"_s).coluna(u"AL_SEC"_s).coluna(u"S_DES"_s)
        .coluna(u"S_DAT"_s, db::Listagem::Tipo::Data)
        .de(u"BILASSOL JOIN RECLINHA ON L_COD=AL_LIN JOIN BILSECAO ON S_COD=AL_SEC"_s)
        .onde(u"L_EMP=? AND S_DAT=?"_s, {empresa, db::Query::dateOrNull(vigencia)})
        .chave({u"AL_LIN"_s, u"AL_SEC"_s})
        .ordem(u"LINHA"_s, {u"AL_LIN"_s})
        .ordem(u"DESCRIÇÃO"_s, {u"L_DES"_s})
        .ordem(u"SEÇÃO"_s, {u"AL_SEC"_s})
        .ordem(u"DESCRIÇÃO "_s, {u"S_DES"_s});
}

std::optional<QString> descricao_linha(const QString& codigo, const QString& empresa_preferida)
{
    db::Query q(u"SELECT L_EMP, L_DES FROM RECLINHA WHERE L_COD=? ORDER BY L_EMP"_s);
    q.add(codigo).exec();
    // With companies 001, 002 and 003 and 002 preferred, 001's text is taken first, 002's replaces
    // it and 003's is skipped; without a preferred match the lowest company stands.
    std::optional<QString> descricao;
    while (q.next())
        if (!descricao || q.text(u"L_EMP"_s) == empresa_preferida) descricao = q.text(u"L_DES"_s);
    return descricao;
}

}  // namespace linha_secao
