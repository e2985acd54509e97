#include "registry/formularios_cadastro.h"
#include "common/forms/formularios.h"
#include "registry/u_cad_feriados.h"
#include "registry/u_cad_localidades.h"
#include "registry/u_cad_tipos.h"
#include <QDialog>

using namespace Qt::StringLiterals;

namespace {
template <typename Form>
void registra(const QString& nome)
{
    registra_formulario(nome, [](QWidget* dono, const QVariant&) -> QDialog* { return new Form(dono); });
}
}

void registra_formularios_cadastro()
{
    registra<Tcad_feriados>(u"cad_feriados"_s);
    registra<Tcon_feriados>(u"con_feriados"_s);
    registra<Tcad_localidades>(u"cad_localidades"_s);
    registra<Tcon_localidades>(u"con_localidades"_s);
    registra<Tcad_tipos>(u"cad_tipos"_s);
    registra<TT_con_tipos>(u"con_tipos"_s);
}
