// The tables of the database in their full column order.
#include "common/db/schema.h"

namespace db {

namespace {
using T = ColumnType;
[[maybe_unused]] ColumnDef chr(const char* name, int n, bool notNull = false) { return {QString::fromLatin1(name), T::Char, n, 0, notNull}; }
[[maybe_unused]] ColumnDef vch(const char* name, int n, bool notNull = false) { return {QString::fromLatin1(name), T::Varchar, n, 0, notNull}; }
[[maybe_unused]] ColumnDef dat(const char* name, bool notNull = false) { return {QString::fromLatin1(name), T::Date, 0, 0, notNull}; }
[[maybe_unused]] ColumnDef i32(const char* name, bool notNull = false) { return {QString::fromLatin1(name), T::Integer, 0, 0, notNull}; }
[[maybe_unused]] ColumnDef i16(const char* name, bool notNull = false) { return {QString::fromLatin1(name), T::SmallInt, 0, 0, notNull}; }
[[maybe_unused]] ColumnDef num(const char* name, int p, int s, bool notNull = false) { return {QString::fromLatin1(name), T::Numeric, p, s, notNull}; }
QStringList key(std::initializer_list<const char*> cols)
{
    QStringList k;
    for (const char* c : cols) k << QString::fromLatin1(c);
    return k;
}

QList<TableDef> referenceTables()
{
    return {
        {QStringLiteral("CTBEMPR2"), {chr("E_CO", 3), vch("E_NO", 40)}, key({"E_CO"}), {}, false},
        {QStringLiteral("USUARIOS"),
         {chr("U_COD", 10), vch("U_NOM", 40), chr("U_SEN", 10), chr("U_LIB", 1), vch("U_SI13", 160), i32("U_NUM")},
         key({"U_COD"}), {}, false},
    };
}

QList<TableDef> ownedTables()
{
    return {};
}
}  // namespace

const QList<TableDef>& tabelas()
{
    static const QList<TableDef> all = referenceTables() + ownedTables();
    return all;
}

}  // namespace db
