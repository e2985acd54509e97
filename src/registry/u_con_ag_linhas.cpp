/*
 * Describes line groups as data for the generic group classes, and builds their look-up from that
 * description.
 */
#include "registry/u_con_ag_linhas.h"

using namespace Qt::StringLiterals;

// Built on the first call and kept until the program ends, so callers may hold the reference. An
// empty vigencia means no validity column.
const Agrupador& agrupador_de_linhas()
{
    static const Agrupador a{
        .cadastro = u"cad_ag_linhas"_s,
        .consulta = u"con_ag_linhas"_s,
        .coisas = u"Linhas"_s,
        .tabela = u"BILAGRUL"_s,
        .coluna_grupo = u"AGL_COD"_s,
        .coluna_membro = u"AGL_LIN"_s,
        .titulo_membro = u"LINHA"_s,
        .campo_taloes = u"agl"_s,
        .tabela_membros = u"RECLINHA"_s,
        .coluna_codigo = u"L_COD"_s,
        .coluna_descricao = u"L_DES"_s,
        .titulo_codigo = u"CÓD"_s,
        .vigencia = {},
    };
    return a;
}

Tcon_ag_linhas::Tcon_ag_linhas(QWidget* parent) : TConsultaAgrupador(agrupador_de_linhas(), parent) {}
