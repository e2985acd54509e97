#pragma once
#include "common/db/database.h"
#include "migracao/valor_canonico.h"
#include <QList>
#include <QString>
#include <exception>
#include <functional>

// Moving a company's database to another server (the embedded file or Firebird to the shared
// PostgreSQL server): every table of the schema copied in one run, then compared.
namespace migracao {

// A run that stopped: says which table (when one) and why. The target is as it was before.
class Erro : public std::exception {
public:
    explicit Erro(QString texto) : texto_(std::move(texto)), utf8_(texto_.toUtf8()) {}
    const QString& texto() const { return texto_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString texto_;
    QByteArray utf8_;
};

struct TabelaCopiada {
    QString nome;
    Soma soma;  // rows and checksum, equal on both sides
};

// Told after each table is written (its rows), before the comparison.
using Andamento = std::function<void(const QString& tabela, qint64 linhas)>;

// Copies every table of the schema (db::tabelas(), BILVERSAO apart: the target gets its own),
// column by column in the schema's order, from the database of `origem` to that of `destino`,
// whose server must create tables inside a transaction (PostgreSQL; SQLite too). The target must
// be empty: no tables, or the schema's tables without rows. The source is read in one snapshot
// and must hold the whole schema at this program's version. Everything is written in one
// transaction on the target; before it commits, each table is read back and its row count and
// checksum (Soma) compared with what was read from the source. Throws Erro on any failure, the
// target's transaction rolled back: the target is left as it was.
// The program's connection is the target's during the run and is closed at the end.
QList<TabelaCopiada> migra(const db::ConnectionSettings& origem, const db::ConnectionSettings& destino,
                           const Andamento& andamento = {});

// The row count and checksum of a table read through `conexao`, as migra() computes them.
Soma soma_da_tabela(const QSqlDatabase& conexao, const db::TableDef& tabela);

}  // namespace migracao
