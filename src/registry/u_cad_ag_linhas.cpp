#include "registry/u_cad_ag_linhas.h"
#include "registry/u_con_ag_linhas.h"

using namespace Qt::StringLiterals;

// Groups carry no company: the candidates are the lines of every company.
Tcad_ag_linhas::Tcad_ag_linhas(QWidget* parent)
    : TFormMembros(u"cad_ag_linhas"_s, u"Cadastro de Agrupadores de Linhas"_s, definicao_agrupador(agrupador_de_linhas()),
                   parent)
{
}
