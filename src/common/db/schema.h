#pragma once
#include "common/db/dialect.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace db {

struct ColumnDef {
    QString name;
    ColumnType type;
    int length = 0;     // characters, or precision for Numeric
    int scale = 0;      // Numeric only
    bool notNull = false;
};

struct IndexDef {
    QString name;
    QStringList columns;
    // An index a look-up pages by: its columns that may be empty keep the empty values first, as
    // the look-ups order them (only PostgreSQL needs telling: it puts them last by default, and
    // an index in the other order cannot serve the look-up's order).
    bool vazios_primeiro = false;
};

// One table in its full column order: other modules read these tables by position, so the order
// is part of the contract (this program's INSERTs name their columns, see insercao.h).
struct TableDef {
    QString name;
    QList<ColumnDef> columns;
    QStringList primaryKey;
    QList<IndexDef> indexes;
    bool owned = true;  // false: a table of another module, created here only when missing

    QStringList columnNames() const;
    // The column of this name (case does not matter); null when the table has none.
    const ColumnDef* column(const QString& name) const;
};

// Every table the program creates on an empty database.
const QList<TableDef>& tabelas();
const TableDef* tabela(const QString& name);

// DDL for one table (and its indexes) in the dialect given.
QStringList createStatements(const TableDef& table, const Dialect& dialect);
QString createIndexStatement(const TableDef& table, const IndexDef& index, const Dialect& dialect);

// The schema version this build expects; recorded in BILVERSAO, one row per version reached.
// 1: the tables as first created; 2: BILNUMERO (numbers and locks shared by the workstations);
// 3: the mail password widened; 4: the indexes the look-ups page by, on tables that lack them;
// 5: BILAJUSTES (company settings); 6: BILTRANS_ORIGEM (origin of each transfer receipt);
// 7: BILEMBAGENT (the office and company of each boarding).
// A table added to the schema later needs a new version (tabelas_por_versao in schema.cpp):
// databases that already have tables get only what their recorded version lacks.
constexpr int versao_esquema_atual = 7;
// On an EMPTY database (no tables at all) creates every table and records the current version.
// On a database with tables runs only this program's own upgrades after the recorded version,
// then throws DbError naming every table of the schema that is still missing (the database
// belongs to the company's other modules too: their tables are never created here).
// All or nothing: a creation that fails leaves no table behind. Workstations starting together
// end with the whole schema (one does the work; another that lost the race to it looks again).
// Safe to run on every start.
void cria_esquema();
// True when the connection's database has no tables at all.
bool banco_vazio();
// The tables of the schema that the connection's database lacks.
QStringList tabelas_ausentes();
// The recorded schema version, 0 on a database without one.
int versao_esquema();
// True when the table exists on the connection (any case).
bool tabela_existe(const QString& name);
// True when an index of this name exists on the connection (any case).
bool indice_existe(const QString& name);

}  // namespace db
