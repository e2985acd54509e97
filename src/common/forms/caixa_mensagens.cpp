/*
 * Puts the program's messages and questions on screen as modal boxes. Both kinds take their icon
 * and caption from the same helpers and hold the caller until the user closes the box.
 */
#include "common/forms/caixa_mensagens.h"
#include <QApplication>
#include <QMessageBox>

namespace {
QMessageBox::Icon iconFor(MessageService::Kind kind)
{
    // Without a default case, compilers that check enum switches can report a Kind added later
    // with no icon.
    switch (kind) {
    case MessageService::Kind::Information: return QMessageBox::Information;
    case MessageService::Kind::Warning: return QMessageBox::Warning;
    case MessageService::Kind::Error: return QMessageBox::Critical;
    case MessageService::Kind::Plain: break;
    }
    return QMessageBox::NoIcon;
}

QString caption(const QString& title) { return title.isEmpty() ? QApplication::applicationName() : title; }
}

void DialogMessageService::show(Kind kind, const QString& text, const QString& title)
{
    QMessageBox box(iconFor(kind), caption(title), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool DialogMessageService::ask(Kind kind, const QString& text, const QString& title)
{
    QMessageBox box(iconFor(kind), caption(title), text, QMessageBox::Ok | QMessageBox::Cancel,
                    QApplication::activeWindow());
    // Esc and closing the window count as Cancel, so only Ok answers true.
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

void DialogMessageService::beep() { QApplication::beep(); }
