#pragma once
#include "common/db/dialect.h"
#include "common/db/schema.h"
#include <QList>
#include <QString>
#include <QVariant>
#include <array>

// The values of a copied row as the same text on every server: what the checksums of the copy
// are computed over, on the source as read and on the target as read back.
namespace migracao {

struct Valor {
    bool nulo = false;
    QString texto;      // canonical text; empty when null
    QVariant gravavel;  // what is bound on the target
};

// A value the target could not hold as it was read; the caller names the table, column and row.
struct ValorInvalido {
    QString motivo;
};

// The canonical form of a value read from a column of the schema: CHAR without its trailing
// blanks (some servers pad it, the others keep what was written), VARCHAR and long text as they
// are, dates yyyy-MM-dd, timestamps yyyy-MM-ddTHH:mm:ss.zzz (the wall-clock time as stored),
// integers in decimal, NUMERIC exact with four decimals. Throws ValorInvalido for text longer than
// the column, a number with more decimals than the column keeps, or a text that is no date,
// time or number (SQLite keeps whatever it was given).
// How the value was read: SQLite keeps whatever it was given, a server keeps a NUMERIC column to
// its declared decimals, so that digits beyond them are the driver's binary rounding (Firebird's
// hands the scaled integer over through a double: 1.025 arrives as "1.0250000000000001").
enum class Leitura { Sqlite, Servidor };
Valor valor_canonico(const db::ColumnDef& coluna, const QVariant& lido, Leitura leitura, db::Protocol destino);

// The digest of a whole table, the same whatever order the rows are read in (the servers sort
// text differently): the sum modulo 2^256 of the SHA-256 of each row's canonical text, in which
// every value is written with its length and a null apart, so that different rows never share a
// text. Equal digests and counts on both sides mean the same rows.
class Soma {
public:
    void adiciona(const QList<Valor>& linha);
    qint64 linhas() const { return linhas_; }
    QString hex() const;
    bool operator==(const Soma&) const = default;

private:
    std::array<quint8, 32> total_{};
    qint64 linhas_ = 0;
};

}  // namespace migracao
