/*
 * Builds the small widgets of processing forms, each parented to the widget given, which then
 * deletes it.
 */
#include "common/forms/controles_de_processo.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

QPushButton* botao_de_processo(const QString& nome, const QString& texto, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

QProgressBar* barra_de_progresso(const QString& nome, QWidget* pai)
{
    auto* barra = new QProgressBar(pai);
    barra->setObjectName(nome);
    // A range of 0 to 0 would make Qt show a moving busy indicator instead of an empty bar.
    barra->setRange(0, 1);
    barra->setValue(0);
    return barra;
}

QLabel* painel(const QString& nome, QWidget* pai, int largura_minima)
{
    auto* p = new QLabel(pai);
    p->setObjectName(nome);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->setMinimumWidth(largura_minima);
    return p;
}

QGroupBox* grupo_de_um_campo(const QString& titulo, const QString& rotulo, QWidget* campo, QWidget* painel,
                             QWidget* pai)
{
    auto* grupo = new QGroupBox(titulo, pai);
    auto* linha = new QHBoxLayout(grupo);
    linha->addWidget(new QLabel(rotulo, grupo));
    // Adding a widget to the group's layout makes the group its parent, so the field and panel are
    // destroyed with the group whatever parent they had before.
    linha->addWidget(campo);
    if (painel) linha->addWidget(painel);
    // The stretch takes the spare width and keeps the controls together at the start of the row.
    linha->addStretch();
    return grupo;
}
