/*
 * Reads one line of standard input, with echo switched off while it is a terminal. The first
 * terminal() call saves the settings and installs the signal handlers; both the reader and the
 * handler restore from that one saved copy.
 */
#include "common/entrada_sem_eco.h"
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace entrada {
namespace {

termios terminal_original;

void restaura_terminal(int sinal)
{
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminal_original);
    // With the default action back in place, the raised signal ends the process as if it had never
    // been caught.
    std::signal(sinal, SIG_DFL);
    std::raise(sinal);
}

}  // namespace

bool terminal()
{
    static const bool eh_terminal = [] {
        if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &terminal_original) != 0) return false;
        std::signal(SIGINT, restaura_terminal);
        std::signal(SIGTERM, restaura_terminal);
        return true;
    }();
    return eh_terminal;
}

QString le_linha_sem_eco(const char* pergunta)
{
    const bool eco_desligado = terminal();
    if (eco_desligado) {
        std::fputs(pergunta, stderr);
        termios sem_eco = terminal_original;
        sem_eco.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &sem_eco);
    }
    std::string linha;
    std::getline(std::cin, linha);
    if (eco_desligado) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminal_original);
        std::fputs("\n", stderr);
    }
    // getline removes only the LF, so a CR LF line still carries its CR.
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    return QString::fromStdString(linha);
}

}  // namespace entrada
