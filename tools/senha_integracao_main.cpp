// bilheteria-senha-integracao <file.INI>: reads the fleet-tracking service password from the
// standard input (not echoed on a terminal, where it is asked twice) and stores it protected in
// [Integracao] Senha of that configuration file. The clear password is never written anywhere.
#include "trips/cliente_integracao.h"
#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {
termios terminal_original;

void restaura_terminal(int sinal)
{
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminal_original);
    std::signal(sinal, SIG_DFL);
    std::raise(sinal);
}

// One line of the standard input; on a terminal the prompt goes to the error output and the
// typing is not echoed.
std::string le_linha(const char* pergunta, bool terminal)
{
    if (terminal) {
        std::fputs(pergunta, stderr);
        termios sem_eco = terminal_original;
        sem_eco.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &sem_eco);
    }
    std::string linha;
    std::getline(std::cin, linha);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminal_original);
        std::fputs("\n", stderr);
    }
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    return linha;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s <arquivo.INI>   (a senha é lida da entrada padrão)\n", argv[0]);
        return 2;
    }
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &terminal_original) == 0;
    if (terminal) {
        std::signal(SIGINT, restaura_terminal);
        std::signal(SIGTERM, restaura_terminal);
    }
    const std::string senha = le_linha("Senha do serviço de integração: ", terminal);
    if (terminal && le_linha("Repita a senha: ", terminal) != senha) {
        std::fputs("As senhas digitadas não conferem; nada foi gravado.\n", stderr);
        return 1;
    }
    try {
        integracao::grava_senha_no_ini(QString::fromLocal8Bit(argv[1]), QString::fromStdString(senha));
    } catch (const integracao::Falha& f) {
        std::fprintf(stderr, "%s\n", qPrintable(f.texto()));
        return 1;
    }
    std::printf("Senha gravada protegida em [Integracao] Senha de %s.\n", argv[1]);
    return 0;
}
