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
    if (conta.endsWith(u"00"_s)) return u"Atenção !  Conta não permite lançamentos"_s;
    if (q.text(u"C_SN"_s).trimmed() != u"0"_s) return u"Atenção !  Conta não atualiza Saldo Bancário"_s;
    return {};
}

}  // namespace plano_de_contas
