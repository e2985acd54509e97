#include "migracao/migracao.h"
#include "common/db/db_error.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/db/transaction.h"
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace migracao {

namespace {

const QString nome_da_origem = u"bilheteria-origem"_s;
// The rows of one multi-row INSERT batch.
constexpr int linhas_por_lote = 500;

// The source's connection, open for the run and removed at its end whatever happens.
class Origem {
public:
    explicit Origem(const db::ConnectionSettings& s)
    {
        QString erro;
        if (!db::abre_conexao(s, nome_da_origem, &erro))
            throw Erro(u"Não foi possível abrir o banco de origem (%1): %2"_s.arg(s.protocol, erro));
        aberta_ = true;
        protocolo_ = *db::protocolFromText(s.protocol);
    }
    ~Origem()
    {
        if (!aberta_) return;
        {
            QSqlDatabase c = conexao();
            c.rollback();
            c.close();
        }
        QSqlDatabase::removeDatabase(nome_da_origem);
    }
    Origem(const Origem&) = delete;
    Origem& operator=(const Origem&) = delete;

    QSqlDatabase conexao() const { return QSqlDatabase::database(nome_da_origem, false); }

    // Every table read in one snapshot, so that the copy is of one moment even if a workstation
    // was left running.
    void inicia_leitura()
    {
        QSqlDatabase c = conexao();
        if (!c.transaction()) throw Erro(u"O banco de origem recusou a leitura: %1"_s.arg(db::texto_do_servidor(c.lastError())));
        if (protocolo_ == db::Protocol::PostgreSQL) executa(u"SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"_s);
    }

    QStringList tabelas() const { return conexao().tables(QSql::Tables); }

    QVariant valor(const QString& sql)
    {
        QSqlQuery q(conexao());
        if (!q.exec(sql)) throw Erro(u"O banco de origem recusou a leitura: %1"_s.arg(db::texto_do_servidor(q.lastError())));
        return q.next() ? q.value(0) : QVariant();
    }

private:
    void executa(const QString& sql)
    {
        QSqlQuery q(conexao());
        if (!q.exec(sql)) throw Erro(u"O banco de origem recusou a leitura: %1"_s.arg(db::texto_do_servidor(q.lastError())));
    }

    bool aberta_ = false;
    db::Protocol protocolo_ = db::Protocol::SQLite;
};

// The target is closed at the end of the run, whatever happens.
struct FechaDestino {
    ~FechaDestino() { db::Database::close(); }
};

QSet<QString> em_maiusculas(const QStringList& nomes)
{
    QSet<QString> s;
    for (const QString& n : nomes) s.insert(n.toUpper());
    return s;
}

// The source holds the whole schema at this program's version.
void confere_origem(Origem& origem)
{
    const QSet<QString> existentes = em_maiusculas(origem.tabelas());
    QStringList ausentes;
    for (const db::TableDef& t : db::tabelas())
        if (!existentes.contains(t.name.toUpper())) ausentes << t.name;
    if (!existentes.contains(u"BILVERSAO"_s)) ausentes << u"BILVERSAO"_s;
    if (!ausentes.isEmpty())
        throw Erro(u"O banco de origem não tem as tabelas %1. Abra-o uma vez com esta versão do programa "
                   "(que o atualiza) e repita."_s.arg(ausentes.join(u", "_s)));
    const int versao = origem.valor(u"SELECT MAX(V_VERSAO) FROM BILVERSAO"_s).toInt();
    if (versao < db::versao_esquema_atual)
        throw Erro(u"O banco de origem está na versão %1 do esquema e esta versão do programa usa a %2. Abra-o "
                   "uma vez com esta versão do programa (que o atualiza) e repita."_s.arg(versao).arg(db::versao_esquema_atual));
    if (versao > db::versao_esquema_atual)
        throw Erro(u"O banco de origem está na versão %1 do esquema, mais nova que a %2 desta versão do programa: "
                   "use a versão do programa que o criou."_s.arg(versao).arg(db::versao_esquema_atual));
}

qint64 linhas_da_tabela(const QString& tabela)
{
    const QString nome = db::Database::handle().driver()->escapeIdentifier(tabela, QSqlDriver::TableName);
    return db::valor_unico(u"SELECT COUNT(*) FROM %1"_s.arg(nome)).toLongLong();
}

// The target has no tables (its schema is created in the run's transaction), or the schema's
// tables without rows (made by bilheteria-cria-banco or a first start of the program). Returns
// whether the schema must be created.
bool confere_destino_vazio()
{
    if (db::banco_vazio()) return true;
    for (const QString& tabela : db::Database::handle().tables(QSql::Tables)) {
        if (tabela.compare(u"BILVERSAO"_s, Qt::CaseInsensitive) == 0) continue;
        if (const qint64 n = linhas_da_tabela(tabela)) {
            const db::TableDef* doEsquema = db::tabela(tabela);
            throw Erro(u"O banco de destino não está vazio: a tabela %1 tem %2 linhas. Nada foi gravado; a cópia "
                       "só é feita num banco novo."_s.arg(doEsquema ? doEsquema->name : tabela).arg(n));
        }
    }
    const QStringList ausentes = db::tabelas_ausentes();
    if (!ausentes.isEmpty() || db::versao_esquema() != db::versao_esquema_atual)
        throw Erro(u"O banco de destino tem tabelas, mas não o esquema desta versão do programa (%1). Nada foi "
                   "gravado; a cópia só é feita num banco novo."_s
                       .arg(ausentes.isEmpty() ? u"versão %1"_s.arg(db::versao_esquema())
                                               : u"faltam %1"_s.arg(ausentes.join(u", "_s))));
    return false;
}

QString select_da_tabela(const db::TableDef& t)
{
    return u"SELECT %1 FROM %2"_s.arg(t.columnNames().join(u','), t.name);
}

// The row's key as the site would look it up: the primary key's columns and values.
QString chave_da_linha(const db::TableDef& t, const QList<Valor>& linha)
{
    QStringList partes;
    const QStringList colunas = t.primaryKey.isEmpty() ? t.columnNames().mid(0, 3) : t.primaryKey;
    for (const QString& c : colunas) {
        const qsizetype i = t.columnNames().indexOf(c);
        if (i < 0 || i >= linha.size()) continue;
        partes << c + u'=' + (linha[i].nulo ? u"(nulo)"_s : u'"' + linha[i].texto + u'"');
    }
    return partes.join(u", "_s);
}

// Reads every row of `t` through `conexao`, each as its canonical values; `linha` gets them.
// A value that cannot be read as its column's type ends the run (Erro naming the row).
Leitura leitura_de(const QSqlDatabase& conexao)
{
    return conexao.driverName() == u"QSQLITE" ? Leitura::Sqlite : Leitura::Servidor;
}

void le_linhas(const QSqlDatabase& conexao, const db::TableDef& t, db::Protocol destino, const QString& lado,
               const std::function<void(const QList<Valor>&)>& linha)
{
    QSqlQuery q(conexao);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(select_da_tabela(t)))
        throw Erro(u"Tabela %1: o banco de %2 recusou a leitura: %3"_s.arg(t.name, lado, db::texto_do_servidor(q.lastError())));
    QList<Valor> valores(t.columns.size());
    const Leitura leitura = leitura_de(conexao);
    while (q.next()) {
        for (qsizetype i = 0; i < t.columns.size(); ++i) {
            try {
                valores[i] = valor_canonico(t.columns[i], q.value(int(i)), leitura, destino);
            } catch (const ValorInvalido& e) {
                // The key columns read so far, for the site to find the row.
                const QList<Valor> lidos = valores.mid(0, i);
                throw Erro(u"Tabela %1, coluna %2, linha %3: %4. Nada foi gravado no destino; corrija a linha na "
                           "origem e repita."_s.arg(t.name, t.columns[i].name, chave_da_linha(t, lidos), e.motivo));
            }
        }
        linha(valores);
    }
    if (q.lastError().isValid())
        throw Erro(u"Tabela %1: a leitura no banco de %2 falhou: %3"_s.arg(t.name, lado, db::texto_do_servidor(q.lastError())));
}

// Copies one table and returns what was read from the source.
Soma copia_tabela(const QSqlDatabase& origem, const db::TableDef& t)
{
    Soma soma;
    // The keys of the latest batch, to name a row the server refuses.
    QStringList chaves(linhas_por_lote);
    db::InsercaoEmLote insercao(t.name, [&](qsizetype posicao, const db::DbError& e) {
        throw Erro(u"Tabela %1, linha %2: o servidor de destino recusou a linha: %3. Nada foi gravado no "
                   "destino."_s.arg(t.name, chaves[posicao % linhas_por_lote], e.servidor()));
    }, linhas_por_lote);
    const db::Protocol destino = db::Database::protocol();
    le_linhas(origem, t, destino, u"origem"_s, [&](const QList<Valor>& linha) {
        chaves[soma.linhas() % linhas_por_lote] = chave_da_linha(t, linha);
        soma.adiciona(linha);
        for (qsizetype i = 0; i < t.columns.size(); ++i) insercao.set(t.columns[i].name, linha[i].gravavel);
        insercao.adiciona();
    });
    insercao.descarrega();
    return soma;
}

}  // namespace

Soma soma_da_tabela(const QSqlDatabase& conexao, const db::TableDef& tabela)
{
    Soma soma;
    le_linhas(conexao, tabela, db::Protocol::SQLite, u"leitura"_s, [&](const QList<Valor>& linha) { soma.adiciona(linha); });
    return soma;
}

QList<TabelaCopiada> migra(const db::ConnectionSettings& origem, const db::ConnectionSettings& destino,
                           const Andamento& andamento)
{
    const auto protocolo_destino = db::protocolFromText(destino.protocol);
    if (!protocolo_destino)
        throw Erro(u"Protocolo desconhecido no destino: \"%1\""_s.arg(destino.protocol));
    if (!db::Dialect::forProtocol(*protocolo_destino)->ddlInTransaction())
        throw Erro(u"O destino (%1) não cria tabelas dentro de uma transação: uma falha no meio deixaria tabelas "
                   "para trás. Use PostgreSQL como destino."_s.arg(destino.protocol));

    Origem fonte(origem);
    fonte.inicia_leitura();
    confere_origem(fonte);

    FechaDestino fecha;
    QString erro;
    if (!db::Database::open(destino, &erro))
        throw Erro(u"Não foi possível abrir o banco de destino (%1): %2"_s.arg(destino.protocol, erro));

    QList<TabelaCopiada> copiadas;
    QString tabela_atual;
    try {
        db::Transaction tx;
        if (confere_destino_vazio()) db::cria_esquema();
        for (const db::TableDef& t : db::tabelas()) {
            tabela_atual = t.name;
            copiadas.append({t.name, copia_tabela(fonte.conexao(), t)});
            if (andamento) andamento(t.name, copiadas.last().soma.linhas());
        }
        // What the target will hold, read back inside the transaction before it commits.
        for (const TabelaCopiada& c : copiadas) {
            tabela_atual = c.nome;
            const Soma lida = soma_da_tabela(db::Database::handle(), *db::tabela(c.nome));
            if (lida.linhas() != c.soma.linhas() || !(lida == c.soma))
                throw Erro(u"Tabela %1: o destino não confere com a origem (origem: %2 linhas, soma %3; destino: %4 "
                           "linhas, soma %5). Nada foi gravado no destino."_s
                               .arg(c.nome).arg(c.soma.linhas()).arg(c.soma.hex()).arg(lida.linhas()).arg(lida.hex()));
        }
        tabela_atual.clear();
        tx.commit();
    } catch (const db::DbError& e) {
        const QString motivo = u"banco de destino recusou a operação: %1. Nada foi gravado no destino."_s.arg(e.servidor());
        throw Erro(tabela_atual.isEmpty() ? u"O "_s + motivo : u"Tabela %1: o %2"_s.arg(tabela_atual, motivo));
    }
    // Fresh statistics for the planner (a table the server never analysed is planned as a full
    // scan). The copy is committed already: a failure here only leaves that to the server.
    if (db::Database::protocol() == db::Protocol::PostgreSQL) {
        try {
            db::executa(u"ANALYZE"_s);
        } catch (const db::DbError&) {
        }
    }
    return copiadas;
}

}  // namespace migracao
