#pragma once
#include "common/message_service.h"
#include <QList>
#include <QStringList>

// Records every message and confirmation instead of showing a dialog; answers questions from a
// queue (OK when the queue is empty). Installed for the lifetime of the object.
class ScriptedMessages : public MessageService {
public:
    struct Entry {
        Kind kind;
        QString text;
        bool question;
    };

    ScriptedMessages();
    ~ScriptedMessages() override;

    void show(Kind kind, const QString& text, const QString& title) override;
    bool ask(Kind kind, const QString& text, const QString& title) override;
    void beep() override { ++beeps; }

    // The next questions are answered with these values, in order.
    void answer(std::initializer_list<bool> answers) { answers_ += answers; }
    QStringList texts() const;
    QString last() const { return entries.isEmpty() ? QString() : entries.last().text; }
    void clear() { entries.clear(); beeps = 0; }

    QList<Entry> entries;
    int beeps = 0;

private:
    QList<bool> answers_;
    MessageService* self_ = nullptr;
    std::unique_ptr<MessageService> previous_;
};
