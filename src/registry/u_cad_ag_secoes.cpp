/*
 * Builds the section-group form from its grouping definition and, on activation, refreshes the
 * validity date that vigencia() hands out.
 */
#include "registry/u_cad_ag_secoes.h"
#include "registry/secoes.h"
#include "registry/u_con_ag_secoes.h"

using namespace Qt::StringLiterals;

Tcad_ag_secoes::Tcad_ag_secoes(QWidget* parent)
    : TFormMembros(u"cad_ag_secoes"_s, u"Cadastro de Agrupadores de Seções"_s, definicao_agrupador(agrupador_de_secoes()),
                   parent)
{
}

void Tcad_ag_secoes::ativado() { vigencia_ = secoes::ultima_vigencia(); }

