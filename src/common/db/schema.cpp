#include "common/db/schema.h"
#include "common/db/database.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include <QSet>

namespace db {

QStringList TableDef::columnNames() const
{
    QStringList names;
    for (const ColumnDef& c : columns) names << c.name;
    return names;
}

const TableDef* tabela(const QString& name)
{
    for (const TableDef& t : tabelas())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QStringList createStatements(const TableDef& table, const Dialect& dialect)
{
    QStringList parts;
    for (const ColumnDef& c : table.columns) {
        QString col = c.name + u' ' + dialect.columnType(c.type, c.length, c.scale);
        if (c.notNull || table.primaryKey.contains(c.name)) col += QStringLiteral(" NOT NULL");
        parts << col;
    }
    if (!table.primaryKey.isEmpty())
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(table.primaryKey.join(u','));
    QStringList statements;
    statements << QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, parts.join(QStringLiteral(", ")));
    for (const IndexDef& index : table.indexes)
        statements << QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(index.name, table.name, index.columns.join(u','));
    return statements;
}

QString positionalInsert(const QString& name)
{
    const TableDef* t = tabela(name);
    if (!t) return {};
    QStringList marks;
    marks.fill(QStringLiteral("?"), t->columns.size());
    return QStringLiteral("INSERT INTO %1 VALUES(%2)").arg(t->name, marks.join(u','));
}

bool tabela_existe(const QString& name)
{
    const QStringList existing = Database::handle().tables(QSql::Tables);
    for (const QString& t : existing)
        if (t.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

int versao_esquema()
{
    if (!tabela_existe(QStringLiteral("BILVERSAO"))) return 0;
    const QVariant v = valor_unico(QStringLiteral("SELECT MAX(V_VERSAO) FROM BILVERSAO"));
    return v.isNull() ? 0 : v.toInt();
}

void cria_esquema()
{
    const Dialect& dialect = Database::dialect();
    QSet<QString> existing;
    for (const QString& t : Database::handle().tables(QSql::Tables)) existing.insert(t.toUpper());

    // DDL is not transactional on every server: each statement runs in auto-commit, and a
    // run interrupted half-way simply creates the rest next time.
    for (const TableDef& table : tabelas()) {
        if (existing.contains(table.name.toUpper())) continue;
        for (const QString& sql : createStatements(table, dialect)) executa(sql);
    }
    if (!existing.contains(QStringLiteral("BILVERSAO")))
        executa(QStringLiteral("CREATE TABLE BILVERSAO (V_VERSAO INTEGER NOT NULL, V_DATA %1, PRIMARY KEY (V_VERSAO))")
                    .arg(dialect.columnType(ColumnType::Date, 0, 0)));
    if (versao_esquema() < versao_esquema_atual) {
        Transaction tx;
        executa(QStringLiteral("INSERT INTO BILVERSAO VALUES(?,?)"), {versao_esquema_atual, QDate::currentDate()});
        tx.commit();
    }
}

}  // namespace db
