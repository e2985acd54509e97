#pragma once
#include <QString>
#include <QStringList>
#include <memory>

// Every message box and confirmation of the application goes through this service, so that
// tests can install a scripted one that records each text and answers without blocking.
class MessageService {
public:
    enum class Kind { Information, Warning, Error, Plain };
    virtual ~MessageService() = default;

    // A box with an OK button.
    virtual void show(Kind kind, const QString& text, const QString& title = {}) = 0;
    // A box with OK and Cancel; true only on OK.
    virtual bool ask(Kind kind, const QString& text, const QString& title = {}) = 0;
    // The information beep that typed fields sound on bad input.
    virtual void beep() = 0;

    static MessageService& instance();
    // Replaces the service (tests); the previous one is returned so it can be put back.
    static std::unique_ptr<MessageService> install(std::unique_ptr<MessageService> service);
};

// Shortcuts used by the forms.
void mostra_informacao(const QString& text);
void mostra_aviso(const QString& text);
void mostra_erro(const QString& text);
void mostra_mensagem(const QString& text);

// The service of a program without windows (tools, the start before the widgets exist): texts go
// to the standard error output and every question is answered Cancel.
class ConsoleMessageService : public MessageService {
public:
    void show(Kind kind, const QString& text, const QString& title) override;
    bool ask(Kind kind, const QString& text, const QString& title) override;
    void beep() override {}
};
