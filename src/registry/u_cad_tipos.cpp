/*
 * Sets up the payment type form and its look-up from one description, cadastros_simples::tipos(),
 * so both work on the same data.
 */
#include "registry/u_cad_tipos.h"
#include "common/fields/ttextedit.h"

using namespace Qt::StringLiterals;

namespace {
// Has no parent yet, being created while the base constructor's arguments are evaluated.
TTextEdit* codigo()
{
    auto* c = new TTextEdit;
    c->setMaxLength(2);
    return c;
}
}

Tcad_tipos::Tcad_tipos(QWidget* parent)
    : TCadastroSimples(u"cad_tipos"_s, u"Cadastro de Tipos de Pagamento"_s,
                       cadastros_simples::tipos(), u"con_tipos"_s, u"Consulta Tipos de Pagamento"_s, codigo(), parent)
{
}

// Text key: 01 and 1 are different codes.
QVariant Tcad_tipos::valor_chave() const { return Ecodi->text(); }

TT_con_tipos::TT_con_tipos(QWidget* parent)
    : TConsultaSimples(u"con_tipos"_s, u"Consulta de Tipos de Pagamento"_s, cadastros_simples::tipos(),
                       {{u"T_COD"_s, u"CÓDIGO"_s, 80},
                        {u"T_DES"_s, u"DESCRIÇÃO"_s, 260}},
                       {{u"A"_s, u"cad_tipos"_s, u"Ecodi"_s, u"Edesc"_s}}, parent)
{
}
