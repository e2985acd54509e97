#pragma once
#include "common/money.h"
#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace db {

// One statement on the program's connection, with bound parameters and typed column readers.
// Values never go into the statement text: codes as text, dates as QDate, times as "hh:mm",
// money as exact decimals. exec() throws DbError with the server's text.
class Query {
public:
    Query();
    explicit Query(const QString& sql);

    // Replaces the statement (clears earlier bindings).
    Query& prepare(const QString& sql);
    // Binds a named (":name") parameter.
    Query& bind(const QString& name, const QVariant& value);
    Query& bind(const QString& name, const Money& value);
    // Binds the next positional ("?") parameter.
    Query& add(const QVariant& value);
    Query& add(const Money& value);
    Query& add(const char* text) { return add(QVariant(QString::fromUtf8(text))); }
    // A date that may be empty: a null date is bound as SQL null.
    static QVariant dateOrNull(const QDate& d);

    // Runs the statement; throws DbError when the server rejects it.
    Query& exec();
    Query& exec(const QString& sql) { prepare(sql); return exec(); }
    // Moves to the next row; false after the last. Throws DbError when the server fails to deliver it.
    bool next();
    // True when the statement returned a first row (moves to it).
    bool first() { return next(); }
    void close();
    int rowsAffected() const;

    QVariant value(const QString& column) const;
    QVariant value(int index) const;
    bool isNull(const QString& column) const;
    // Text without the trailing blanks that CHAR columns carry on some servers; null reads as "".
    QString text(const QString& column) const;
    QString text(int index) const;
    QDate date(const QString& column) const;
    int integer(const QString& column) const;
    qint64 integer64(const QString& column) const;
    Money money(const QString& column) const;
    Money money(int index) const;

    QSqlQuery& raw() { return query_; }
    QString sql() const { return sql_; }

private:
    // A statement object on the connection as it is now (after a reconnection too).
    void novaConsulta();

    QSqlQuery query_;
    QString sql_;
    int geracao_ = -1;     // connection the statement was prepared on (Database::geracao)
    bool direct_ = false;  // no placeholders: run as plain text, not as a server-side prepared statement
    // Column names of the current result, read once: QIBASE looks every column up in the
    // server's catalogue each time the record is asked for.
    mutable QSqlRecord record_;
    mutable bool recordLido_ = false;
};

// Runs one statement that returns nothing.
void executa(const QString& sql, const QVariantList& params = {});
// The first column of the first row, or an invalid QVariant when there is no row.
QVariant valor_unico(const QString& sql, const QVariantList& params = {});

}  // namespace db
