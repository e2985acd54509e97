#include "stock/formularios_estoque.h"
#include "common/forms/formularios.h"
#include "stock/u_cad_taloes.h"
#include "stock/u_con_taloes.h"
#include <QDialog>

using namespace Qt::StringLiterals;

void registra_formularios_estoque()
{
    registra_formulario(u"cad_taloes"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Tcad_taloes(dono); });
    registra_formulario(u"con_taloes"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Tcon_taloes(dono); });
}
