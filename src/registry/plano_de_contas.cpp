/*
 * Checks a typed account against the chart and lists the chart for look-ups, both under the fixed
 * company "001" whatever company the user works in.
 */
#include "registry/plano_de_contas.h"
#include "common/db/query.h"

using namespace Qt::StringLiterals;

namespace plano_de_contas {

QString recusa(const QString& conta, bool despesa)
{
    db::Query q(u"SELECT C_SN FROM CPGCONTA WHERE C_EM=? AND C_CO=?"_s);
    q.add(empresa).add(conta).exec();
    if (!q.next()) return u"Atenção !  Conta não encontrada"_s;
    if (!despesa) return {};
    // The grouping test precedes the bank one, so "5100" gets this message whatever its C_SN
    // holds.
    if (conta.endsWith(u"00"_s)) return u"Atenção !  Conta não permite lançamentos"_s;
    if (q.text(u"C_SN"_s).trimmed() != u"0"_s) return u"Atenção !  Conta não atualiza Saldo Bancário"_s;
    return {};
}

// The description order is seekable by an index on company, description and code.
db::Listagem consulta(Contas contas)
{
    auto listagem = db::Listagem()
        .coluna(u"C_CO"_s).coluna(u"C_DE"_s)
        .de(u"CPGCONTA"_s)
        .onde(u"C_EM=?"_s, {empresa})
        .chave({u"C_CO"_s})
        .ordem(u"CÓDIGO"_s, {u"C_CO"_s})
        .ordem(u"DESCRIÇÃO"_s, {u"C_DE"_s});
    // Codes compare as text against "5000": "4999" is a receipt, "5000" itself an expense, and
    // Todas adds no condition.
    if (contas == Contas::Receitas) listagem.onde(u"C_CO<?"_s, {primeira_despesa});
    if (contas == Contas::Despesas) listagem.onde(u"C_CO>=?"_s, {primeira_despesa});
    return listagem;
}

}  // namespace plano_de_contas
