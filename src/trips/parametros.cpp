/*
 * Converts the per-company settings in BILPARAM, looked up by P_EMP, between stored "S" flags and
 * the booleans and structs callers use. The block string is built from a list of marks, stored
 * whole and later tested one position at a time. The optional-returning readers give nothing when
 * no row matches.
 */
#include "trips/parametros.h"
#include "common/db/query.h"
#include "common/cofre.h"
#include "common/generic.h"
#include "common/registro_vinculado.h"
#include "common/session.h"

using namespace Qt::StringLiterals;

namespace parametros {

QString bloqueios(const QList<bool>& marcados)
{
    // Starting from all "N" leaves accounts without a mark unblocked; marks beyond
    // contas_bloqueaveis are ignored.
    QString texto(tamanho_bloqueios, u'N');
    for (int i = 0; i < contas_bloqueaveis && i < marcados.size(); ++i)
        if (marcados[i]) texto[i] = u'S';
    return texto;
}

// `posicao` counts from 1, so position 1 tests what marcados[0] set; past the end of the text the
// answer is false.
bool bloqueado(const QString& p_bloq, int posicao) { return p_bloq.mid(posicao - 1, 1) == u"S"; }

QString le_bloqueios(const QString& empresa)
{
    // Firebird pads a CHAR column of a UTF-8 database beyond its width.
    return db::valor_unico(u"SELECT P_BLOQ FROM BILPARAM WHERE P_EMP=?"_s, {empresa}).toString().trimmed();
}

void grava_bloqueios(const QString& empresa, const QString& p_bloq)
{
    vinculo::altera(tabela, {{u"P_BLOQ"_s, p_bloq}}, {{u"P_EMP"_s, empresa}});
}

std::optional<OpcoesImportacao> opcoes_importacao(const QString& empresa)
{
    // The join also yields no row when P_SER_A matches no T_COD in BILTALAO, so nothing is
    // returned even though the company has parameters.
    db::Query q(u"SELECT P_OP1, P_OP2, P_OP3, P_SER_A FROM BILPARAM, BILTALAO WHERE P_EMP=? AND T_COD=P_SER_A"_s);
    q.add(empresa).exec();
    if (!q.next()) return std::nullopt;
    return OpcoesImportacao{q.text(u"P_OP1"_s) == u"S", q.text(u"P_OP2"_s) == u"S", q.text(u"P_OP3"_s) == u"S",
                            q.text(u"P_SER_A"_s)};
}

std::optional<CamposDoMapa> campos_do_mapa(const QString& empresa)
{
    // Columns are read by index into an aggregate, so this order must match the member order of
    // CamposDoMapa.
    db::Query q(u"SELECT P_D01, P_D02, P_D03, P_D04, P_D05, P_D06, P_D07 FROM BILPARAM WHERE P_EMP=?"_s);
    q.add(empresa).exec();
    if (!q.next()) return std::nullopt;
    const auto sim = [&q](int coluna) { return q.text(coluna) == u"S"; };
    return CamposDoMapa{sim(0), sim(1), sim(2), sim(3), sim(4), sim(5), sim(6)};
}

Cofre cofre()
{
    const Session& s = Session::current();
    // A key held by the session wins; the ini path is consulted only without one.
    if (!s.chave_cofre.isEmpty()) return Cofre(s.chave_cofre);
    return Cofre(Cofre::caminho_da_chave({}, caminho_ini()));
}

}  // namespace parametros
