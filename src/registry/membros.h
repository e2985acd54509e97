#pragma once
#include "common/db/listagem.h"
#include <QString>
#include <QStringList>

// Membership tables of two code columns (a key and its members: line groups, section groups,
// line-section associations).
namespace membros {

struct Tabela {
    QString nome;
    QString coluna_chave;
    QString coluna_membro;
};

// Where the members are described: a table and its code column; `vigencia` names its date column
// when its rows are per validity (empty: none).
struct Descricoes {
    QString tabela;
    QString coluna_codigo;
    QString vigencia;
};

// Every described member (the validity's, when per validity: parameter the date).
QString candidatos(const Descricoes& d);
// The described members of one key: parameters the date (when per validity) and the key.
QString membros_da_chave(const Tabela& t, const Descricoes& d);
// Every membership with its member's description (the column `descricao` of the described
// table; per validity, one row for each validity with the member). It states no order: the
// look-up names the titles that sort by the key and by the member.
db::Listagem consulta(const Tabela& t, const Descricoes& d, const QString& descricao);

QStringList le(const Tabela& tabela, const QString& chave);
void inclui(const Tabela& tabela, const QString& chave, const QString& membro);
void retira(const Tabela& tabela, const QString& chave, const QString& membro);

}  // namespace membros
