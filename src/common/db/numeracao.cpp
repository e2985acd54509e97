#include "common/db/numeracao.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/money.h"

namespace db {

namespace {
const QString tabela = QStringLiteral("BILNUMERO");

// Creates the row at 0 when missing, then locks it by writing it.
void trava_linha(const QString& nome, const QString& incremento)
{
    if (!Transaction::active())
        throw DbError(QStringLiteral("Numeração fora de uma transação: %1").arg(nome));
    const Dialect& d = Database::dialect();
    Query cria(d.insertIfMissing(tabela, {QStringLiteral("N_SERIE"), QStringLiteral("N_ULTIMO")}, {QStringLiteral("N_SERIE")}));
    try {
        cria.add(nome).add(QStringLiteral("0")).exec();
    } catch (const DbError& e) {
        // Only a concurrent creation makes it fail: in Firebird's snapshot the other workstation's
        // new row is invisible and the insertion collides with it.
        if (e.falha() != Falha::ChaveDuplicada && e.falha() != Falha::Comando) throw;
        throw DbError(mensagem_bloqueio(), e.statement(), Falha::Bloqueio, e.servidor());
    }
    Query trava(QStringLiteral("UPDATE BILNUMERO SET N_ULTIMO=N_ULTIMO%1 WHERE N_SERIE=?").arg(incremento));
    trava.add(nome).exec();
}
}

qint64 proximo_numero(const QString& serie)
{
    trava_linha(serie, QStringLiteral("+1"));
    Query q(QStringLiteral("SELECT N_ULTIMO FROM BILNUMERO WHERE N_SERIE=?"));
    q.add(serie).exec();
    if (!q.next()) throw DbError(QStringLiteral("Série %1 não encontrada").arg(serie));
    return q.integer64(QStringLiteral("N_ULTIMO"));
}

void serializa(const QString& nome) { trava_linha(QStringLiteral("#") + nome, QString()); }

}  // namespace db
