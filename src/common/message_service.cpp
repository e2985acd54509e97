/*
 * Keeps the one message service of the process and routes the shortcut functions to it. Until
 * another is installed, the console version answers.
 */
#include "common/message_service.h"
#include <cstdio>

namespace {
std::unique_ptr<MessageService>& current()
{
    // Built on first use, so a message shown during static initialization already finds a service.
    static std::unique_ptr<MessageService> service = std::make_unique<ConsoleMessageService>();
    return service;
}

}

MessageService& MessageService::instance() { return *current(); }

std::unique_ptr<MessageService> MessageService::install(std::unique_ptr<MessageService> service)
{
    // After the swap the parameter holds the former service, which passes to the caller.
    // instance() dereferences the stored pointer, so the new service must not be null.
    std::swap(current(), service);
    return service;
}

void mostra_informacao(const QString& text) { MessageService::instance().show(MessageService::Kind::Information, text); }
void mostra_aviso(const QString& text) { MessageService::instance().show(MessageService::Kind::Warning, text); }
void mostra_erro(const QString& text) { MessageService::instance().show(MessageService::Kind::Error, text); }
void mostra_mensagem(const QString& text) { MessageService::instance().show(MessageService::Kind::Plain, text); }

void ConsoleMessageService::show(Kind, const QString& text, const QString& title)
{
    const QString line = title.isEmpty() ? text : title + QStringLiteral(": ") + text;
    std::fprintf(stderr, "%s\n", qPrintable(line));
}

bool ConsoleMessageService::ask(Kind kind, const QString& text, const QString& title)
{
    show(kind, text, title);
    return false;
}
