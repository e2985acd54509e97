#pragma once

class QWidget;

// A save by click, shortcut or Enter first finishes the field being typed, as a click on the
// button would: the focus moves to `botao`, so the field runs its exit and its checks before
// anything is written. False when the field refused its value and took the focus back.
bool termina_digitacao(QWidget* botao);
