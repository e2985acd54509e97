// bilheteria-senha-integracao <file.INI>: reads the fleet-tracking service password from the
// standard input (not echoed on a terminal, where it is asked twice) and stores it protected in
// [Integracao] Senha of that configuration file. The clear password is never written anywhere.
#include "common/entrada_sem_eco.h"
#include "trips/cliente_integracao.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s <arquivo.INI>   (a senha é lida da entrada padrão)\n", argv[0]);
        return 2;
    }
    const QString senha = entrada::le_linha_sem_eco("Senha do serviço de integração: ");
    if (entrada::terminal() && entrada::le_linha_sem_eco("Repita a senha: ") != senha) {
        std::fputs("As senhas digitadas não conferem; nada foi gravado.\n", stderr);
        return 1;
    }
    try {
        integracao::grava_senha_no_ini(QString::fromLocal8Bit(argv[1]), senha);
    } catch (const integracao::Falha& f) {
        std::fprintf(stderr, "%s\n", qPrintable(f.texto()));
        return 1;
    }
    std::printf("Senha gravada protegida em [Integracao] Senha de %s.\n", argv[1]);
    return 0;
}
