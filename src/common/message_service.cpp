#include "common/message_service.h"
#include <QApplication>
#include <QMessageBox>

namespace {
std::unique_ptr<MessageService>& current()
{
    static std::unique_ptr<MessageService> service = std::make_unique<DialogMessageService>();
    return service;
}

QMessageBox::Icon iconFor(MessageService::Kind kind)
{
    switch (kind) {
    case MessageService::Kind::Information: return QMessageBox::Information;
    case MessageService::Kind::Warning: return QMessageBox::Warning;
    case MessageService::Kind::Error: return QMessageBox::Critical;
    case MessageService::Kind::Plain: break;
    }
    return QMessageBox::NoIcon;
}
}

MessageService& MessageService::instance() { return *current(); }

std::unique_ptr<MessageService> MessageService::install(std::unique_ptr<MessageService> service)
{
    std::swap(current(), service);
    return service;
}

void mostra_informacao(const QString& text) { MessageService::instance().show(MessageService::Kind::Information, text); }
void mostra_aviso(const QString& text) { MessageService::instance().show(MessageService::Kind::Warning, text); }
void mostra_erro(const QString& text) { MessageService::instance().show(MessageService::Kind::Error, text); }
void mostra_mensagem(const QString& text) { MessageService::instance().show(MessageService::Kind::Plain, text); }

void DialogMessageService::show(Kind kind, const QString& text, const QString& title)
{
    QMessageBox box(iconFor(kind), title.isEmpty() ? QApplication::applicationName() : title, text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool DialogMessageService::ask(Kind kind, const QString& text, const QString& title)
{
    QMessageBox box(iconFor(kind), title.isEmpty() ? QApplication::applicationName() : title, text,
                    QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

void DialogMessageService::beep() { QApplication::beep(); }
