#include "demo/demo_grupos.h"
#include "common/db/insercao.h"
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace demo {

namespace {
void grupo(const QString& tabela, const QString& coluna_grupo, const QString& coluna_membro, const char* codigo,
           std::initializer_list<const char*> membros)
{
    db::Insercao membro(tabela);
    for (const char* m : membros)
        membro.set(coluna_grupo, QString::fromLatin1(codigo)).set(coluna_membro, QString::fromLatin1(m)).insere();
}

void grupo_de_linhas(const char* codigo, std::initializer_list<const char*> linhas)
{
    grupo(u"BILAGRUL"_s, u"AGL_COD"_s, u"AGL_LIN"_s, codigo, linhas);
}

void grupo_de_secoes(const char* codigo, std::initializer_list<const char*> secoes)
{
    grupo(u"BILAGRUS"_s, u"AGS_COD"_s, u"AGS_SEC"_s, codigo, secoes);
}
}

void preenche_grupos()
{
    // South (Ouro Preto, Itabirito, Conselheiro Lafaiete), metropolitan area, north (Sete Lagoas),
    // every intercity line (all but the municipal circular "012"), and the second company's lines.
    grupo_de_linhas("01", {"001", "002", "003", "009", "011", "015"});
    grupo_de_linhas("02", {"005", "006", "007", "008", "012", "014"});
    grupo_de_linhas("03", {"004", "010", "013"});
    grupo_de_linhas("04", {"001", "002", "003", "004", "005", "006", "007", "008", "009", "010", "011", "013", "014", "015"});
    grupo_de_linhas("05", {"013", "014", "015"});

    // The sections of the same regions, the free-fare sections apart, and the second company's.
    grupo_de_secoes("01", {"01", "02", "03", "04", "05", "06", "07", "08", "09", "19", "20", "21", "26", "35", "36"});
    grupo_de_secoes("02", {"13", "14", "15", "16", "17", "18", "27", "33", "34"});
    grupo_de_secoes("03", {"10", "11", "12", "22", "23", "24", "25", "31", "32"});
    grupo_de_secoes("04", {"28", "29", "30"});
    grupo_de_secoes("05", {"31", "32", "33", "34", "35", "36"});
}

}  // namespace demo
