/*
 * Builds and runs the SQL for single rows of a table, and converts between what a field shows and
 * what its column stores. On the way in, guardado() encodes each shown value and parametro()
 * prepares it for binding; on the way out, le() types the columns and mostrado() decodes them.
 * altera() also adds the conditions of ainda_como_lido(), so that a change applies only while the
 * columns still hold what was read. Placeholders are positional, so values must be bound in the
 * order in which the text names them.
 */
#include "common/registro_vinculado.h"
#include "common/db/database.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/generic.h"
#include "common/money.h"
#include <QDate>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace vinculo {

namespace {

// One placeholder per column, in list order, which liga() must follow with the same list. An empty
// list yields an empty text and leaves WHERE without a condition, so a key needs at least one
// column.
QString condicao(const Valores& chave)
{
    QStringList partes;
    for (const auto& par : chave) partes << par.first + u"=?"_s;
    return partes.join(u" AND "_s);
}

void liga(db::Query& q, const Valores& valores)
{
    for (const auto& par : valores) q.add(parametro(par.second));
}

}  // namespace

QVariant parametro(const QVariant& valor)
{
    if (valor.metaType() == QMetaType::fromType<Money>())
        return db::Database::dialect().moneyParameter(valor.value<Money>());
    if (valor.metaType() == QMetaType::fromType<QDate>()) return db::Query::dateOrNull(valor.toDate());
    if (valor.metaType() == QMetaType::fromType<QString>() && valor.toString().isNull()) return u""_s;
    return valor;
}

QString sql_leitura(const QString& tabela, const QList<Coluna>& colunas, const Valores& chave)
{
    QStringList nomes;
    for (const auto& par : chave) nomes << par.first;
    // The key columns come first and are not repeated when the form also lists them; le() needs
    // the first one in the result to tell whether a row was found.
    for (const Coluna& c : colunas)
        if (!nomes.contains(c.nome)) nomes << c.nome;
    return u"SELECT %1 FROM %2 WHERE %3"_s.arg(nomes.join(u", "_s), tabela, condicao(chave));
}

QString sql_alteracao(const QString& tabela, const Valores& valores, const Valores& chave)
{
    QStringList atribuicoes;
    for (const auto& par : valores) atribuicoes << par.first + u"=?"_s;
    return u"UPDATE %1 SET %2 WHERE %3"_s.arg(tabela, atribuicoes.join(u", "_s), condicao(chave));
}

std::optional<QVariantMap> le(const QString& tabela, const QList<Coluna>& colunas, const Valores& chave)
{
    db::Query q(sql_leitura(tabela, colunas, chave));
    liga(q, chave);
    q.exec();
    // Found when the first key column reads as a non-empty text.
    if (!q.next() || chave.isEmpty() || q.value(chave.first().first).toString().trimmed().isEmpty())
        return std::nullopt;
    QVariantMap linha;
    for (const Coluna& c : colunas) {
        switch (c.tipo) {
        case Tipo::Data: linha.insert(c.nome, q.date(c.nome)); break;
        case Tipo::Inteiro: linha.insert(c.nome, q.integer64(c.nome)); break;
        case Tipo::Dinheiro: linha.insert(c.nome, QVariant::fromValue(q.money(c.nome))); break;
        default: linha.insert(c.nome, q.text(c.nome)); break;
        }
    }
    return linha;
}

QVariant guardado(const Campo& campo, const QVariant& mostrado)
{
    QVariant valor = mostrado;
    switch (campo.tipo) {
    case Tipo::Marca:
        // A value that is neither missing nor a bool passes through unchanged, so an already
        // encoded "S" stays "S". A missing one converts to false and becomes `nao`.
        if (!valor.isValid() || valor.metaType() == QMetaType::fromType<bool>())
            valor = valor.toBool() ? campo.sim : campo.nao;
        break;
    case Tipo::Inteiro:
        if (!valor.isValid()) valor = 0;
        break;
    case Tipo::Dinheiro:
        if (!valor.isValid()) valor = QVariant::fromValue(Money());
        break;
    case Tipo::Data:
        if (!valor.isValid()) valor = QDate();
        break;
    case Tipo::Codigo:
    case Tipo::Texto:
    case Tipo::Hora:
    case Tipo::Lista:
        if (!valor.isValid()) valor = u""_s;
        break;
    }
    // Padding follows the defaults and precedes para_banco: a missing text of width 5 becomes five
    // blanks, and the encoder receives the padded text.
    if (campo.largura > 0) valor = completa_brancos(valor.toString(), campo.largura);
    return campo.para_banco ? campo.para_banco(valor) : valor;
}

QVariant mostrado(const Campo& campo, const QVariant& guardado)
{
    // Decoding runs before the comparison, so `sim` is matched against the decoded value. With
    // `sim` "S", "S " shows as ticked; "N" or an empty text does not.
    const QVariant valor = campo.do_banco ? campo.do_banco(guardado) : guardado;
    if (campo.tipo == Tipo::Marca) return valor.toString().trimmed() == campo.sim.toString();
    return valor;
}

Valores guardados(const QList<Campo>& campos, const QVariantMap& mostrados)
{
    Valores v;
    // A column absent from the map yields an invalid QVariant, which guardado() turns into the
    // field's empty value.
    for (const Campo& c : campos) v.append({c.coluna, guardado(c, mostrados.value(c.coluna))});
    return v;
}

std::optional<QVariantMap> le_mostrados(const QString& tabela, const QList<Campo>& campos, const Valores& chave)
{
    QList<Coluna> colunas;
    for (const Campo& c : campos) colunas << Coluna{c.coluna, c.tipo};
    auto linha = le(tabela, colunas, chave);
    if (!linha) return std::nullopt;
    for (const Campo& c : campos) linha->insert(c.coluna, mostrado(c, linha->value(c.coluna)));
    // Runs last so that key columns carry the caller's values, even where a field of the same
    // column was decoded just before.
    for (const auto& [coluna, valor] : chave) linha->insert(coluna, valor);
    return linha;
}

void inclui(const QString& tabela, const Valores& valores)
{
    db::Insercao linha(tabela);
    // Texts not given are written as empty texts, never as null.
    if (const db::TableDef* t = db::tabela(tabela))
        for (const db::ColumnDef& c : t->columns)
            if (c.type == db::ColumnType::Char || c.type == db::ColumnType::Varchar || c.type == db::ColumnType::Text)
                linha.set(c.name, QVariant(u""_s));
    // The defaults above cover text columns whether given or not, so the given values must be set
    // after them.
    for (const auto& [coluna, valor] : valores) linha.set(coluna, parametro(valor));
    linha.insere();
}

std::pair<QString, QVariantList> ainda_como_lido(const QString& coluna, db::ColumnType tipo, const QVariant& lido)
{
    switch (tipo) {
    case db::ColumnType::Date:
    case db::ColumnType::Timestamp:
        // In SQL a comparison with null is never true, so a missing date needs IS NULL and binds
        // nothing.
        if (!lido.toDate().isValid()) return {coluna + u" IS NULL"_s, {}};
        return {coluna + u"=?"_s, {parametro(lido)}};
    case db::ColumnType::SmallInt:
    case db::ColumnType::Integer:
    case db::ColumnType::BigInt:
    case db::ColumnType::Numeric: {
        // A number read as text (a check box's 0/1) is bound as the number it is.
        QVariant valor = lido;
        if (lido.metaType() == QMetaType::fromType<QString>()) {
            const QString texto = lido.toString().trimmed();
            if (texto.isEmpty()) return {coluna + u" IS NULL"_s, {}};
            // " 1" read from an integer column is bound as the number 1; for a Numeric column the
            // text goes through Money to stay exact.
            if (tipo != db::ColumnType::Numeric) valor = texto.toLongLong();
            else if (const auto quantia = Money::parse(texto)) valor = QVariant::fromValue(*quantia);
        }
        const bool zero = valor.metaType() == QMetaType::fromType<Money>() ? valor.value<Money>().isZero()
                                                                            : valor.toLongLong() == 0;
        // Compared with the column itself, so that the column's type decides (SQLite's affinity).
        if (zero) return {u"(%1=? OR %1 IS NULL)"_s.arg(coluna), {parametro(valor)}};
        return {coluna + u"=?"_s, {parametro(valor)}};
    }
    case db::ColumnType::Char:
    case db::ColumnType::Varchar:
    case db::ColumnType::Text: break;
    }
    // Texts are read without their trailing blanks.
    const QString sem_brancos = db::Database::dialect().rtrim(coluna);
    // An empty text likewise stands for null, empty or all blanks. "AB" is compared with the
    // trimmed column, so a stored "AB  " still matches.
    if (lido.toString().isEmpty()) return {u"(%1 IS NULL OR %2='')"_s.arg(coluna, sem_brancos), {}};
    return {sem_brancos + u"=?"_s, {lido.toString()}};
}

int altera(const QString& tabela, const Valores& valores, const Valores& chave, const QVariantMap& lidos)
{
    // An UPDATE with an empty SET list is not valid SQL, so the row is counted instead and the
    // result still tells whether it exists.
    if (valores.isEmpty()) {
        db::Query conta(u"SELECT COUNT(*) AS N FROM %1 WHERE %2"_s.arg(tabela, condicao(chave)));
        liga(conta, chave);
        conta.exec();
        return conta.next() ? conta.integer(u"N"_s) : 0;
    }
    QString sql = sql_alteracao(tabela, valores, chave);
    QVariantList intactos;
    const db::TableDef* definicao = db::tabela(tabela);
    for (const auto& par : valores) {
        // Only columns being written are checked, and only if `lidos` and the table definition
        // both know them; the rest are set without a condition.
        if (!lidos.contains(par.first) || !definicao) continue;
        const db::ColumnDef* coluna = definicao->column(par.first);
        if (!coluna) continue;
        const auto [condicao_da_coluna, parametros] = ainda_como_lido(par.first, coluna->type, lidos.value(par.first));
        sql += u" AND "_s + condicao_da_coluna;
        intactos += parametros;
    }
    // For "SET A=? WHERE K=? AND A=?" the new A is bound first, then K, then the A that was read.
    // Changing the order of these steps would put values in the wrong columns.
    db::Query q(sql);
    liga(q, valores);
    liga(q, chave);
    for (const QVariant& p : std::as_const(intactos)) q.add(p);
    q.exec();
    return q.rowsAffected();
}

void exclui(const QString& tabela, const Valores& chave)
{
    db::Query q(u"DELETE FROM %1 WHERE %2"_s.arg(tabela, condicao(chave)));
    liga(q, chave);
    q.exec();
}

}  // namespace vinculo
