/*
 * Builds the skeleton of a modal dialog and adds buttons to its bottom bar. The caller fills the
 * body that monta_moldura returns and passes the returned bar on to botao_da_barra.
 */
#include "common/forms/moldura_de_formulario.h"
#include "common/forms/controles_de_processo.h"
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

MolduraDeFormulario monta_moldura(QDialog* form, const QString& nome, const QString& titulo)
{
    form->setObjectName(nome);
    form->setWindowTitle(titulo);
    form->setModal(true);
    auto* layout = new QVBoxLayout(form);
    MolduraDeFormulario moldura;
    moldura.corpo = new QWidget(form);
    moldura.corpo->setObjectName(u"corpo"_s);
    // The stretch of 1 gives the body the spare height, so the bar stays at the bottom when the
    // dialog grows.
    layout->addWidget(moldura.corpo, 1);
    moldura.barra = new QHBoxLayout;
    layout->addLayout(moldura.barra);
    return moldura;
}

QPushButton* botao_da_barra(QDialog* form, QHBoxLayout* barra, const QString& nome, const QString& texto,
                            bool parada_de_tab)
{
    QPushButton* b = botao_de_processo(nome, texto, form);
    if (!parada_de_tab) b->setFocusPolicy(Qt::ClickFocus);
    barra->addWidget(b);
    return b;
}
