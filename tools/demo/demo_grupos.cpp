#include "demo/demo_grupos.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include <initializer_list>

namespace demo {

namespace {
void grupo(const char* tabela, const char* codigo, std::initializer_list<const char*> membros)
{
    const QString insert = db::positionalInsert(QString::fromLatin1(tabela));
    for (const char* membro : membros) db::executa(insert, {QString::fromLatin1(codigo), QString::fromLatin1(membro)});
}
}

void preenche_grupos()
{
    // South (Ouro Preto, Itabirito, Conselheiro Lafaiete), metropolitan area, north (Sete Lagoas),
    // and every intercity line (all but the municipal circular "012").
    grupo("BILAGRUL", "01", {"001", "002", "003", "009", "011"});
    grupo("BILAGRUL", "02", {"005", "006", "007", "008", "012"});
    grupo("BILAGRUL", "03", {"004", "010"});
    grupo("BILAGRUL", "04", {"001", "002", "003", "004", "005", "006", "007", "008", "009", "010", "011"});

    // The sections of the same regions, and the free-fare sections apart.
    grupo("BILAGRUS", "01", {"01", "02", "03", "04", "05", "06", "07", "08", "09", "19", "20", "21", "26"});
    grupo("BILAGRUS", "02", {"13", "14", "15", "16", "17", "18", "27"});
    grupo("BILAGRUS", "03", {"10", "11", "12", "22", "23", "24", "25"});
    grupo("BILAGRUS", "04", {"28", "29", "30"});
}

}  // namespace demo
