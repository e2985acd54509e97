#pragma once
#include <QString>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// The pieces every processing form (copies, transfers, imports) is built from.

// A button named for tests and screenshots; Enter on another control never presses it by default.
QPushButton* botao_de_processo(const QString& nome, const QString& texto, QWidget* pai);

// An empty progress bar (0 of 1) named `nome`.
QProgressBar* barra_de_progresso(const QString& nome, QWidget* pai);

// A sunken display panel (descriptions beside codes, status panels) named `nome`.
QLabel* painel(const QString& nome, QWidget* pai, int largura_minima = 0);

// A titled group with one labelled field and, beside it, its display panel when there is one.
QGroupBox* grupo_de_um_campo(const QString& titulo, const QString& rotulo, QWidget* campo, QWidget* painel,
                             QWidget* pai);
