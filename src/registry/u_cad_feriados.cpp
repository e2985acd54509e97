/*
 * Supplies a date field as the key of the generic holiday form and describes the columns of its
 * look-up, whose choice goes back into Ecodi and Edesc.
 */
#include "registry/u_cad_feriados.h"
#include "common/fields/tdataedit.h"

using namespace Qt::StringLiterals;

Tcad_feriados::Tcad_feriados(QWidget* parent)
    : TCadastroSimples(u"cad_feriados"_s, u"Cadastro de Feriados"_s,
                       cadastros_simples::feriados(), u"con_feriados"_s, u"Consulta Feriados"_s, new TDataEdit, parent)
{
    // An empty date means no key here, not today.
    Ecodi->setTag(1);
}

// The cast holds because the constructor passed a TDataEdit as the key control.
QVariant Tcad_feriados::valor_chave() const { return static_cast<TDataEdit*>(Ecodi)->data(); }

Tcon_feriados::Tcon_feriados(QWidget* parent)
    : TConsultaSimples(u"con_feriados"_s, u"Consulta de Feriados"_s, cadastros_simples::feriados(),
                       {{u"F_DA"_s, u"DATA"_s, 100},
                        {u"F_FE"_s, u"FERIADO"_s, 260}},
                       {{u"A"_s, u"cad_feriados"_s, u"Ecodi"_s, u"Edesc"_s}}, parent)
{
}
