#include "common/db/transaction.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {
// A tenta() running on the server's savepoint `nome`.
struct Ponto {
    QString nome;
    int profundidade = 0;  // transactions open when it began: deeper ones are inside it
    bool falhou = false;   // something in it failed: it ends back at its savepoint
    QString motivo;        // the first failure's text
};

// The one operation of the connection (statements never overlap).
struct Estado {
    int profundidade = 0;
    bool condenada = false;
    bool desfeita = false;  // already rolled back on the server
    QString motivo;
    Falha falha = Falha::Comando;
    QString servidor;       // the server's words of the failure, when the motive is the system's
    QList<Ponto> pontos;    // the tenta() running, innermost last
};

Estado& estado()
{
    static Estado e;
    return e;
}

QString motivo_padrao()
{
    return QStringLiteral("A operação foi interrompida antes do fim; nada foi gravado.");
}

void executa_controle(const QString& sql)
{
    QSqlQuery q(Database::handle());
    if (!q.exec(sql)) throw erro_do_servidor(q.lastError(), sql);
}

// Runs a savepoint statement; false when the server refused it.
bool executa_ponto(const QString& sql)
{
    if (sql.isEmpty()) return true;  // a server without the statement (no release on SQL Server)
    QSqlQuery q(Database::handle());
    return q.exec(sql);
}

// Rolls the server's transaction back once; errors are moot (a lost connection has none left).
void desfaz()
{
    Estado& e = estado();
    e.pontos.clear();  // gone with the transaction
    if (e.desfeita) return;
    e.desfeita = true;
    QSqlDatabase dbh = Database::handle();
    if (!Database::dialect().beginWrite().isEmpty()) {
        QSqlQuery q(dbh);
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        dbh.rollback();
    }
}
}  // namespace

Transaction::Transaction()
{
    outermost_ = estado().profundidade == 0;
    if (outermost_) {
        Database::garante_conexao();
        Database::confere_arquivos();
        QSqlDatabase dbh = Database::handle();
        const QString begin = Database::dialect().beginWrite();
        if (!begin.isEmpty()) executa_controle(begin);
        else if (!dbh.transaction()) throw erro_do_servidor(dbh.lastError(), QStringLiteral("BEGIN"));
        estado() = Estado{};
    } else {
        recusa_se_condenada({});
    }
    ++estado().profundidade;
}

Transaction::~Transaction()
{
    Estado& e = estado();
    --e.profundidade;
    if (done_) return;
    if (outermost_) {
        desfaz();
        e = Estado{};
    } else if (!e.condenada) {
        if (!e.pontos.isEmpty() && e.pontos.last().profundidade <= e.profundidade) {
            // Abandoned inside a tenta(): its savepoint undoes it, the operation goes on.
            Ponto& ponto = e.pontos.last();
            if (!ponto.falhou) ponto.motivo = motivo_padrao();
            ponto.falhou = true;
            return;
        }
        // Abandoned without a failure (the handler returned early): the outermost rolls back.
        e.condenada = true;
        e.motivo = motivo_padrao();
    }
}

void Transaction::commit()
{
    if (done_) return;
    if (estado().condenada && outermost_) desfaz();
    recusa_se_condenada(QStringLiteral("COMMIT"));
    if (outermost_) {
        if (Database::arquivos_em_risco()) {
            // Committed now, the operation could go into a -wal another process has deleted.
            Database::marca_conexao_perdida();
            condena(mensagem_conexao_perdida(), Falha::ConexaoPerdida);
            recusa_se_condenada(QStringLiteral("COMMIT"));
        }
        QSqlDatabase dbh = Database::handle();
        if (!Database::dialect().beginWrite().isEmpty()) executa_controle(QStringLiteral("COMMIT"));
        else if (!dbh.commit()) throw erro_do_servidor(dbh.lastError(), QStringLiteral("COMMIT"));
        estado().desfeita = true;  // nothing left to roll back
    }
    done_ = true;
}

bool Transaction::active() { return estado().profundidade > 0; }
bool Transaction::condenada() { return estado().condenada; }

void Transaction::condena(const QString& motivo, Falha falha, const QString& servidor)
{
    Estado& e = estado();
    if (e.profundidade == 0) return;
    e.condenada = true;
    if (!motivo.isEmpty() || e.motivo.isEmpty()) {
        e.motivo = motivo.isEmpty() ? motivo_padrao() : motivo;
        e.falha = falha;
        e.servidor = servidor;
    }
    desfaz();
}

void Transaction::recusa_se_condenada(const QString& statement)
{
    const Estado& e = estado();
    if (e.profundidade > 0 && e.condenada) throw DbError(e.motivo, statement, e.falha, e.servidor);
}

bool Transaction::volta_ao_ponto_de_salvamento(const QString& motivo)
{
    Estado& e = estado();
    if (e.condenada || e.pontos.isEmpty()) return false;
    Ponto& ponto = e.pontos.last();
    if (!ponto.falhou) ponto.motivo = motivo;
    ponto.falhou = true;
    return executa_ponto(Database::dialect().rollbackToSavepoint(ponto.nome));
}

std::optional<DbError> tenta(const std::function<void()>& trabalho)
{
    if (!Transaction::active()) throw DbError(QStringLiteral("Ponto de salvamento fora de uma transação"));
    Transaction::recusa_se_condenada({});
    Estado& e = estado();
    const QString nome = QStringLiteral("BIL_PONTO_%1").arg(e.pontos.size() + 1);
    executa_controle(Database::dialect().savepoint(nome));
    e.pontos.append(Ponto{nome, e.profundidade, false, {}});
    // Whatever ends `trabalho` (other exceptions too), its savepoint leaves the list.
    const auto retira = [nome] {
        Estado& e = estado();
        if (!e.pontos.isEmpty() && e.pontos.last().nome == nome) e.pontos.removeLast();
    };
    struct AoSair {
        std::function<void()> acao;
        ~AoSair() { acao(); }
    } ao_sair{retira};

    std::optional<DbError> falha;
    try {
        trabalho();
    } catch (const DbError& erro) {
        if (Transaction::condenada()) throw;  // a lock or a lost connection: the operation is over
        falha = erro;
        e.pontos.last().falhou = true;
    }
    // Doomed by a failure `trabalho` caught itself: the operation is over all the same.
    Transaction::recusa_se_condenada(nome);
    const Ponto ponto = e.pontos.last();
    if (ponto.falhou && !falha) falha = DbError(ponto.motivo.isEmpty() ? motivo_padrao() : ponto.motivo);
    // A savepoint the server cannot go back to or release is a failure of the statement around
    // it: the enclosing tenta() absorbs it, or else it dooms the operation.
    const auto termina = [&](const QString& sql) {
        if (sql.isEmpty()) return;
        QSqlQuery q(Database::handle());
        if (q.exec(sql)) return;
        retira();
        throw erro_do_servidor(q.lastError(), sql);
    };
    const Dialect& dialeto = Database::dialect();
    if (ponto.falhou) termina(dialeto.rollbackToSavepoint(nome));
    termina(dialeto.releaseSavepoint(nome));
    return falha;
}

}  // namespace db
