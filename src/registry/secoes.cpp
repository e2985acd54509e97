/*
 * Reads the fare sections of BILSECAO, where a section has a row per validity date, and the
 * locality names. Callers typically obtain a date from ultima_vigencia() or vigencias() and pass
 * it to consulta(); leva_alocacao() is the one write and ignores the date.
 */
#include "registry/secoes.h"
#include "common/db/query.h"

using namespace Qt::StringLiterals;

namespace secoes {

const QStringList& colunas_de_preco()
{
    // Five prices per direction for the agency but four in transit, which has no TUT column: 5 + 5
    // + 4 + 4 = 18.
    static const QStringList colunas = {
        u"S_I_TAR_A"_s, u"S_I_SEG_A"_s, u"S_I_TUT_A"_s, u"S_I_PED_A"_s, u"S_I_OUT_A"_s,
        u"S_V_TAR_A"_s, u"S_V_SEG_A"_s, u"S_V_TUT_A"_s, u"S_V_PED_A"_s, u"S_V_OUT_A"_s,
        u"S_I_TAR_E"_s, u"S_I_SEG_E"_s, u"S_I_PED_E"_s, u"S_I_OUT_E"_s,
        u"S_V_TAR_E"_s, u"S_V_SEG_E"_s, u"S_V_PED_E"_s, u"S_V_OUT_E"_s,
    };
    return colunas;
}

QDate ultima_vigencia()
{
    db::Query q(u"SELECT MAX(S_DAT) AS VIGENCIA FROM BILSECAO"_s);
    q.exec();
    // MAX returns a row even from an empty table, holding NULL, so having a row doesn't prove that
    // a section exists.
    return q.next() ? q.date(u"VIGENCIA"_s) : QDate();
}

QList<QDate> vigencias()
{
    db::Query q(u"SELECT DISTINCT S_DAT FROM BILSECAO ORDER BY S_DAT"_s);
    q.exec();
    QList<QDate> datas;
    while (q.next()) datas << q.date(u"S_DAT"_s);
    return datas;
}

void leva_alocacao(const QString& codigo, const QString& linha, const QString& gratuidade)
{
    // Without S_DAT in the condition, the section's rows of all dates change together. Values are
    // bound in placeholder order, so the code goes last although it is the first parameter.
    db::executa(u"UPDATE BILSECAO SET S_LINHA=?, S_GRAT=? WHERE S_COD=?"_s, {linha, gratuidade, codigo});
}

std::optional<QString> localidade(const QString& codigo)
{
    db::Query q(u"SELECT L_DE FROM RECLOCAL WHERE L_CO=?"_s);
    q.add(codigo).exec();
    // Keeps an unknown code distinct from a locality whose name is blank.
    if (!q.next()) return std::nullopt;
    return q.text(u"L_DE"_s);
}

// A short table per validity: its orders need no index of their own.
db::Listagem consulta(const QDate& vigencia)
{
    using Tipo = db::Listagem::Tipo;
    // The code alone can serve as key because the condition fixes a single validity.
    return db::Listagem()
        .coluna(u"S_COD"_s).coluna(u"S_DES"_s).coluna(u"S_LOC1"_s).coluna(u"S_LOC2"_s)
        .coluna(u"S_I_TAR_A"_s, Tipo::Numero).coluna(u"S_I_TAR_E"_s, Tipo::Numero).coluna(u"S_LINHA"_s)
        .coluna(u"S_DAT"_s, Tipo::Data)
        .de(u"BILSECAO"_s)
        .onde(u"S_DAT=?"_s, {db::Query::dateOrNull(vigencia)})
        .chave({u"S_COD"_s})
        .ordem(u"CÓD"_s, {u"S_COD"_s})
        .ordem(u"DESCRIÇÃO"_s, {u"S_DES"_s})
        .ordem(u"DE"_s, {u"S_LOC1"_s})
        .ordem(u"ATÉ"_s, {u"S_LOC2"_s})
        .ordem(u"TARIFA_AG"_s, {u"S_I_TAR_A"_s})
        .ordem(u"TARIFA_TR"_s, {u"S_I_TAR_E"_s})
        .ordem(u"ALOC"_s, {u"S_LINHA"_s});
}

}  // namespace secoes
