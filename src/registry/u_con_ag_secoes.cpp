/*
 * Describes section groups as data for the generic group classes, and builds their look-up from
 * that description.
 */
#include "registry/u_con_ag_secoes.h"

using namespace Qt::StringLiterals;

// One shared instance, so the reference stays valid. S_DAT is named because BILSECAO repeats a
// section code for each validity.
const Agrupador& agrupador_de_secoes()
{
    static const Agrupador a{
        .cadastro = u"cad_ag_secoes"_s,
        .consulta = u"con_ag_secoes"_s,
        .coisas = u"Seções"_s,
        .tabela = u"BILAGRUS"_s,
        .coluna_grupo = u"AGS_COD"_s,
        .coluna_membro = u"AGS_SEC"_s,
        .titulo_membro = u"SEÇÃO"_s,
        .campo_taloes = u"ags"_s,
        .tabela_membros = u"BILSECAO"_s,
        .coluna_codigo = u"S_COD"_s,
        .coluna_descricao = u"S_DES"_s,
        .titulo_codigo = u"CÓDIGO"_s,
        .vigencia = u"S_DAT"_s,
    };
    return a;
}

Tcon_ag_secoes::Tcon_ag_secoes(QWidget* parent) : TConsultaAgrupador(agrupador_de_secoes(), parent) {}
