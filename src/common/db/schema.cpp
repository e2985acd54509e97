#include "common/db/schema.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include <QDate>
#include <QDeadlineTimer>
#include <QThread>
#include <chrono>
#include <utility>
#include <QMap>
#include <QSet>

namespace db {

QStringList TableDef::columnNames() const
{
    QStringList names;
    for (const ColumnDef& c : columns) names << c.name;
    return names;
}

const ColumnDef* TableDef::column(const QString& name) const
{
    for (const ColumnDef& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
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
    for (const IndexDef& index : table.indexes) statements << createIndexStatement(table, index, dialect);
    return statements;
}

QString createIndexStatement(const TableDef& table, const IndexDef& index, const Dialect& dialect)
{
    const bool postgres = dialect.protocol() == Protocol::PostgreSQL;
    QStringList colunas;
    for (const QString& nome : index.columns) {
        const ColumnDef* c = table.column(nome);
        const bool anulavel = c && !c->notNull && !table.primaryKey.contains(nome);
        colunas << (postgres && index.vazios_primeiro && anulavel ? nome + QStringLiteral(" NULLS FIRST") : nome);
    }
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(index.name, table.name, colunas.join(u','));
}

bool indice_existe(const QString& name)
{
    QString sql;
    switch (Database::dialect().protocol()) {
    case Protocol::SQLite: sql = QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND UPPER(name)=?"); break;
    case Protocol::PostgreSQL: sql = QStringLiteral("SELECT indexname FROM pg_indexes WHERE UPPER(indexname)=?"); break;
    case Protocol::Firebird:
        sql = QStringLiteral("SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE UPPER(TRIM(RDB$INDEX_NAME))=?");
        break;
    case Protocol::MSSQL: sql = QStringLiteral("SELECT name FROM sys.indexes WHERE UPPER(name)=?"); break;
    }
    return valor_unico(sql, {name.toUpper()}).isValid();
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

void cria_tabela(const TableDef& table)
{
    for (const QString& sql : createStatements(table, Database::dialect())) executa(sql);
}

void cria_tabela_versao()
{
    executa(QStringLiteral("CREATE TABLE BILVERSAO (V_VERSAO INTEGER NOT NULL, V_DATA %1, PRIMARY KEY (V_VERSAO))")
                .arg(Database::dialect().columnType(ColumnType::Date, 0, 0)));
}

// This program's own upgrades: the tables each schema version added, created when missing.
// Version 1 is BILVERSAO itself. A new table of the program gets a new version here, and
// versao_esquema_atual goes up with it.
const QMap<int, QStringList>& tabelas_por_versao()
{
    static const QMap<int, QStringList> versoes = {
        {2, {QStringLiteral("BILNUMERO")}},
        {5, {QStringLiteral("BILAJUSTES")}},
        {6, {QStringLiteral("BILTRANS_ORIGEM")}},
        {7, {QStringLiteral("BILEMBAGENT")}},
    };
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

// Version 4: the look-ups page by their sort columns; databases created before get the indexes
// that takes on the tables they have.
void cria_indices_ausentes()
{
    for (const TableDef& table : tabelas()) {
        if (table.indexes.isEmpty() || !tabela_existe(table.name)) continue;
        for (const IndexDef& index : table.indexes)
            if (!indice_existe(index.name)) executa(createIndexStatement(table, index, Database::dialect()));
    }
}

void aplica_versao(int versao)
{
    if (versao == 1 && !tabela_existe(QStringLiteral("BILVERSAO"))) cria_tabela_versao();
    if (versao == 3) alarga_senha_do_email();
    if (versao == 4) cria_indices_ausentes();
    for (const QString& nome : tabelas_por_versao().value(versao))
        if (!tabela_existe(nome)) cria_tabela(*tabela(nome));
}

// The structure a start must change, rows apart: every table on an empty database, otherwise the
// upgrades after the recorded version.
void altera_estrutura(bool vazio, int versao)
{
    if (vazio) {
        for (const TableDef& table : tabelas()) cria_tabela(table);
        cria_tabela_versao();
        return;
    }
    for (int v = versao + 1; v <= versao_esquema_atual; ++v) aplica_versao(v);
}

void registra_versoes_depois_de(int versao)
{
    for (int v = versao + 1; v <= versao_esquema_atual; ++v)
        executa(QStringLiteral("INSERT INTO BILVERSAO (V_VERSAO, V_DATA) VALUES (?,?)"), {v, QDate::currentDate()});
}

bool esquema_em_dia() { return !banco_vazio() && versao_esquema() >= versao_esquema_atual; }

// One start's schema change, all or nothing. The state is read again inside the transaction:
// behind the schema lock (PostgreSQL, SQL Server; SQLite's write transaction) a workstation that
// waited finds the first one's work done. Firebird has no such lock and its schema changes take
// effect only at commit: the structure commits in one transaction, the version rows in the next,
// and of two workstations creating the same tables only one commit goes through; the other's
// whole transaction fails and is rolled back (cria_esquema looks again).
void atualiza_em_serie()
{
    const Dialect& d = Database::dialect();
    {
        Transaction estrutura;
        if (!d.schemaLock().isEmpty()) executa(d.schemaLock(), {chave_trava_esquema});
        if (esquema_em_dia()) return;
        const bool vazio = banco_vazio();
        const int versao = vazio ? 0 : versao_esquema();
        altera_estrutura(vazio, versao);
        if (d.ddlInTransaction()) {
            registra_versoes_depois_de(versao);
            estrutura.commit();
            return;
        }
        estrutura.commit();
    }
    // A start that stopped between the two commits left a complete structure without its rows:
    // the next one records them.
    Transaction linhas;
    registra_versoes_depois_de(versao_esquema());
    linhas.commit();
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

namespace {

// What another workstation's schema change alters: the tables and the recorded version.
std::pair<qsizetype, int> estado_do_esquema() { return {tabelas_do_banco().size(), versao_esquema()}; }

// After a failed change: true when another workstation changed the schema meanwhile, waiting a
// moment for it to commit its version rows (on Firebird they come in a second transaction, after
// the tables another start may have collided with).
bool outra_estacao_mudou(const std::pair<qsizetype, int>& antes)
{
    const QDeadlineTimer prazo(std::chrono::seconds(1));
    while (estado_do_esquema() == antes) {
        if (prazo.hasExpired()) return false;
        QThread::msleep(50);
    }
    return true;
}

}  // namespace

void cria_esquema()
{
    // Nothing to change (every start but the first after an upgrade) takes no lock at all.
    // A change that failed while another workstation changed the schema lost the race to it (its
    // own work is rolled back whole): the schema is looked at again. A failure with nothing
    // changed meanwhile is the start's own.
    for (int tentativa = 1; !esquema_em_dia(); ++tentativa) {
        const std::pair<qsizetype, int> antes = estado_do_esquema();
        try {
            atualiza_em_serie();
        } catch (const DbError&) {
            if (tentativa >= 5 || !outra_estacao_mudou(antes)) throw;
        }
    }
    const QStringList ausentes = tabelas_ausentes();
    if (!ausentes.isEmpty())
        throw DbError(QStringLiteral("Tabelas não encontradas no Banco de Dados: %1.").arg(ausentes.join(QStringLiteral(", "))));
}

}  // namespace db
