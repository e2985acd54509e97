/*
 * Sets up the locality form and its look-up, both fed by the same description from
 * cadastros_simples::localidades(). Under "A" the look-up is tied to the Ecodi field of
 * cad_localidades, the field valor_chave() reads.
 */
#include "registry/u_cad_localidades.h"
#include "common/fields/ttextedit.h"

using namespace Qt::StringLiterals;

namespace {
// Built without a parent because it is an argument of the base constructor, before the form
// exists.
TTextEdit* codigo(int largura)
{
    auto* c = new TTextEdit;
    c->setMaxLength(largura);
    return c;
}
}

Tcad_localidades::Tcad_localidades(QWidget* parent)
    : TCadastroSimples(u"cad_localidades"_s, u"Cadastro de Localidades"_s,
                       cadastros_simples::localidades(), u"con_localidades"_s, u"Consulta Localidades"_s, codigo(3),
                       parent)
{
    // The code is reached on opening and by Enter/Up, not by Tab.
    Ecodi->setFocusPolicy(Qt::ClickFocus);
}

// The key is text, not a number, so a code such as 007 keeps its zeros.
QVariant Tcad_localidades::valor_chave() const { return Ecodi->text(); }

Tcon_localidades::Tcon_localidades(QWidget* parent)
    : TConsultaSimples(u"con_localidades"_s, u"Consulta Cadastro de Localidades"_s, cadastros_simples::localidades(),
                       {{u"L_CO"_s, u"CÓDIGO"_s, 80},
                        {u"L_DE"_s, u"DESCRIÇÃO"_s, 240}},
                       {{u"A"_s, u"cad_localidades"_s, u"Ecodi"_s, {}}}, parent)
{
}
