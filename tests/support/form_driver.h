#pragma once
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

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

}  // namespace driver
