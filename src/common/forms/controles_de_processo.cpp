#include "common/forms/controles_de_processo.h"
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
