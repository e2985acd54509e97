#pragma once
#include "common/db/dialect.h"
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <utility>

// The statements of a registry form whose fields are bound to the columns of one table: read by
// key, insert by column name, change of the given columns by key, delete by key. The form side
// (common/forms/campos_vinculados.h) turns its controls into these values and back.
namespace vinculo {

// How a column's value is read back and bound.
enum class Tipo {
    Codigo,    // text code, zero-padded by its field
    Texto,     // free text
    Data,      // QDate; an invalid date is stored as null
    Hora,      // "hh:mm" text, empty when not given
    Inteiro,   // whole number
    Dinheiro,  // Money (fixed point)
    Marca,     // a check box stored as two values ('S'/'N', 0/1, ...)
    Lista,     // the stored value of a drop-down item (text)
};

struct Coluna {
    QString nome;
    Tipo tipo;
};

// Column name and value, in the order given.
using Valores = QList<std::pair<QString, QVariant>>;

// How one column keeps what a field shows. A form binds its controls to these; tools and tests
// write the same rows through the same description, so a record is mapped in one place.
struct Campo {
    QString coluna{};
    Tipo tipo = Tipo::Texto;
    // Texto, Codigo: blanks added on the right up to this width when written (0: as typed).
    int largura = 0;
    // Marca: the stored values of a ticked and of an unticked box.
    QVariant sim = QStringLiteral("S");
    QVariant nao = QStringLiteral("N");
    // Special encodings: from the shown value to the stored one and back.
    std::function<QVariant(const QVariant&)> para_banco{};
    std::function<QVariant(const QVariant&)> do_banco{};
};

// The stored value of what a field shows; a Marca given as a bool becomes its `sim` or `nao`, a
// value not given is the field's empty value (empty text, 0, no date, unticked).
QVariant guardado(const Campo& campo, const QVariant& mostrado);
// What a field shows of a stored value (after do_banco); a Marca as a bool.
QVariant mostrado(const Campo& campo, const QVariant& guardado);
// Every column of `campos`, in their order, stored from the values given by column (the others
// empty): the row a form writes when those are the values its fields show.
Valores guardados(const QList<Campo>& campos, const QVariantMap& mostrados);
// The row with this key as its fields show it; nothing when there is no such row.
std::optional<QVariantMap> le_mostrados(const QString& tabela, const QList<Campo>& campos, const Valores& chave);

// The value as it is bound: Money through the dialect, an invalid date as null, a text never as
// null (the drivers turn a null QString into SQL null; these columns keep the empty text).
QVariant parametro(const QVariant& valor);

// "SELECT <colunas> FROM <tabela> WHERE <chave>=? AND ..."
QString sql_leitura(const QString& tabela, const QList<Coluna>& colunas, const Valores& chave);
// "UPDATE <tabela> SET <coluna>=?, ... WHERE <chave>=? AND ..."
QString sql_alteracao(const QString& tabela, const Valores& valores, const Valores& chave);
// The condition that a column of this type still holds the value read (null read as empty
// text, zero or no date), with the values it binds.
std::pair<QString, QVariantList> ainda_como_lido(const QString& coluna, db::ColumnType tipo, const QVariant& lido);

// The row with this key, each column typed by its kind (Money for Dinheiro, QDate for Data, qint64
// for Inteiro, text otherwise, trailing blanks removed); nothing when there is no such row.
std::optional<QVariantMap> le(const QString& tabela, const QList<Coluna>& colunas, const Valores& chave);
// One row: the columns given, every other column neutral.
void inclui(const QString& tabela, const Valores& valores);
// Sets the given columns of the row with this key, provided each of them that `lidos` names
// still holds the value read there (as le() returned it). Returns how many rows it changed (with
// nothing to set, the row is only counted), so that a caller sees a row another workstation
// deleted, or whose columns it changed, meanwhile.
int altera(const QString& tabela, const Valores& valores, const Valores& chave, const QVariantMap& lidos = {});
void exclui(const QString& tabela, const Valores& chave);

}  // namespace vinculo
