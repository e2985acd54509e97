/*
 * Builds INSERTs that name every column of a table and writes rows through them, singly or in
 * batches. A row is a list of values in the schema's column order: it starts neutral, set()
 * overwrites positions in it, and the list is bound to the "?" marks by position. The batch writer
 * uses a single-row object only to assemble rows, queues the finished lists and sends them through
 * multi-row statements of its own.
 */
#include "common/db/insercao.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/transaction.h"
#include <algorithm>

namespace db {

namespace {
const TableDef& definicao(const QString& table)
{
    const TableDef* t = tabela(table);
    if (!t) throw DbError(QStringLiteral("Tabela %1 não existe no esquema").arg(table));
    return *t;
}
}

QVariant valor_neutro(const ColumnDef& column)
{
    switch (column.type) {
    case ColumnType::Date:
    case ColumnType::Timestamp: return Query::dateOrNull({});
    case ColumnType::Char:
    case ColumnType::Varchar:
    case ColumnType::Text: return QString();
    // The same form set() gives an amount, so the column is bound alike whether filled or not.
    case ColumnType::Numeric: return Database::dialect().moneyParameter(Money());
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::BigInt: return 0;
    }
    return {};
}

Insercao::Insercao(const QString& table, Preparo preparo) : Insercao(definicao(table), preparo) {}

Insercao::Insercao(const TableDef& table, Preparo preparo) : table_(table), preparo_(preparo)
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), table_.columns.size());
    sql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(table_.name, table_.columnNames().join(u','), marks.join(u','));
    for (int i = 0; i < table_.columns.size(); ++i) {
        indices_.insert(table_.columns[i].name.toUpper(), i);
        neutros_ << valor_neutro(table_.columns[i]);
    }
    neutraliza();
}

int Insercao::indice(const QString& column) const
{
    const auto i = indices_.constFind(column.toUpper());
    if (i != indices_.cend()) return *i;
    throw DbError(QStringLiteral("Coluna %1 não existe em %2").arg(column, table_.name), sql_);
}

Insercao& Insercao::set(const QString& column, const QVariant& value)
{
    const int i = indice(column);
    // An amount inside a QVariant takes the server's form. A QVariant with no type becomes the
    // neutral value, while a typed null is valid and passes as null.
    if (value.metaType() == QMetaType::fromType<Money>()) valores_[i] = Database::dialect().moneyParameter(value.value<Money>());
    else if (!value.isValid()) valores_[i] = valor_neutro(table_.columns[i]);
    else valores_[i] = value;
    return *this;
}

Insercao& Insercao::set(const QString& column, const Money& value)
{
    valores_[indice(column)] = Database::dialect().moneyParameter(value);
    return *this;
}

void Insercao::neutraliza()
{
    valores_ = neutros_;
}

void Insercao::insere()
{
    // Prepared at the first write, so an object that only assembles rows for retira() never
    // prepares its statement.
    if (!preparada_) {
        if (preparo_ == Preparo::Guardado) query_ = Query(sql_, preparo_);
        else query_.prepare(sql_);
        preparada_ = true;
    }
    for (const QVariant& v : valores_) query_.add(v);
    query_.exec();
    neutraliza();
}

QVariantList Insercao::retira()
{
    return std::exchange(valores_, neutros_);
}

// linhas_por_instrucao_ is computed from linha_ and linhas_por_lote_, so those must stay declared
// before it in the class. A batch size below 1 counts as 1.
InsercaoEmLote::InsercaoEmLote(const QString& table, Recusada recusada, int linhas_por_lote)
    : linha_(table), recusada_(std::move(recusada)), linhas_por_lote_(std::max(linhas_por_lote, 1)),
      linhas_por_instrucao_(Database::dialect().rowsPerInsert(int(linha_.tabela().columns.size()), linhas_por_lote_))
{
}

void InsercaoEmLote::adiciona()
{
    pendentes_ << linha_.retira();
    if (pendentes_.size() >= linhas_por_lote_) descarrega();
}

Query& InsercaoEmLote::instrucao(qsizetype linhas)
{
    // One statement per row count; the references returned stay valid because std::map does not
    // move its elements.
    const auto [q, nova] = instrucoes_.try_emplace(linhas);
    if (nova) {
        const TableDef& t = linha_.tabela();
        QStringList marcas;
        marcas.fill(QStringLiteral("?"), t.columns.size());
        QStringList valores;
        valores.fill(u'(' + marcas.join(u',') + u')', linhas);
        q->second.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(t.name, t.columnNames().join(u','), valores.join(u',')));
    }
    return q->second;
}

void InsercaoEmLote::escreve(const QList<QVariantList>& linhas, qsizetype de, qsizetype quantas)
{
    // With 500 rows and 200 per statement this runs 200, 200 and 100, which takes two prepared
    // statements.
    for (qsizetype i = de; i < de + quantas; i += linhas_por_instrucao_) {
        const qsizetype n = std::min<qsizetype>(linhas_por_instrucao_, de + quantas - i);
        Query& q = instrucao(n);
        for (qsizetype k = i; k < i + n; ++k)
            for (const QVariant& v : linhas[k]) q.add(v);
        q.exec();
    }
}

void InsercaoEmLote::descarrega()
{
    if (pendentes_.isEmpty()) return;
    // The queue is emptied before writing, so an error that leaves this method does not queue the
    // rows again.
    const QList<QVariantList> linhas = std::exchange(pendentes_, {});
    // Position of the batch's first row among all rows added: after 500 earlier rows, the row at i
    // = 3 is reported as 503.
    const qsizetype primeira = adicionadas_;
    adicionadas_ += linhas.size();
    if (!tenta([&] { escreve(linhas, 0, linhas.size()); })) {
        gravadas_ += linhas.size();
        return;
    }
    // Some row of the batch was refused: each again on its own, to lose only the refused ones.
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (const std::optional<DbError> erro = tenta([&] { escreve(linhas, i, 1); })) {
            if (recusada_) recusada_(primeira + i, *erro);
        } else {
            ++gravadas_;
        }
    }
}

void insere(const QString& table, std::initializer_list<std::pair<QString, QVariant>> values, Preparo preparo)
{
    Insercao row(table, preparo);
    for (const auto& [column, value] : values) row.set(column, value);
    row.insere();
}

}  // namespace db
