// bilheteria-senha-integracao [--cria-chave] <file.INI>: reads the fleet-tracking service password
// from the standard input (not echoed on a terminal, where it is asked twice) and stores it
// protected in [Integracao] Senha of that configuration file. The clear password is never written
// anywhere. Without the key file a new key would be made that the other workstations do not hold:
// the tool says so first and creates it only when confirmed on the terminal or given --cria-chave.
#include "common/entrada_sem_eco.h"
#include "trips/cliente_integracao.h"
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {
// Asked on the terminal only: a pipe carries the password, not the answer.
bool confirma_chave_nova()
{
    if (!entrada::terminal()) return false;
    std::fputs("Criar a chave nova? (s/N) ", stderr);
    char resposta[16] = {};
    if (!std::fgets(resposta, sizeof resposta, stdin)) return false;
    return resposta[0] == 's' || resposta[0] == 'S';
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool cria_chave = argc == 3 && std::strcmp(argv[1], "--cria-chave") == 0;
    if (argc != 2 && !cria_chave) {
        std::fprintf(stderr, "uso: %s [--cria-chave] <arquivo.INI>   (a senha é lida da entrada padrão)\n", argv[0]);
        return 2;
    }
    const QString ini = QString::fromLocal8Bit(argv[argc - 1]);
    integracao::ChaveNova chave_nova = integracao::ChaveNova::Recusa;
    if (const Cofre cofre = integracao::cofre_do_ini(ini); !cofre.tem_chave()) {
        std::fprintf(stderr, "%s\n", qPrintable(cofre.aviso_de_chave_nova()));
        if (!cria_chave && !confirma_chave_nova()) {
            std::fputs("Nada foi gravado (--cria-chave cria a chave sem perguntar).\n", stderr);
            return 1;
        }
        chave_nova = integracao::ChaveNova::Cria;
    }
    const QString senha = entrada::le_linha_sem_eco("Senha do serviço de integração: ");
    if (entrada::terminal() && entrada::le_linha_sem_eco("Repita a senha: ") != senha) {
        std::fputs("As senhas digitadas não conferem; nada foi gravado.\n", stderr);
        return 1;
    }
    try {
        integracao::grava_senha_no_ini(ini, senha, chave_nova);
    } catch (const integracao::Falha& f) {
        std::fprintf(stderr, "%s\n", qPrintable(f.texto()));
        return 1;
    }
    std::printf("Senha gravada protegida em [Integracao] Senha de %s.\n", argv[argc - 1]);
    return 0;
}
