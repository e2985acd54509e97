#include "common/db/query.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/transaction.h"
#include <QHash>
#include <QSqlError>
#include <QSqlRecord>

namespace db {

// A kept statement while one Query uses it; given back to the connection's store when released.
struct InstrucaoEmprestada {
    InstrucaoEmprestada(const QString& sql, int geracao, const QSqlQuery& query) : sql(sql), geracao(geracao), query(query) {}
    InstrucaoEmprestada(const InstrucaoEmprestada&) = delete;
    InstrucaoEmprestada& operator=(const InstrucaoEmprestada&) = delete;
    ~InstrucaoEmprestada();

    QString sql;
    int geracao;
    QSqlQuery query;
};

namespace {
QString trimRight(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ') --n;
    s.truncate(n);
    return s;
}

// The statements kept for the connection, free for the next Query of their text. A statement in
// use is out of the store, so no two Query objects ever run the same one.
struct InstrucoesGuardadas {
    static constexpr int maximo = 64;
    int geracao = -1;
    int guardadas = 0;  // in the store and lent
    QMultiHash<QString, QSqlQuery> livres;

    // Forgets the statements of an earlier connection.
    void confere_geracao()
    {
        if (geracao == Database::geracao()) return;
        livres.clear();
        guardadas = 0;
        geracao = Database::geracao();
    }
};

// Firebird is left out: QIBASE runs a statement outside a transaction in one of its own that
// stays open, a snapshot, until the statement is prepared again, so a kept SELECT would go on
// reading old rows; a prepared statement also keeps its tables from being altered or dropped.
bool guarda(Preparo preparo)
{
    return preparo == Preparo::Guardado && Database::protocol() != Protocol::Firebird;
}

InstrucoesGuardadas& guardadas()
{
    static InstrucoesGuardadas g;
    return g;
}
}

InstrucaoEmprestada::~InstrucaoEmprestada()
{
    // Finished, so that no read stays open (SQLite keeps the lock of an unfinished statement).
    query.finish();
    InstrucoesGuardadas& g = guardadas();
    if (geracao != g.geracao || geracao != Database::geracao()) return;
    g.livres.insert(sql, query);
}

void descarta_instrucoes_guardadas()
{
    InstrucoesGuardadas& g = guardadas();
    g.livres.clear();
    g.guardadas = 0;
    g.geracao = -1;
}

Query::Query() { novaConsulta(); }

Query::Query(const QString& sql, Preparo preparo) : Query()
{
    preparo_ = preparo;
    prepare(sql);
}

bool Query::empresta(const QString& sql)
{
    InstrucoesGuardadas& g = guardadas();
    g.confere_geracao();
    const auto livre = g.livres.find(sql);
    if (livre != g.livres.end()) {
        query_ = livre.value();
        g.livres.erase(livre);
    } else {
        if (g.guardadas >= InstrucoesGuardadas::maximo) return false;
        novaConsulta();
        if (!query_.prepare(sql)) throw erro_do_servidor(query_.lastError(), sql);
        ++g.guardadas;
    }
    geracao_ = g.geracao;
    emprestada_ = std::make_shared<InstrucaoEmprestada>(sql, g.geracao, query_);
    return true;
}

void Query::novaConsulta()
{
    query_ = QSqlQuery(Database::handle());
    query_.setNumericalPrecisionPolicy(QSql::HighPrecision);
    geracao_ = Database::geracao();
}

Query& Query::prepare(const QString& sql)
{
    Database::garante_conexao();
    if (emprestada_) {
        // The kept statement goes back to the store; this Query takes a statement object of its own.
        emprestada_.reset();
        novaConsulta();
    }
    if (geracao_ != Database::geracao()) novaConsulta();
    query_.finish();
    sql_ = sql;
    recordLido_ = false;
    // QPSQL prepares through PREPARE, which accepts no DDL ("CREATE TABLE ..." fails there).
    // A statement with nothing to bind runs as it is; everything else is prepared and bound.
    direct_ = !sql.contains(u'?') && !sql.contains(u':');
    if (!direct_ && guarda(preparo_) && empresta(sql)) return *this;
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

QVariant valor_unico(const QString& sql, const QVariantList& params, Preparo preparo)
{
    Query q(sql, preparo);
    for (const QVariant& p : params) q.add(p);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

}  // namespace db
