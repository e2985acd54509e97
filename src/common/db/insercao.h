#pragma once
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <map>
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
    explicit Insercao(const QString& table, Preparo preparo = Preparo::Unico);
    explicit Insercao(const TableDef& table, Preparo preparo = Preparo::Unico);

    // Throws DbError for a column the table does not have (a typo must not pass silently).
    Insercao& set(const QString& column, const QVariant& value);
    Insercao& set(const QString& column, const Money& value);
    Insercao& set(const QString& column, const char* text) { return set(column, QVariant(QString::fromUtf8(text))); }

    // Writes the row and makes every column neutral again.
    void insere();
    // The row's values in column order, every column neutral again; nothing is written.
    QVariantList retira();

    QString sql() const { return sql_; }
    const TableDef& tabela() const { return table_; }

private:
    void neutraliza();
    int indice(const QString& column) const;

    TableDef table_;
    QString sql_;
    QHash<QString, int> indices_;  // upper-case column name -> position
    QList<QVariant> neutros_;      // the row before any value is set
    QList<QVariant> valores_;
    Query query_;
    Preparo preparo_;
    bool preparada_ = false;
};

// Many rows of one table written a batch at a time, inside the caller's Transaction: a batch is
// one or a few multi-row INSERTs (one row per statement where the server takes no more) run
// inside db::tenta. A batch the server refuses is written again row by row, each in its own
// tenta, so that only the refused rows are lost; each is told to `recusada` with its position
// (0-based, in the order the rows were added) and the server's error. A lock or a lost connection
// ends the operation (DbError), as everywhere.
class InsercaoEmLote {
public:
    using Recusada = std::function<void(qsizetype posicao, const DbError& erro)>;

    InsercaoEmLote(const QString& table, Recusada recusada, int linhas_por_lote = 500);

    // The columns of the next row, as Insercao::set.
    InsercaoEmLote& set(const QString& column, const QVariant& value)
    {
        linha_.set(column, value);
        return *this;
    }
    // Queues the row (written when its batch is full) and starts the next one neutral.
    void adiciona();
    // Writes the rows queued. Call it before committing, and before anything that must see them.
    void descarrega();
    // Rows written so far (refused ones not counted), and rows queued and not yet written.
    qsizetype gravadas() const { return gravadas_; }
    qsizetype pendentes() const { return pendentes_.size(); }

private:
    void escreve(const QList<QVariantList>& linhas, qsizetype de, qsizetype quantas);
    Query& instrucao(qsizetype linhas);

    Insercao linha_;
    Recusada recusada_;
    int linhas_por_lote_;
    int linhas_por_instrucao_;
    QList<QVariantList> pendentes_;
    qsizetype adicionadas_ = 0;
    qsizetype gravadas_ = 0;
    // Statements prepared once by their number of rows: the full one, a last shorter run, one row.
    std::map<qsizetype, Query> instrucoes_;
};

// One row in one statement: insere(u"RECLOCAL"_s, {{u"L_CO"_s, "001"}, {u"L_DE"_s, "Centro"}}).
void insere(const QString& table, std::initializer_list<std::pair<QString, QVariant>> values,
            Preparo preparo = Preparo::Unico);

// The neutral value of a column that a row does not fill.
QVariant valor_neutro(const ColumnDef& column);

}  // namespace db
