/*
 * Ties each form name to a function that creates the form, so that other code can open it by its
 * string alone. The forms take just their owner widget, apart from con_agentes, whose creator also
 * passes on the opening argument. registra_formularios_cadastro has to run before a name listed in
 * it is opened.
 */
#include "registry/formularios_cadastro.h"
#include "common/forms/formularios.h"
#include "registry/u_cad_ag_linhas.h"
#include "registry/u_cad_agentes.h"
#include "registry/u_cad_ag_secoes.h"
#include "registry/u_cad_feriados.h"
#include "registry/u_cad_funcionarios.h"
#include "registry/u_cad_linhas.h"
#include "registry/u_cad_localidades.h"
#include "registry/u_cad_tipos.h"
#include "registry/u_cad_secoes.h"
#include "registry/u_ass_linha_secao.h"
#include "registry/u_con_ag_linhas.h"
#include "registry/u_con_ag_secoes.h"
#include "registry/u_con_agentes.h"
#include "registry/u_con_carro.h"
#include "registry/u_con_funcionarios.h"
#include "registry/u_con_linhas.h"
#include <QDialog>

using namespace Qt::StringLiterals;

namespace {
// Form must derive from QDialog and be constructible from a QWidget*. The opening argument is
// dropped here; a form that needs it is registered by hand, as con_agentes is.
template <typename Form>
void registra(const QString& nome)
{
    registra_formulario(nome, [](QWidget* dono, const QVariant&) -> QDialog* { return new Form(dono); });
}
}

void registra_formularios_cadastro()
{
    // These strings are also held as data elsewhere: TFormMembros opens def_.consulta by name, so
    // a rename must be made there too.
    registra<Tcad_linhas>(u"cad_linhas"_s);
    registra<Tcon_linhas>(u"con_linhas"_s);
    registra<Tcad_feriados>(u"cad_feriados"_s);
    registra<Tcon_feriados>(u"con_feriados"_s);
    registra<Tcad_localidades>(u"cad_localidades"_s);
    registra<Tcon_localidades>(u"con_localidades"_s);
    registra<Tcad_tipos>(u"cad_tipos"_s);
    registra<TT_con_tipos>(u"con_tipos"_s);
    registra<Tcad_secoes>(u"cad_secoes"_s);
    registra<Tcon_secoes>(u"con_secoes"_s);
    registra<Tass_linha_secao>(u"ass_linha_secao"_s);
    registra<Tcon_ass_linha_secao>(u"con_ass_linha_secao"_s);
    registra<Tcad_ag_linhas>(u"cad_ag_linhas"_s);
    registra<Tcon_ag_linhas>(u"con_ag_linhas"_s);
    registra<Tcad_ag_secoes>(u"cad_ag_secoes"_s);
    registra<Tcon_ag_secoes>(u"con_ag_secoes"_s);
    registra<Tcad_agentes>(u"cad_agentes"_s);
    // "B" or "A" fixes the type listed and hides the type box.
    registra_formulario(u"con_agentes"_s, [](QWidget* dono, const QVariant& tipo) -> QDialog* {
        // An unset argument arrives as an empty text.
        return new Tcon_agentes(dono, tipo.toString());
    });
    registra<Tcad_funcionarios>(u"cad_funcionarios"_s);
    registra<Tcon_funcionarios>(u"con_funcionarios"_s);
    registra<Tcon_carro>(u"con_carro"_s);
}
