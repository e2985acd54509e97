#pragma once
#include "common/money.h"
#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <memory>

namespace db {

// How long a statement's preparation lives. A statement that a long operation runs again and again
// (the same text for every map, every book) is prepared once per connection and kept for the next
// Query of the same text: on the servers each preparation is a round trip of its own. Only
// statements with parameters are kept, at most 64 per connection, and none on Firebird (see
// query.cpp); keep it to the statements of the data written in bulk.
enum class Preparo { Unico, Guardado };

struct InstrucaoEmprestada;

// One statement on the program's connection, with bound parameters and typed column readers.
// Values never go into the statement text: codes as text, dates as QDate, times as "hh:mm",
// money as exact decimals. exec() throws DbError with the server's text.
class Query {
public:
    Query();
    explicit Query(const QString& sql, Preparo preparo = Preparo::Unico);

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
    // A kept statement of this text, or a new one that is kept when released; false when none is
    // free and no more may be kept.
    bool empresta(const QString& sql);

    Preparo preparo_ = Preparo::Unico;
    // The kept statement in use: given back, finished, when the last copy of this Query lets go.
    std::shared_ptr<InstrucaoEmprestada> emprestada_;

    QSqlQuery query_;
    QString sql_;
    int geracao_ = -1;     // connection the statement was prepared on (Database::geracao)
    bool direct_ = false;  // no placeholders: run as plain text, not as a server-side prepared statement
    // Column names of the current result, read once: QIBASE looks every column up in the
    // server's catalogue each time the record is asked for.
    mutable QSqlRecord record_;
    mutable bool recordLido_ = false;
};

// Drops the statements kept for this connection (before it closes or reopens).
void descarta_instrucoes_guardadas();

// Runs one statement that returns nothing.
void executa(const QString& sql, const QVariantList& params = {});
// The first column of the first row, or an invalid QVariant when there is no row.
QVariant valor_unico(const QString& sql, const QVariantList& params = {}, Preparo preparo = Preparo::Unico);

}  // namespace db
