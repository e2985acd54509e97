/*
 * Stands in for the program's message service: the installed Forwarder passes each call to a
 * ScriptedMessages, which logs it and answers questions from a queue. Construction keeps the
 * service it replaces and destruction puts it back, so nested instances must end in reverse order.
 */
#include "support/scripted_messages.h"

namespace {
// The service owns itself through install(); the test keeps a plain pointer.
class Forwarder : public MessageService {
public:
    explicit Forwarder(ScriptedMessages* target) : target_(target) {}
    void show(Kind k, const QString& t, const QString& title) override { target_->show(k, t, title); }
    bool ask(Kind k, const QString& t, const QString& title) override { return target_->ask(k, t, title); }
    void beep() override { target_->beep(); }

private:
    ScriptedMessages* target_;
};
}

ScriptedMessages::ScriptedMessages() { previous_ = MessageService::install(std::make_unique<Forwarder>(this)); }

ScriptedMessages::~ScriptedMessages() { MessageService::install(std::move(previous_)); }

void ScriptedMessages::show(Kind kind, const QString& text, const QString&) { entries.append({kind, text, false}); }

bool ScriptedMessages::ask(Kind kind, const QString& text, const QString&)
{
    entries.append({kind, text, true});
    // After answer({false}), the first question gets false and the second true.
    return answers_.isEmpty() ? true : answers_.takeFirst();
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const Entry& e : entries) out << e.text;
    return out;
}
