/*
 * Database reads that check a bank or user code and define the look-up listing of points of sale.
 * A failed bank check comes back as a message in Verificacao, not as an exception.
 */
#include "registry/agentes.h"
#include "common/db/query.h"
#include "common/generic.h"
#include "registry/plano_de_contas.h"

using namespace Qt::StringLiterals;

namespace agentes {

namespace {
QString sem_brancos_finais(QString texto)
{
    while (texto.endsWith(u' ')) texto.chop(1);
    return texto;
}
}  // namespace

Verificacao verifica_banco(const QString& banco, const QString& empresa)
{
    db::Query q(u"SELECT B_DE, B_CTB2 FROM CPGBANCO WHERE B_EM=? AND B_CO=?"_s);
    // The bank is searched under the chart's company; `empresa` only serves the exclusivity test
    // below.
    q.add(plano_de_contas::empresa).add(banco).exec();
    if (!q.next()) return {.recusa = u"Atenção !  Banco não encontrado"_s};
    const QString exclusiva = q.value(u"B_CTB2"_s).toString().trimmed();
    // A blank B_CTB2 leaves the bank open to every company; "002" there refuses `empresa` "001".
    if (!exclusiva.isEmpty() && exclusiva != empresa) return {.recusa = u"Banco exclusivo para a Empresa "_s + exclusiva};
    return {.descricao = sem_brancos_finais(q.value(u"B_DE"_s).toString())};
}

bool usuario_existe(const QString& codigo)
{
    // Trimming before padding gives a code typed with or without surrounding blanks the same key.
    return db::valor_unico(u"SELECT COUNT(*) FROM USUARIOS WHERE U_COD=?"_s,
                           {completa_brancos(codigo.trimmed(), largura_usuario)})
               .toInt() > 0;
}

// The name order is seekable by an index on type, name and code.
db::Listagem consulta(const QString& tipo)
{
    return db::Listagem()
        .coluna(u"A_COD"_s).coluna(u"A_DES"_s)
        .de(u"BILAGENT"_s)
        .onde(u"A_TIP=?"_s, {tipo})
        .chave({u"A_COD"_s})
        .ordem(u"CÓDIGO"_s, {u"A_COD"_s})
        .ordem(u"NOME"_s, {u"A_DES"_s});
}

}  // namespace agentes
