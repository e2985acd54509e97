/*
 * Chooses how the rows of a table are written, one per INSERT or in batches.
 */
#include "gera/gravador.h"
#include "common/db/database.h"

namespace gera {

int linhas_por_insert_do_servidor()
{
    return db::Database::protocol() == db::Protocol::SQLite ? 1 : 500;
}

Gravador::Gravador(const QString& tabela, int linhas_por_insert)
{
    const int n = linhas_por_insert > 0 ? linhas_por_insert : linhas_por_insert_do_servidor();
    // Exactly one writer is created; the other stays null, which is what steers the later calls.
    if (n == 1) linha_ = std::make_unique<db::Insercao>(tabela);
    else lote_ = std::make_unique<db::InsercaoEmLote>(tabela, [](qsizetype, const db::DbError& erro) { throw erro; }, n);
}

}  // namespace gera
