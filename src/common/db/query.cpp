#include "common/db/query.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/transaction.h"
#include <QSqlError>
#include <QSqlRecord>

namespace db {

namespace {
QString trimRight(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ') --n;
    s.truncate(n);
    return s;
}
}

Query::Query() { novaConsulta(); }

Query::Query(const QString& sql) : Query() { prepare(sql); }

void Query::novaConsulta()
{
    query_ = QSqlQuery(Database::handle());
    query_.setNumericalPrecisionPolicy(QSql::HighPrecision);
    geracao_ = Database::geracao();
}

Query& Query::prepare(const QString& sql)
{
    Database::garante_conexao();
    if (geracao_ != Database::geracao()) novaConsulta();
    query_.finish();
    sql_ = sql;
    recordLido_ = false;
    // QPSQL prepares through PREPARE, which accepts no DDL ("CREATE TABLE ..." fails there).
    // A statement with nothing to bind runs as it is; everything else is prepared and bound.
    direct_ = !sql.contains(u'?') && !sql.contains(u':');
    if (!direct_ && !query_.prepare(sql))
        throw erro_do_servidor(query_.lastError(), sql);
    return *this;
}

Query& Query::bind(const QString& name, const QVariant& value)
{
    query_.bindValue(name, value);
    return *this;
}

Query& Query::bind(const QString& name, const Money& value)
{
    return bind(name, Database::dialect().moneyParameter(value));
}

Query& Query::add(const QVariant& value)
{
    query_.addBindValue(value);
    return *this;
}

Query& Query::add(const Money& value) { return add(Database::dialect().moneyParameter(value)); }

QVariant Query::dateOrNull(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

Query& Query::exec()
{
    recordLido_ = false;
    Database::garante_conexao();
    if (!Transaction::active())
        Database::confere_arquivos(sql_.trimmed().startsWith(u"SELECT", Qt::CaseInsensitive)
                                       ? Database::Conferencia::Leitura
                                       : Database::Conferencia::Escrita);
    if (geracao_ != Database::geracao()) {
        // The statement prepared on an earlier connection is gone: prepared again, same values.
        const QVariantList valores = query_.boundValues();
        prepare(sql_);
        for (qsizetype i = 0; i < valores.size(); ++i) query_.bindValue(int(i), valores.at(i));
    }
    Transaction::recusa_se_condenada(sql_);
    if (!(direct_ ? query_.exec(sql_) : query_.exec()))
        throw erro_do_servidor(query_.lastError(), sql_);
    return *this;
}

bool Query::next()
{
    if (query_.next()) return true;
    // A row the server refused to deliver is a failure, not the end of the rows: Firebird tells a
    // lock conflict of SELECT ... WITH LOCK only when the row is fetched.
    if (query_.lastError().type() != QSqlError::NoError) throw erro_do_servidor(query_.lastError(), sql_);
    return false;
}
void Query::close() { query_.finish(); }
int Query::rowsAffected() const { return query_.numRowsAffected(); }

QVariant Query::value(const QString& column) const
{
    if (!recordLido_) {
        record_ = query_.record();
        recordLido_ = true;
    }
    const int index = record_.indexOf(column);
    if (index < 0) throw DbError(QStringLiteral("Coluna %1 não encontrada").arg(column), sql_);
    return query_.value(index);
}

QVariant Query::value(int index) const { return query_.value(index); }
bool Query::isNull(const QString& column) const { return value(column).isNull(); }
QString Query::text(const QString& column) const { return trimRight(value(column).toString()); }
QString Query::text(int index) const { return trimRight(value(index).toString()); }

QDate Query::date(const QString& column) const
{
    const QVariant v = value(column);
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    // SQLite keeps dates as ISO text; a timestamp text has the date first.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

int Query::integer(const QString& column) const { return int(integer64(column)); }

qint64 Query::integer64(const QString& column) const
{
    const QVariant v = value(column);
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok) return n;
    // Numeric columns arrive as decimal text under high precision.
    return Money::fromVariant(v).rounded(0).units() / Money::Scale;
}

Money Query::money(const QString& column) const { return Money::fromVariant(value(column)); }
Money Query::money(int index) const { return Money::fromVariant(value(index)); }

void executa(const QString& sql, const QVariantList& params)
{
    Query q(sql);
    for (const QVariant& p : params) q.add(p);
    q.exec();
}

QVariant valor_unico(const QString& sql, const QVariantList& params)
{
    Query q(sql);
    for (const QVariant& p : params) q.add(p);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

}  // namespace db
