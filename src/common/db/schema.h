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
};

// One table in its full column order: INSERTs list no columns, so the order is part of the contract.
struct TableDef {
    QString name;
    QList<ColumnDef> columns;
    QStringList primaryKey;
    QList<IndexDef> indexes;
    bool owned = true;  // false: a table of another module, created here only when missing

    QStringList columnNames() const;
};

// Every table the program creates on an empty database.
const QList<TableDef>& tabelas();
const TableDef* tabela(const QString& name);

// DDL for one table (and its indexes) in the dialect given.
QStringList createStatements(const TableDef& table, const Dialect& dialect);
// "INSERT INTO T VALUES(?,?,...)" with one placeholder per column.
QString positionalInsert(const QString& table);

// The schema version this build expects; recorded in BILVERSAO.
constexpr int versao_esquema_atual = 1;
// Creates the missing tables and records the schema version. Safe to run on every start.
void cria_esquema();
// The recorded schema version, 0 on a database without one.
int versao_esquema();
// True when the table exists on the connection (any case).
bool tabela_existe(const QString& name);

}  // namespace db
