#pragma once
#include <QString>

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
