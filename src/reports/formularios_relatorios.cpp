/*
 * Registers rel_resumo with the form factory; its creator ignores the argument and makes dono the
 * parent.
 */
#include "reports/formularios_relatorios.h"
#include "common/forms/formularios.h"
#include "reports/u_rel_resumo.h"
#include <QDialog>

using namespace Qt::StringLiterals;

void registra_formularios_relatorios()
{
    registra_formulario(u"rel_resumo"_s, [](QWidget* dono, const QVariant&) -> QDialog* { return new Trel_resumo(dono); });
}
