/*
 * Builds the SQL text and limits that differ between SQLite, PostgreSQL, Firebird and SQL Server;
 * nothing here runs a statement. Dialect::forProtocol picks the subclass, and callers then work
 * through the Dialect interface: the base versions hold the common spelling, and a subclass
 * overrides what its server writes differently. Values travel as "?" marks which the caller binds
 * in column order, while table names, column names and expressions go into the text as given,
 * unquoted, so they must be valid SQL already. The four subclasses hold no data of their own, so
 * calls need no particular order.
 */
#include "common/db/dialect.h"
#include "common/money.h"
#include <algorithm>

namespace db {

// Length and scale count only for the types that print them. A Text without a positive length
// becomes VARCHAR(4000).
QString Dialect::columnType(ColumnType type, int length, int scale) const
{
    switch (type) {
    case ColumnType::Char: return QStringLiteral("CHAR(%1)").arg(length);
    case ColumnType::Varchar: return QStringLiteral("VARCHAR(%1)").arg(length);
    case ColumnType::Date: return QStringLiteral("DATE");
    case ColumnType::Timestamp: return QStringLiteral("TIMESTAMP");
    case ColumnType::SmallInt: return QStringLiteral("SMALLINT");
    case ColumnType::Integer: return QStringLiteral("INTEGER");
    case ColumnType::BigInt: return QStringLiteral("BIGINT");
    case ColumnType::Numeric: return QStringLiteral("NUMERIC(%1,%2)").arg(length).arg(scale);
    case ColumnType::Text: return QStringLiteral("VARCHAR(%1)").arg(length > 0 ? length : 4000);
    }
    return {};
}

// The clause goes at the very end, so the select must carry its ORDER BY already and have no
// closing semicolon.
QString Dialect::limit(const QString& select, int n) const
{
    return select + QStringLiteral(" LIMIT %1").arg(n);
}

QString Dialect::substring(const QString& expr, int start, int length) const
{
    return QStringLiteral("SUBSTR(%1,%2,%3)").arg(expr).arg(start).arg(length);
}

QVariant Dialect::moneyParameter(const Money& m) const { return m.toPlainString(); }

namespace {
// The rows of `columns` parameters each that fit in `parameters`, between 1 and `wanted`.
int rowsWithin(int parameters, int columns, int wanted)
{
    // With 10 columns, 32766 parameters hold 3276 rows: wanted 500 gives 500, wanted 5000 gives
    // 3276. Raising columns to 1 avoids a division by zero, and raising wanted to 1 keeps the
    // upper bound from falling below the lower one, which std::clamp requires.
    return std::clamp(parameters / std::max(columns, 1), 1, std::max(wanted, 1));
}
}

// SQLite's default limit of parameters per statement since 3.32.
int Dialect::rowsPerInsert(int columns, int wanted) const { return rowsWithin(32766, columns, wanted); }

namespace {

QString marks(qsizetype n)
{
    QStringList m;
    m.fill(QStringLiteral("?"), n);
    return m.join(u',');
}

// MERGE ... WHEN NOT MATCHED THEN INSERT, the portable form of "insert unless present".
QString mergeInsert(const QString& table, const QStringList& columns, const QStringList& key, const QString& dual,
                    const QString& hint)
{
    // For table T, columns A and B and key A, the tail reads ON (t.A=s.A) WHEN NOT MATCHED THEN
    // INSERT (A,B) VALUES (s.A,s.B). Each value is bound once, in the source SELECT, and reused
    // through the alias s.
    QStringList source, on, values;
    for (const QString& c : columns) {
        // A bare parameter in a select list has no type the server could deduce, hence the cast.
        // Values therefore pass as text of at most 100 characters, and the server converts them to
        // the column's type on insertion.
        source << QStringLiteral("CAST(? AS VARCHAR(100)) AS %1").arg(c);
        values << QStringLiteral("s.") + c;
    }
    // Every key column must also be in columns, because s has no others, and an empty key would
    // leave ON () without a condition.
    for (const QString& k : key) on << QStringLiteral("t.%1=s.%1").arg(k);
    return QStringLiteral("MERGE INTO %1%2 t USING (SELECT %3%4) s ON (%5) WHEN NOT MATCHED THEN INSERT (%6) VALUES (%7)")
        .arg(table, hint, source.join(u','), dual.isEmpty() ? QString() : QStringLiteral(" FROM ") + dual,
             on.join(QStringLiteral(" AND ")), columns.join(u','), values.join(u','));
}

class SqliteDialect : public Dialect {
public:
    // The key is not needed: OR IGNORE skips the row on a conflict with any unique constraint of
    // the table. It also skips a row that breaks a NOT NULL constraint.
    QString insertIfMissing(const QString& table, const QStringList& columns, const QStringList&) const override
    {
        return QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks(columns.size()));
    }
    Protocol protocol() const override { return Protocol::SQLite; }
    // With no round trip to save, one prepared single-row INSERT run again and again beats one
    // statement of many rows in Qt's driver: a stock entry of 2,000 books takes a third of the time.
    int rowsPerInsert(int, int) const override { return 1; }
    QString name() const override { return QStringLiteral("sqlite"); }
    QString columnType(ColumnType type, int length, int scale) const override
    {
        // Long texts keep a declared length for readers of the schema; SQLite does not enforce it.
        return Dialect::columnType(type, length, scale);
    }
    QString daysBetween(const QString& a, const QString& b) const override
    {
        // julianday gives days with a fraction, so the cast drops part days: from 2024-01-01 to
        // 2024-01-31 is 30, and the result is negative when b is earlier.
        return QStringLiteral("CAST(julianday(%2) - julianday(%1) AS INTEGER)").arg(a, b);
    }
    // Reads then writes must queue behind other workstations instead of failing at the write.
    QString beginWrite() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
};

class PostgresDialect : public Dialect {
public:
    // PostgreSQL accepts ON CONFLICT only if a unique index or constraint covers exactly the key
    // columns. A clash on another constraint still fails.
    QString insertIfMissing(const QString& table, const QStringList& columns, const QStringList& key) const override
    {
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) DO NOTHING")
            .arg(table, columns.join(u','), marks(columns.size()), key.join(u','));
    }
    Protocol protocol() const override { return Protocol::PostgreSQL; }
    QString name() const override { return QStringLiteral("postgresql"); }
    QString forUpdate() const override { return QStringLiteral(" FOR UPDATE"); }
    // The lock lasts until the transaction ends and has no unlock statement, so it must be taken
    // inside one. The parameter is a number.
    QString schemaLock() const override { return QStringLiteral("SELECT pg_advisory_xact_lock(?)"); }
    QString substring(const QString& expr, int start, int length) const override
    {
        return QStringLiteral("SUBSTRING(%1 FROM %2 FOR %3)").arg(expr).arg(start).arg(length);
    }
    QString daysBetween(const QString& a, const QString& b) const override
    {
        // Subtracting two dates gives a whole number of days; without the casts, timestamps would
        // give an interval.
        return QStringLiteral("(CAST(%2 AS DATE) - CAST(%1 AS DATE))").arg(a, b);
    }
    int rowsPerInsert(int columns, int wanted) const override { return rowsWithin(65535, columns, wanted); }
};

class FirebirdDialect : public Dialect {
public:
    QString insertIfMissing(const QString& table, const QStringList& columns, const QStringList& key) const override
    {
        // Firebird's SELECT needs a FROM, and RDB$DATABASE is the system table with exactly one
        // row.
        return mergeInsert(table, columns, key, QStringLiteral("RDB$DATABASE"), {});
    }
    Protocol protocol() const override { return Protocol::Firebird; }
    QString name() const override { return QStringLiteral("firebird"); }
    QString columnType(ColumnType type, int length, int scale) const override
    {
        // Firebird keeps at most 18 digits in NUMERIC.
        if (type == ColumnType::Numeric) return QStringLiteral("NUMERIC(%1,%2)").arg(std::min(length, 18)).arg(scale);
        return Dialect::columnType(type, length, scale);
    }
    QString limit(const QString& select, int n) const override
    {
        // The six characters dropped are the word SELECT, so the text must begin with it, not with
        // a WITH clause. "SELECT A FROM T" with n = 5 becomes "SELECT FIRST 5 A FROM T".
        QString s = select.trimmed();
        return QStringLiteral("SELECT FIRST %1 ").arg(n) + s.mid(6).trimmed();
    }
    // "WITH LOCK" alone: with "FOR UPDATE" the statement becomes an updatable cursor, which QIBASE
    // does not treat as a SELECT, and next() then returns no rows.
    QString forUpdate() const override { return QStringLiteral(" WITH LOCK"); }
    int rowsPerInsert(int, int) const override { return 1; }
    // DDL takes effect at commit: a table created in a transaction cannot be used inside it.
    bool ddlInTransaction() const override { return false; }
    QString rtrim(const QString& expr) const override { return QStringLiteral("TRIM(TRAILING FROM %1)").arg(expr); }
    QString substring(const QString& expr, int start, int length) const override
    {
        return QStringLiteral("SUBSTRING(%1 FROM %2 FOR %3)").arg(expr).arg(start).arg(length);
    }
    QString daysBetween(const QString& a, const QString& b) const override
    {
        return QStringLiteral("DATEDIFF(DAY, CAST(%1 AS DATE), CAST(%2 AS DATE))").arg(a, b);
    }
};

class MssqlDialect : public Dialect {
public:
    QString insertIfMissing(const QString& table, const QStringList& columns, const QStringList& key) const override
    {
        // HOLDLOCK keeps the key range locked between the test and the insertion; without it two
        // workstations could both find the row absent and one would fail on the duplicate. T-SQL
        // requires the semicolon after MERGE.
        return mergeInsert(table, columns, key, {}, QStringLiteral(" WITH (HOLDLOCK)")) + u';';
    }
    QString lockHint() const override { return QStringLiteral(" WITH (UPDLOCK, ROWLOCK)"); }
    // At most 2100 parameters and 1000 rows of VALUES per statement.
    int rowsPerInsert(int columns, int wanted) const override { return rowsWithin(2099, columns, std::min(wanted, 1000)); }
    QString schemaLock() const override
    {
        // EXEC takes no expressions as arguments, so the cast parameter goes through a variable
        // first. With the transaction as owner, the lock needs an open transaction and is released
        // when that ends.
        return QStringLiteral("DECLARE @recurso NVARCHAR(255) = CAST(? AS NVARCHAR(255)); "
                              "EXEC sp_getapplock @Resource = @recurso, @LockMode = 'Exclusive', @LockOwner = 'Transaction'");
    }
    QString savepoint(const QString& nome) const override { return QStringLiteral("SAVE TRANSACTION ") + nome; }
    QString rollbackToSavepoint(const QString& nome) const override { return QStringLiteral("ROLLBACK TRANSACTION ") + nome; }
    // T-SQL has no statement to release a savepoint; it disappears with the transaction.
    QString releaseSavepoint(const QString&) const override { return {}; }
    Protocol protocol() const override { return Protocol::MSSQL; }
    QString name() const override { return QStringLiteral("mssql"); }
    QString columnType(ColumnType type, int length, int scale) const override
    {
        if (type == ColumnType::Date) return QStringLiteral("DATETIME");
        // TIMESTAMP in T-SQL is a row version number, not a date and time.
        if (type == ColumnType::Timestamp) return QStringLiteral("DATETIME");
        return Dialect::columnType(type, length, scale);
    }
    QString limit(const QString& select, int n) const override
    {
        // Cuts off the leading SELECT as the Firebird version does. The text must not begin with
        // SELECT DISTINCT, since T-SQL wants TOP after DISTINCT.
        QString s = select.trimmed();
        return QStringLiteral("SELECT TOP %1 ").arg(n) + s.mid(6).trimmed();
    }
    QString concat(const QString& a, const QString& b) const override { return a + QStringLiteral(" + ") + b; }
    QString substring(const QString& expr, int start, int length) const override
    {
        return QStringLiteral("SUBSTRING(%1,%2,%3)").arg(expr).arg(start).arg(length);
    }
    QString daysBetween(const QString& a, const QString& b) const override
    {
        // Counts the midnights crossed, so 23:00 to 01:00 of the next day is 1 without any cast to
        // a date.
        return QStringLiteral("DATEDIFF(day, %1, %2)").arg(a, b);
    }
};

}  // namespace

// Each call creates a new object that the caller owns. The result is null only for a value outside
// the four protocols.
std::unique_ptr<Dialect> Dialect::forProtocol(Protocol p)
{
    switch (p) {
    case Protocol::SQLite: return std::make_unique<SqliteDialect>();
    case Protocol::PostgreSQL: return std::make_unique<PostgresDialect>();
    case Protocol::Firebird: return std::make_unique<FirebirdDialect>();
    case Protocol::MSSQL: return std::make_unique<MssqlDialect>();
    }
    return nullptr;
}

}  // namespace db
