#include "registry/cadastros_simples.h"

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

QString listagem(const Tabela& tabela) { return u"SELECT * FROM %1"_s.arg(tabela.nome); }

}  // namespace cadastros_simples
