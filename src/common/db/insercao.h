#pragma once
#include "common/db/query.h"
#include "common/db/schema.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace db {

// An INSERT that names every column of the table, built from its definition in the schema.
// Values are given by column name; a column not given gets its neutral value (empty text, zero,
// null date), as every row of these tables carries all its columns. The statement is prepared
// once, so one Insercao can write many rows: set the values of a row, insere(), and the next row
// starts neutral again.
class Insercao {
public:
    // Throws DbError when the table is not in the schema.
    explicit Insercao(const QString& table);
    explicit Insercao(const TableDef& table);

    // Throws DbError for a column the table does not have (a typo must not pass silently).
    Insercao& set(const QString& column, const QVariant& value);
    Insercao& set(const QString& column, const Money& value);
    Insercao& set(const QString& column, const char* text) { return set(column, QVariant(QString::fromUtf8(text))); }

    // Writes the row and makes every column neutral again.
    void insere();

    QString sql() const { return sql_; }

private:
    void neutraliza();
    int indice(const QString& column) const;

    TableDef table_;
    QString sql_;
    QHash<QString, int> indices_;  // upper-case column name -> position
    QList<QVariant> neutros_;      // the row before any value is set
    QList<QVariant> valores_;
    Query query_;
    bool preparada_ = false;
};

// One row in one statement: insere(u"RECLOCAL"_s, {{u"L_CO"_s, "001"}, {u"L_DE"_s, "Centro"}}).
void insere(const QString& table, std::initializer_list<std::pair<QString, QVariant>> values);

// The neutral value of a column that a row does not fill.
QVariant valor_neutro(const ColumnDef& column);

}  // namespace db
