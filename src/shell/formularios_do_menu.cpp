/*
 * Fills the table of forms that can be created by name: each area of the program adds its own,
 * then the three forms of the shell are added here. The names must equal the form names in the
 * menu's table, since forms are looked up by that text.
 */
#include "common/forms/formularios.h"
#include "boarding/formularios_embarque.h"
#include "cash/formularios_caixa.h"
#include "registry/formularios_cadastro.h"
#include "reports/formularios_relatorios.h"
#include "stock/formularios_estoque.h"
#include "trips/formularios_viagens.h"
#include "shell/inicio.h"
#include "shell/u_AboutBox.h"
#include "shell/u_check_tables.h"
#include "shell/u_troca_senha.h"
#include <QDialog>

using namespace Qt::StringLiterals;

// Every form the menu can open, by name.
void registra_formularios()
{
    registra_formularios_cadastro();
    registra_formularios_estoque();
    registra_formularios_viagens();
    registra_formularios_caixa();
    registra_formularios_embarque();
    registra_formularios_relatorios();
    // These three forms have no modes, so the argument is ignored; each call makes a new dialog
    // with `dono` as its parent.
    registra_formulario(u"check_tables"_s,
                        [](QWidget* dono, const QVariant&) -> QDialog* { return new Tcheck_tables(dono); });
    registra_formulario(u"troca_senha"_s,
                        [](QWidget* dono, const QVariant&) -> QDialog* { return new TT_troca_senha(dono); });
    registra_formulario(u"AboutBox"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new TAboutBox(dono); });
}
