#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// "Verificar Atualização": runs the update command of the configuration file
// ([Atualizacao] Comando, e.g. the package manager's), never a command typed by the user. It runs
// without a shell: the text is split into the program and its arguments (quotes group words; no
// variables, wildcards or redirections). The program goes on whatever the command does.
namespace atualizacao {

enum class Situacao {
    NaoConfigurada,   // no command in the configuration file
    ProgramaAusente,  // the program could not be started (missing, not executable)
    Falhou,           // it ended with an error status or was ended by a signal
    Interrompida,     // the user stopped it
    Concluida,
};

struct Resultado {
    Situacao situacao = Situacao::NaoConfigurada;
    QString programa;
    int status = 0;     // exit status of the command
    QString saida;      // what it wrote (standard output and error), the last lines
};

// The command of the configuration file, as written.
QString comando_configurado();
// Program and arguments of a command text.
QStringList divide(const QString& comando);
// Runs the command and waits for it, the windows still drawn; after a second a busy indicator
// over `dono` lets the user stop it.
Resultado executa(const QString& comando, QWidget* dono = nullptr);
// The whole menu command: runs the configured command and tells the result in a message.
void verifica(QWidget* dono);

}  // namespace atualizacao
