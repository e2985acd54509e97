#pragma once
#include "common/db/listagem.h"
#include "common/registro_vinculado.h"
#include <QString>

// The small registries whose record is a key and one description: holidays (RECFERIA),
// localities (RECLOCAL) and payment types (BILTIPOP), none of them per company.
namespace cadastros_simples {

struct Tabela {
    QString nome;
    QString chave;            // key column
    QString descricao;        // description column
    int largura_descricao;    // characters of the description
    vinculo::Valores extras;  // columns of other modules an insertion fills
};

const Tabela& feriados();
const Tabela& localidades();
const Tabela& tipos();

// The table's look-up (shared by every company: no parameters): code and description, each
// title sorting by its own column.
db::Listagem consulta(const Tabela& tabela, const QString& titulo_codigo, const QString& titulo_descricao);

}  // namespace cadastros_simples
