#pragma once
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

class QTableView;

// Helpers to drive real forms the way a user does.
namespace driver {

// Gives the field the focus, types the text (accented characters one by one) and presses Enter.
void digita(QWidget* campo, const QString& texto, bool enter = true);
// Replaces the whole text of a field by typing.
void redigita(QWidget* campo, const QString& texto, bool enter = true);
// Shows a form and makes it the active window.
void mostra(QWidget* form);
// Runs `acao` on the modal dialog named `nome` once it is open (opened by the next call).
void quando_abrir(const QString& nome, std::function<void(QDialog*)> acao);

// The child `nome` of a form; a missing one ends the test program.
template <typename T = QWidget>
T* campo(QWidget* form, const QString& nome)
{
    T* w = form->findChild<T*>(nome);
    if (!w) qFatal("campo %s não encontrado", qPrintable(nome));
    return w;
}

// The texts a grid shows in column `k`, top to bottom.
QStringList coluna(QTableView* grade, int k = 0);
// A user's double-click on a row of a grid (on an empty grid it hits no row), or on the first row
// whose first column shows `codigo`.
void duplo_clique(QTableView* grade, int linha);
void duplo_clique(QTableView* grade, const QString& codigo);

}  // namespace driver
