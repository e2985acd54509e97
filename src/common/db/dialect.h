#pragma once
#include <QString>
#include <QVariant>
#include <memory>

class Money;

namespace db {

enum class Protocol { SQLite, PostgreSQL, Firebird, MSSQL };

// Portable column types of the schema.
enum class ColumnType { Char, Varchar, Date, Timestamp, SmallInt, Integer, BigInt, Numeric, Text };

// The few fragments in which the servers differ. Statements are otherwise written once.
class Dialect {
public:
    virtual ~Dialect() = default;
    virtual Protocol protocol() const = 0;
    // The name of the protocol as the configuration file writes it.
    virtual QString name() const = 0;
    // Column type in DDL for the portable type.
    virtual QString columnType(ColumnType type, int length, int scale) const;
    // Wraps a SELECT so it returns at most n rows.
    virtual QString limit(const QString& select, int n) const;
    // Suffix that locks the rows read inside a write transaction (empty where the transaction does it).
    virtual QString forUpdate() const { return {}; }
    // Expression for the text `expr` without trailing blanks.
    virtual QString rtrim(const QString& expr) const { return QStringLiteral("RTRIM(%1)").arg(expr); }
    // Text concatenation of two expressions.
    virtual QString concat(const QString& a, const QString& b) const { return a + QStringLiteral(" || ") + b; }
    // Substring of `expr` from 1-based `start`, `length` characters.
    virtual QString substring(const QString& expr, int start, int length) const;
    // Whole days from date expression a to date expression b (b - a).
    virtual QString daysBetween(const QString& a, const QString& b) const = 0;
    // Value bound for a fixed-point amount.
    virtual QVariant moneyParameter(const Money& m) const;
    // INSERT of one row (one "?" per column) that does nothing when a row with the same key exists,
    // waiting for another workstation's uncommitted insertion of that key instead of failing.
    virtual QString insertIfMissing(const QString& table, const QStringList& columns, const QStringList& key) const = 0;
    // Table hint that makes a SELECT lock the rows it reads, written right after the table name
    // (SQL Server); empty where forUpdate() does it at the end of the statement.
    virtual QString lockHint() const { return {}; }
    // "SELECT <columns> FROM <table> WHERE <where>" that locks the rows it reads until the
    // transaction ends, with the lock where the server wants it (table hint or suffix).
    QString selectLocking(const QString& columns, const QString& table, const QString& where) const
    {
        return QStringLiteral("SELECT %1 FROM %2%3 WHERE %4%5").arg(columns, table, lockHint(), where, forUpdate());
    }
    // Statement that starts a write transaction, or empty to use the driver's own.
    virtual QString beginWrite() const { return {}; }
    // True where CREATE TABLE can run inside a transaction and be rolled back with it.
    virtual bool ddlInTransaction() const { return true; }
    // Statement (one "?" for a number naming the lock) that makes other workstations changing the
    // schema wait until this transaction ends; empty where beginning the transaction does it.
    virtual QString schemaLock() const { return {}; }

    // Rows one "INSERT ... VALUES (...),(...)" may carry for a table of `columns` columns, at most
    // `wanted`: bounded by the server's number of parameters per statement; 1 where the server
    // takes a single row per VALUES (Firebird).
    virtual int rowsPerInsert(int columns, int wanted) const;
    // Savepoints inside a transaction (db::tenta); an empty release where the server has none.
    virtual QString savepoint(const QString& nome) const { return QStringLiteral("SAVEPOINT ") + nome; }
    virtual QString rollbackToSavepoint(const QString& nome) const { return QStringLiteral("ROLLBACK TO SAVEPOINT ") + nome; }
    virtual QString releaseSavepoint(const QString& nome) const { return QStringLiteral("RELEASE SAVEPOINT ") + nome; }

    static std::unique_ptr<Dialect> forProtocol(Protocol p);
};

}  // namespace db
