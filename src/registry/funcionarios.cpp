#include "registry/funcionarios.h"
#include "common/db/query.h"

using namespace Qt::StringLiterals;

namespace funcionarios {

namespace {
std::optional<QString> texto(const QString& sql, const QVariantList& parametros)
{
    db::Query q(sql);
    for (const QVariant& p : parametros) q.add(p);
    q.exec();
    if (!q.next()) return std::nullopt;
    return q.value(0).toString().trimmed();
}
}  // namespace

std::optional<QString> nome(const QString& codigo)
{
    return texto(u"SELECT F_NOM FROM FREFUNCI WHERE F_COD=?"_s, {codigo});
}

std::optional<QString> empresa_do_funcionario(const QString& codigo)
{
    return texto(u"SELECT F_EMP FROM FREFUNCI WHERE F_COD=?"_s, {codigo});
}

std::optional<QString> condicao(const QString& codigo)
{
    return texto(u"SELECT C_DE FROM FOLCONDI WHERE C_CO=?"_s, {codigo});
}

std::optional<QString> funcao(const QString& empresa, const QString& codigo)
{
    return texto(u"SELECT F_DE FROM FOLFUNCA WHERE F_EM=? AND F_CO=?"_s, {empresa, codigo});
}

vinculo::Valores extras_inclusao(const QString& empresa)
{
    // The payroll module expects '01' and 'NNNNNNN' in its columns of a new employee.
    return {{u"F_EMP"_s, empresa}, {u"F_R11"_s, u"01"_s}, {u"F_R14"_s, u"NNNNNNN"_s}};
}

// The name and nickname orders are seekable by an index on the column and the code.
db::Listagem consulta(std::optional<int> grupo)
{
    // The function is joined on the employee's own company: one registered under another company
    // than the first must not hide the employee.
    auto listagem = db::Listagem()
        .coluna(u"F_COD"_s).coluna(u"F_NOM"_s).coluna(u"F_APE"_s).coluna(u"F_DE"_s)
        .de(u"FREFUNCI JOIN FOLFUNCA ON F_EM=F_EMP AND F_CO=F_FUN"_s)
        .chave({u"F_COD"_s})
        .ordem(u"CÓDIGO"_s, {u"F_COD"_s})
        .ordem(u"NOME"_s, {u"F_NOM"_s})
        .ordem(u"APELIDO"_s, {u"F_APE"_s})
        .ordem(u"FUNÇÃO"_s, {u"F_COD"_s});
    if (grupo) listagem.onde(u"F_GR=?"_s, {*grupo});
    return listagem;
}

// Every order is seekable by an index on company, condition and the sort column.
db::Listagem consulta_veiculos(const QString& empresa, const QString& condicao)
{
    using Tipo = db::Listagem::Tipo;
    return db::Listagem()
        .coluna(u"C_COD"_s).coluna(u"C_PLA"_s).coluna(u"C_CNU"_s)
        .coluna(u"C_CFA"_s, Tipo::Numero).coluna(u"C_CMO"_s, Tipo::Numero)
        .de(u"MANCARRO"_s)
        .onde(u"C_EMP=? AND C_CON=?"_s, {empresa, condicao})
        .chave({u"C_COD"_s})
        .ordem(u"Nº ORDEM"_s, {u"C_COD"_s})
        .ordem(u"PLACA"_s, {u"C_PLA"_s})
        .ordem(u"CHASSI"_s, {u"C_CNU"_s})
        .ordem(u"ANO FABR"_s, {u"C_CFA"_s})
        .ordem(u"ANO MODEL"_s, {u"C_CMO"_s});
}

}  // namespace funcionarios
