#pragma once
#include "common/message_service.h"

// The interactive service: real QMessageBox dialogs parented to the active window.
class DialogMessageService : public MessageService {
public:
    void show(Kind kind, const QString& text, const QString& title) override;
    bool ask(Kind kind, const QString& text, const QString& title) override;
    void beep() override;
};
