/*
 * Answers the questions the series registry asks: whether a group exists, whether a book size is
 * allowed and whether a series already has books in the ledger. It also supplies the list of
 * series and the look-up listing.
 */
#include "stock/taloes.h"
#include "common/db/query.h"

using namespace Qt::StringLiterals;

namespace taloes {

namespace {
// The answer is whether the optional holds a value. The text inside is empty even for a group that
// was found, so testing the text would take it for missing.
std::optional<QString> existe(const QString& sql, const QString& codigo)
{
    db::Query q(sql);
    q.add(codigo).exec();
    if (!q.next()) return std::nullopt;
    return QString();
}
}

bool quantidade_valida(int por_talao) { return por_talao >= 1 && por_talao <= maximo_por_talao; }

std::optional<QString> agrupador_de_linhas(const QString& codigo)
{
    return existe(u"SELECT AGL_COD FROM BILAGRUL WHERE AGL_COD=?"_s, codigo);
}

std::optional<QString> agrupador_de_secoes(const QString& codigo)
{
    return existe(u"SELECT AGS_COD FROM BILAGRUS WHERE AGS_COD=?"_s, codigo);
}

bool tem_talao_no_razao(const QString& serie)
{
    // COUNT returns a row even when nothing matches, so a series without books reads as 0.
    return db::valor_unico(u"SELECT COUNT(*) FROM BILBILHE WHERE B_SER=?"_s, {serie}).toInt() > 0;
}

QList<Serie> series()
{
    db::Query q(u"SELECT T_COD, T_DES, T_QTD FROM BILTALAO ORDER BY T_COD"_s);
    q.exec();
    QList<Serie> lista;
    while (q.next()) lista << Serie{q.text(u"T_COD"_s), q.text(u"T_DES"_s), q.integer(u"T_QTD"_s)};
    return lista;
}

// A short table: its orders need no index of their own.
db::Listagem consulta()
{
    return db::Listagem()
        .coluna(u"T_COD"_s).coluna(u"T_DES"_s).coluna(u"T_AGL"_s).coluna(u"T_AGS"_s)
        .coluna(u"T_QTD"_s, db::Listagem::Tipo::Numero)
        .de(u"BILTALAO"_s)
        .chave({u"T_COD"_s})
        .ordem(u"CÓDIGO"_s, {u"T_COD"_s})
        .ordem(u"DESCRIÇÃO"_s, {u"T_DES"_s})
        .ordem(u"AG.LINHA"_s, {u"T_AGL"_s})
        .ordem(u"AG.SECAO"_s, {u"T_AGS"_s})
        .ordem(u"QTD/TALÃO"_s, {u"T_QTD"_s});
}

}  // namespace taloes
