/*
 * Turns a DbError thrown by a piece of work into an error box and a false result; exceptions of
 * other types pass on to the caller.
 */
#include "common/forms/protegido.h"
#include "common/db/db_error.h"
#include "common/message_service.h"
#include <cstdio>

void registra_texto_do_servidor(const db::DbError& erro)
{
    if (erro.servidor() != erro.text()) std::fprintf(stderr, "%s\n", qPrintable(erro.servidor()));
}

void mostra_falha(const db::DbError& erro)
{
    registra_texto_do_servidor(erro);
    mostra_erro(erro.text());
}

bool protegido(const std::function<void()>& trabalho)
{
    try {
        trabalho();
        return true;
    } catch (const db::DbError& e) {
        mostra_falha(e);
        return false;
    }
}
