#include "common/db/numeracao.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/money.h"
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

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

// The highest number stored in the series' rows; 0 when it has none.
qint64 maior_gravado(const NumerosGravados& gravados)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QStringList nomes{gravados.tabela, gravados.coluna};
    for (const auto& condicao : gravados.condicoes) nomes << condicao.first;
    for (const QString& nome : nomes)
        if (!identificador.match(nome).hasMatch())
            throw DbError(QStringLiteral("Nome inválido na numeração: %1").arg(nome));
    QStringList onde;
    for (const auto& condicao : gravados.condicoes) onde << condicao.first + QStringLiteral("=?");
    QString sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(gravados.coluna, gravados.tabela);
    if (!onde.isEmpty()) sql += QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
    Query q(sql);
    for (const auto& condicao : gravados.condicoes) q.add(condicao.second);
    q.exec();
    // Codes kept as zero-padded text read as their number.
    return q.next() && !q.value(0).isNull() ? q.text(0).trimmed().toLongLong() : 0;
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

qint64 proximo_numero(const QString& serie, const NumerosGravados& gravados)
{
    // The counter's row is locked first: the stored rows are read by one workstation at a time.
    const qint64 contador = proximo_numero(serie);
    const qint64 numero = std::max(contador, maior_gravado(gravados) + 1);
    if (numero != contador)
        Query(QStringLiteral("UPDATE BILNUMERO SET N_ULTIMO=? WHERE N_SERIE=?")).add(numero).add(serie).exec();
    return numero;
}

void serializa(const QString& nome) { trava_linha(QStringLiteral("#") + nome, QString()); }

}  // namespace db
