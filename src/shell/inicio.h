#pragma once
#include <QString>
#include <memory>

class QApplication;
class TMenuPrinc;

// The result of starting up: the main form, or the message and exit status of a fatal case.
struct Inicio {
    std::unique_ptr<TMenuPrinc> menu;
    int status = 0;         // non-zero when the program cannot start
    QString mensagem;       // shown to the user and printed on standard error
};

// Reads the configuration, sets the formats, opens the connection and creates the main form.
// Fatal cases are shown through the message service and printed on standard error.
Inicio inicia_aplicacao();
// Start-up with the splash, then the event loop. Returns the process exit status.
int executa_aplicacao(QApplication& app);
// Registers every form the menu can open.
void registra_formularios();
