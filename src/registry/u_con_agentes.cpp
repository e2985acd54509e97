/*
 * Lists points of sale of one type and offers the chosen code to the form that asked. The checked
 * radio button alone decides the type, whether the user or the opener set it, and a switch lists
 * again through ordena().
 */
#include "registry/u_con_agentes.h"
#include "registry/agentes.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Tcon_agentes::Tcon_agentes(QWidget* parent, const QString& tipo_fixo)
    : TFormConsulta(u"con_agentes"_s, u"Consulta Cadastro de Bilheterias e Agências"_s, parent)
{
    tipo_ = new QGroupBox(u" Tipo "_s, this);
    tipo_->setObjectName(u"tipo"_s);
    auto* linha = new QHBoxLayout(tipo_);
    bilheterias_ = new QRadioButton(u"Bilheterias"_s, tipo_);
    bilheterias_->setObjectName(u"bilheterias"_s);
    agencias_ = new QRadioButton(u"Agências"_s, tipo_);
    agencias_->setObjectName(u"agencias"_s);
    linha->addWidget(bilheterias_);
    linha->addWidget(agencias_);
    linha->addStretch();
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, tipo_);
    // A stock form lists only the type it chose itself.
    const bool fixo = tipo_fixo == agentes::bilheteria || tipo_fixo == agentes::agencia;
    (tipo_fixo == agentes::agencia ? agencias_ : bilheterias_)->setChecked(true);
    // A fixed type hides the box, but its button still drives the listing. Any other argument, the
    // empty default included, shows the box with Bilheterias checked.
    tipo_->setVisible(!fixo);
    // Connected after the initial check, so presetting does not sort a grid without columns. The
    // buttons exclude each other, so watching one catches both directions. With no sorted column
    // yet, column 0 is used.
    connect(bilheterias_, &QRadioButton::toggled, this, [this] { ordena(coluna_ordenada() < 0 ? 0 : coluna_ordenada()); });

    define_colunas({{u"A_COD"_s, u"CÓDIGO"_s, 80}, {u"A_DES"_s, u"NOME"_s, 360}});
    define_campo_codigo(u"A_COD"_s);
    define_retornos({{u"A"_s, u"cad_agentes"_s, u"cod"_s},
                     {u"B"_s, u"con_situacoes"_s, u"c2"_s},
                     {u"C"_s, u"con_tempo"_s, u"c2"_s},
                     {u"D"_s, u"rel_situacoes"_s, u"c2"_s},
                     {u"E"_s, u"rel_tempo"_s, u"c2"_s},
                     {u"F"_s, u"rel_sequencia"_s, u"c2"_s}});
}

std::optional<db::Listagem> Tcon_agentes::listagem_descrita() const
{
    return agentes::consulta(bilheterias_->isChecked() ? agentes::bilheteria : agentes::agencia);
}
