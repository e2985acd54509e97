#include "common/forms/controles_de_processo.h"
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
