#include "shell/termino.h"
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace termino {
namespace {

constexpr int sinais[] = {SIGTERM, SIGINT};
int aviso[2] = {-1, -1};  // the handler writes the signal's number here; the event loop reads it

void poe(void (*tratamento)(int))
{
    struct sigaction acao {};
    acao.sa_handler = tratamento;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (int sinal : sinais) sigaction(sinal, &acao, nullptr);
}

void avisa_o_laco(int sinal)
{
    const unsigned char numero = static_cast<unsigned char>(sinal);
    if (write(aviso[1], &numero, 1) != 1) {
        // No way to tell the loop: end as by default.
        signal(sinal, SIG_DFL);
        raise(sinal);
    }
}

}  // namespace

void por_padrao() { poe(SIG_DFL); }

void pelo_laco_de_eventos()
{
    if (aviso[0] < 0) {
        if (pipe2(aviso, O_CLOEXEC | O_NONBLOCK) != 0) {
            por_padrao();
            return;
        }
        auto* notificador = new QSocketNotifier(aviso[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notificador, &QSocketNotifier::activated, notificador, [] {
            unsigned char numero = 0;
            if (read(aviso[0], &numero, 1) == 1) QCoreApplication::exit(128 + numero);
        });
    }
    poe(avisa_o_laco);
}

}  // namespace termino
