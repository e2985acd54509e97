#include "registry/agentes.h"
#include "common/db/query.h"
#include "common/generic.h"

using namespace Qt::StringLiterals;

namespace agentes {

namespace {
QString sem_brancos_finais(QString texto)
{
    while (texto.endsWith(u' ')) texto.chop(1);
    return texto;
}
}  // namespace

Verificacao verifica_conta(const QString& conta, bool despesa)
{
    db::Query q(u"SELECT C_CO, C_SN FROM CPGCONTA WHERE C_EM=? AND C_CO=?"_s);
    q.add(empresa_do_plano).add(conta).exec();
    if (!q.next()) return {.recusa = u"Atenção !  Conta não encontrada"_s};
    if (!despesa) return {};
    if (conta.endsWith(u"00"_s)) return {.recusa = u"Atenção !  Conta não permite lançamentos"_s};
    if (q.value(u"C_SN"_s).toString().trimmed() != u"0"_s)
        return {.recusa = u"Atenção !  Conta não atualiza Saldo Bancário"_s};
    return {};
}

Verificacao verifica_banco(const QString& banco, const QString& empresa)
{
    db::Query q(u"SELECT B_DE, B_CTB2 FROM CPGBANCO WHERE B_EM=? AND B_CO=?"_s);
    q.add(empresa_do_plano).add(banco).exec();
    if (!q.next()) return {.recusa = u"Atenção !  Banco não encontrado"_s};
    const QString exclusiva = q.value(u"B_CTB2"_s).toString().trimmed();
    if (!exclusiva.isEmpty() && exclusiva != empresa) return {.recusa = u"Banco exclusivo para a Empresa "_s + exclusiva};
    return {.descricao = sem_brancos_finais(q.value(u"B_DE"_s).toString())};
}

std::optional<QString> funcionario(const QString& codigo)
{
    db::Query q(u"SELECT F_NOM FROM FREFUNCI WHERE F_COD=?"_s);
    q.add(codigo).exec();
    if (!q.next()) return std::nullopt;
    return sem_brancos_finais(q.value(u"F_NOM"_s).toString());
}

bool usuario_existe(const QString& codigo)
{
    return db::valor_unico(u"SELECT COUNT(*) FROM USUARIOS WHERE U_COD=?"_s,
                           {completa_brancos(codigo.trimmed(), largura_usuario)})
               .toInt() > 0;
}

QString listagem_consulta() { return u"SELECT A_COD, A_DES FROM BILAGENT WHERE A_TIP=?"_s; }

}  // namespace agentes
