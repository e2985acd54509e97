#pragma once
#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

// The frame the registry and entry forms share: a named modal dialog with its body on top and a
// bar of action buttons below.
struct MolduraDeFormulario {
    QWidget* corpo = nullptr;
    QHBoxLayout* barra = nullptr;
};
MolduraDeFormulario monta_moldura(QDialog* form, const QString& nome, const QString& titulo);

// A button of the bar, named for tests and screenshots; never pressed by Enter on another control.
// Without a tab stop (Limpar, Sair) it is reached only by a click or its shortcut.
QPushButton* botao_da_barra(QDialog* form, QHBoxLayout* barra, const QString& nome, const QString& texto,
                            bool parada_de_tab);
