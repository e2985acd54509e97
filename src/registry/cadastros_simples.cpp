#include "registry/cadastros_simples.h"
#include "common/db/schema.h"

using namespace Qt::StringLiterals;

namespace cadastros_simples {

const Tabela& feriados()
{
    static const Tabela t{u"RECFERIA"_s, u"F_DA"_s, u"F_FE"_s, 30, {}};
    return t;
}

const Tabela& localidades()
{
    // The third column belongs to the revenue module, which expects "I" in new rows.
    static const Tabela t{u"RECLOCAL"_s, u"L_CO"_s, u"L_DE"_s, 20, {{u"L_SIT"_s, u"I"_s}}};
    return t;
}

const Tabela& tipos()
{
    static const Tabela t{u"BILTIPOP"_s, u"T_COD"_s, u"T_DES"_s, 30, {}};
    return t;
}

// Short tables: their orders need no index of their own.
db::Listagem consulta(const Tabela& tabela, const QString& titulo_codigo, const QString& titulo_descricao)
{
    const db::TableDef* definicao = db::tabela(tabela.nome);
    const db::ColumnDef* chave = definicao ? definicao->column(tabela.chave) : nullptr;
    const bool data = chave && chave->type == db::ColumnType::Date;
    return db::Listagem()
        .coluna(tabela.chave, data ? db::Listagem::Tipo::Data : db::Listagem::Tipo::Texto)
        .coluna(tabela.descricao)
        .de(tabela.nome)
        .chave({tabela.chave})
        .ordem(titulo_codigo, {tabela.chave})
        .ordem(titulo_descricao, {tabela.descricao});
}

}  // namespace cadastros_simples
