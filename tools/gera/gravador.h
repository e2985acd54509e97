#pragma once
#include "common/db/insercao.h"
#include <memory>

namespace gera {

// The rows of one table written as fast as the server takes them, inside the caller's
// transaction: by one prepared single-row INSERT (SQLite: the statement runs in-process, and a
// multi-row statement only adds binding work) or in batches of multi-row INSERTs (a server across
// a connection, where each statement costs a round trip). A refused row ends the run (DbError).
class Gravador {
public:
    // `linhas_por_insert` as in Opcoes (0: chosen by the server).
    Gravador(const QString& tabela, int linhas_por_insert);

    Gravador& set(const QString& coluna, const QVariant& valor)
    {
        if (lote_) lote_->set(coluna, valor);
        else linha_->set(coluna, valor);
        return *this;
    }
    // Writes (or queues) the row and starts the next one neutral.
    void grava()
    {
        if (lote_) lote_->adiciona();
        else linha_->insere();
    }
    // Writes what is queued; call it before committing.
    void descarrega()
    {
        if (lote_) lote_->descarrega();
    }

private:
    std::unique_ptr<db::Insercao> linha_;
    std::unique_ptr<db::InsercaoEmLote> lote_;
};

// Rows per INSERT when the options leave the choice to the server.
int linhas_por_insert_do_servidor();

}  // namespace gera
