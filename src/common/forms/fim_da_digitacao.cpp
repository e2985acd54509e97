#include "common/forms/fim_da_digitacao.h"
#include "common/fields/campo.h"
#include <QApplication>
#include <QWidget>

bool termina_digitacao(QWidget* botao)
{
    QWidget* atual = QApplication::focusWidget();
    if (!atual || atual == botao || atual->window() != botao->window()) return true;
    // The reason of a click: the exit makes none of the moves it makes when the field is left
    // forward, so the focus stays on the button unless the field refuses its value.
    botao->setFocus(Qt::MouseFocusReason);
    return !TCampo::retomandoFoco() && QApplication::focusWidget() == botao;
}
