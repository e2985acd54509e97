#pragma once
#include "common/db/listagem.h"
#include <QDate>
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

// Every described member with the `colunas` of its description (the validity's, when per
// validity), but those whose code is in `fora`. Like the two below, it states no order: the grid
// names the titles that sort by its columns.
db::Listagem candidatos(const Descricoes& d, const QStringList& colunas, const QDate& vigencia, const QStringList& fora);
// The described members of the key `chave` with the `colunas` of their description.
db::Listagem membros_da_chave(const Tabela& t, const Descricoes& d, const QStringList& colunas, const QDate& vigencia,
                              const QString& chave);
// Every membership with its member's description (the column `descricao` of the described
// table; one row for each description of the member: per company, per validity). It states no
// order: the look-up names the titles that sort by the key and by the member.
db::Listagem consulta(const Tabela& t, const Descricoes& d, const QString& descricao);

QStringList le(const Tabela& tabela, const QString& chave);
void inclui(const Tabela& tabela, const QString& chave, const QString& membro);
void retira(const Tabela& tabela, const QString& chave, const QString& membro);

}  // namespace membros
