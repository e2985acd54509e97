#include "common/db/schema.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include <QDate>
#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <QMap>
#include <QSet>
#include <functional>

namespace db {

QStringList TableDef::columnNames() const
{
    QStringList names;
    for (const ColumnDef& c : columns) names << c.name;
    return names;
}

const TableDef* tabela(const QString& name)
{
    for (const TableDef& t : tabelas())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QStringList createStatements(const TableDef& table, const Dialect& dialect)
{
    QStringList parts;
    for (const ColumnDef& c : table.columns) {
        QString col = c.name + u' ' + dialect.columnType(c.type, c.length, c.scale);
        if (c.notNull || table.primaryKey.contains(c.name)) col += QStringLiteral(" NOT NULL");
        parts << col;
    }
    if (!table.primaryKey.isEmpty())
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(table.primaryKey.join(u','));
    QStringList statements;
    statements << QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, parts.join(QStringLiteral(", ")));
    for (const IndexDef& index : table.indexes)
        statements << QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(index.name, table.name, index.columns.join(u','));
    return statements;
}

bool tabela_existe(const QString& name)
{
    const QStringList existing = Database::handle().tables(QSql::Tables);
    for (const QString& t : existing)
        if (t.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

int versao_esquema()
{
    if (!tabela_existe(QStringLiteral("BILVERSAO"))) return 0;
    const QVariant v = valor_unico(QStringLiteral("SELECT MAX(V_VERSAO) FROM BILVERSAO"));
    return v.isNull() ? 0 : v.toInt();
}

namespace {

// Names the schema lock of PostgreSQL and SQL Server; any number no other program uses.
constexpr qint64 chave_trava_esquema = 0x42494C56;  // "BILV"

QSet<QString> tabelas_do_banco()
{
    QSet<QString> existentes;
    for (const QString& t : Database::handle().tables(QSql::Tables)) existentes.insert(t.toUpper());
    return existentes;
}

// Runs `passo`, and when it fails because another workstation did the same meanwhile (Firebird,
// where schema changes are not serialised), takes `feito` as the answer.
void tolera_concorrente(const std::function<void()>& passo, const std::function<bool()>& feito)
{
    try {
        passo();
    } catch (const DbError&) {
        if (!feito()) throw;
    }
}

void cria_tabela(const TableDef& table)
{
    tolera_concorrente([&] {
        for (const QString& sql : createStatements(table, Database::dialect())) executa(sql);
    }, [&] { return tabela_existe(table.name); });
}

void cria_tabela_versao()
{
    tolera_concorrente([] {
        executa(QStringLiteral("CREATE TABLE BILVERSAO (V_VERSAO INTEGER NOT NULL, V_DATA %1, PRIMARY KEY (V_VERSAO))")
                    .arg(Database::dialect().columnType(ColumnType::Date, 0, 0)));
    }, [] { return tabela_existe(QStringLiteral("BILVERSAO")); });
}

void registra_versao(int versao)
{
    tolera_concorrente([versao] {
        executa(QStringLiteral("INSERT INTO BILVERSAO (V_VERSAO, V_DATA) VALUES (?,?)"), {versao, QDate::currentDate()});
    }, [versao] { return versao_esquema() >= versao; });
}

// This program's own upgrades: the tables each schema version added, created when missing.
// Version 1 is BILVERSAO itself. A new table of the program gets a new version here, and
// versao_esquema_atual goes up with it.
const QMap<int, QStringList>& tabelas_por_versao()
{
    static const QMap<int, QStringList> versoes = {{2, {QStringLiteral("BILNUMERO")}}};
    return versoes;
}

// Version 3: the mail password is kept encrypted (common/cofre.h), longer than the clear text.
// SQLite keeps text of any length in a VARCHAR column and needs nothing.
void alarga_senha_do_email()
{
    const Dialect& d = Database::dialect();
    if (d.protocol() == Protocol::SQLite || !tabela_existe(QStringLiteral("BILPARAM"))) return;
    const QString tipo = d.columnType(ColumnType::Varchar, 160, 0);
    const QString forma = d.protocol() == Protocol::MSSQL ? QStringLiteral("ALTER TABLE BILPARAM ALTER COLUMN E_SER4 %1")
                                                           : QStringLiteral("ALTER TABLE BILPARAM ALTER COLUMN E_SER4 TYPE %1");
    executa(forma.arg(tipo));
}

void aplica_versao(int versao)
{
    if (versao == 1) cria_tabela_versao();
    if (versao == 3) alarga_senha_do_email();
    for (const QString& nome : tabelas_por_versao().value(versao))
        if (!tabela_existe(nome)) cria_tabela(*tabela(nome));
}

void cria_tudo()
{
    for (const TableDef& table : tabelas()) cria_tabela(table);
    cria_tabela_versao();
    for (int v = 1; v <= versao_esquema_atual; ++v) registra_versao(v);
}

void atualiza()
{
    if (banco_vazio()) {
        cria_tudo();
        return;
    }
    for (int v = versao_esquema() + 1; v <= versao_esquema_atual; ++v) {
        aplica_versao(v);
        registra_versao(v);
    }
}

// Workstations starting together on the same database: where DDL is transactional, the whole
// check-and-change runs in one transaction behind the schema lock, so the second one finds the
// first one's work done; elsewhere each statement commits alone and tolera_concorrente absorbs
// what the other did meanwhile.
void em_serie(const std::function<void()>& passo)
{
    const Dialect& d = Database::dialect();
    if (!d.ddlInTransaction()) {
        passo();
        return;
    }
    Transaction tx;
    if (!d.schemaLock().isEmpty()) executa(d.schemaLock(), {chave_trava_esquema});
    passo();
    tx.commit();
}

}  // namespace

bool banco_vazio() { return Database::handle().tables(QSql::Tables).isEmpty(); }

QStringList tabelas_ausentes()
{
    const QSet<QString> existentes = tabelas_do_banco();
    QStringList ausentes;
    for (const TableDef& t : tabelas())
        if (!existentes.contains(t.name.toUpper())) ausentes << t.name;
    return ausentes;
}

void cria_esquema()
{
    // Nothing to change (every start but the first after an upgrade) takes no lock at all.
    if (banco_vazio() || versao_esquema() < versao_esquema_atual) em_serie(atualiza);
    QStringList ausentes = tabelas_ausentes();
    if (!ausentes.isEmpty() && !Database::dialect().ddlInTransaction()) {
        // Unserialised schema changes: another workstation may be creating the tables right now.
        // It gets the lock wait to finish before the missing ones are reported.
        const QDeadlineTimer prazo(std::chrono::seconds(std::max(1, Database::settings().espera_bloqueio)));
        while (!ausentes.isEmpty() && !prazo.hasExpired()) {
            QThread::msleep(200);
            ausentes = tabelas_ausentes();
        }
    }
    if (!ausentes.isEmpty())
        throw DbError(QStringLiteral("Tabelas não encontradas no Banco de Dados: %1.").arg(ausentes.join(QStringLiteral(", "))));
}

}  // namespace db
