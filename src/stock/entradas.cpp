/*
 * Splits a typed ticket range into whole books and decides whether they may be stored or deleted,
 * leaving the row access to the `bilhetes` functions. A new entry is split first, then checked for
 * overlap and inserted inside one transaction; a deletion follows the result the ledger gives
 * inside its own transaction. Refusals travel as message texts, so an empty optional means the
 * operation went through. Paths that refuse after a transaction has begun return before its
 * commit.
 */
#include "stock/entradas.h"
#include "common/db/transaction.h"

using namespace Qt::StringLiterals;

namespace entradas {

QString mensagem_grupos(int por_talao)
{
    return u"Intervalo incoerente para formação de grupos de "_s + QString::number(por_talao) + u" passagens"_s;
}

QString mensagem_inicio(int inicio, int por_talao)
{
    // For ticket 75 in books of 50 the first ticket is 51, so the text offers 1, 51, 101 and says
    // that 75 belongs to book 51 to 100.
    const int primeiro = bilhetes::primeiro_do_talao(inicio, por_talao);
    return u"Iniciante incoerente: os talões de %1 passagens começam em 1, %2, %3, ... "
           "(o bilhete %4 pertence ao talão %5 a %6)"_s
        .arg(por_talao)
        .arg(por_talao + 1)
        .arg(2 * por_talao + 1)
        .arg(inicio)
        .arg(primeiro)
        .arg(primeiro + por_talao - 1);
}

QString mensagem_sobreposta(const QString& documento)
{
    return u"Numeração Total ou Parcial pertencente a AIDF Nº "_s + documento;
}

Divisao divide(int inicio, int fim, int por_talao, const QDate& data)
{
    // Widened to 64 bits because the count of a very wide range would not fit an int. A reversed
    // range gives zero or less and falls under the minimum below.
    const qint64 quantidade = qint64(fim) - inicio + 1;
    // The test for `por_talao` must come first, since the remainder on the next check would
    // otherwise divide by zero.
    if (por_talao <= 0 || inicio <= 0 || quantidade < por_talao) return {{}, mensagem_intervalo};
    if (quantidade % por_talao != 0) return {{}, mensagem_grupos(por_talao)};
    if (!bilhetes::abre_talao(inicio, por_talao)) return {{}, mensagem_inicio(inicio, por_talao)};
    Divisao d;
    // The checks above guarantee that the last step ends exactly on `fim`: 51 to 150 in books of
    // 50 gives 51-100 and 101-150.
    for (int v = inicio; v <= fim; v += por_talao) d.livros << Livro{v, v + por_talao - 1, por_talao, data, em_estoque};
    return d;
}

QList<Livro> le(const Chave& chave)
{
    QList<Livro> livros;
    for (const bilhetes::Talao& t : bilhetes::taloes_da_entrada(chave.empresa, chave.documento, chave.serie))
        livros << Livro{t.primeiro, t.ultimo, t.quantidade, t.data, t.portador == u'E' ? em_estoque : QString()};
    return livros;
}

std::optional<QString> sobreposicao(const Chave& chave, int inicio, int fim)
{
    const std::optional<bilhetes::Talao> t = bilhetes::talao_na_faixa(chave.empresa, chave.serie, inicio, fim);
    if (!t) return std::nullopt;
    return mensagem_sobreposta(t->documento);
}

std::optional<QString> inclui(const Chave& chave, const QDate& data, int inicio, int fim, int por_talao)
{
    const Divisao d = divide(inicio, fim, por_talao, data);
    if (!d.recusa.isEmpty()) return d.recusa;
    // Checked again where it is written: another workstation may have entered the range meanwhile.
    db::Transaction tx;
    // Nothing has been written yet when this returns, and the transaction ends without a commit.
    if (std::optional<QString> recusa = sobreposicao(chave, inicio, fim)) return recusa;
    bilhetes::insere_entrada({chave.empresa, chave.documento, chave.serie, data, inicio, fim, por_talao});
    tx.commit();
    return std::nullopt;
}

std::optional<QString> recusa_da_exclusao(const Chave& chave)
{
    // Read without a lock, so this is an early answer; `exclui` decides again on locked rows. A
    // key without books is not refused.
    for (const bilhetes::Talao& t : bilhetes::taloes_da_entrada(chave.empresa, chave.documento, chave.serie))
        if (!bilhetes::intacto(t)) return mensagem_fora_do_estoque;
    return std::nullopt;
}

std::optional<QString> exclui(const Chave& chave)
{
    db::Transaction tx;
    const bilhetes::Remocao r = bilhetes::remove_entrada(chave.empresa, chave.documento, chave.serie);
    // `Ausente` is not refused: an entry that is already gone ends like a deleted one.
    if (r == bilhetes::Remocao::Usada) return mensagem_fora_do_estoque;
    tx.commit();
    return std::nullopt;
}

// Grouped in a derived table, so that the look-up pages over the entries by their columns.
db::Listagem consulta(const QString& empresa)
{
    // The date belongs to the grouping, so one AIDF and series stored under two dates shows as two
    // lines. B_EMP is selected inside the derived table because the company filter is applied
    // outside it. Each order lists all three key columns, which leaves no ties between lines of a
    // company.
    return db::Listagem()
        .coluna(u"B_DOC"_s).coluna(u"B_SER"_s).coluna(u"B_DAT"_s, db::Listagem::Tipo::Data)
        .coluna(u"MI"_s, db::Listagem::Tipo::Numero).coluna(u"MA"_s, db::Listagem::Tipo::Numero)
        .coluna(u"QT"_s, db::Listagem::Tipo::Numero)
        .de(u"(SELECT B_EMP, B_DOC, B_SER, B_DAT, MIN(B_INI) AS MI, MAX(B_FIN) AS MA, COUNT(*) AS QT "
            "FROM BILBILHE GROUP BY B_EMP, B_DOC, B_SER, B_DAT) ENTRADAS"_s)
        .onde(u"B_EMP=?"_s, {empresa})
        .chave({u"B_DOC"_s, u"B_SER"_s, u"B_DAT"_s})
        .ordem(u"AIDF"_s, {u"B_DOC"_s, u"B_SER"_s, u"B_DAT"_s})
        .ordem(u"SÉRIE"_s, {u"B_SER"_s, u"B_DOC"_s, u"B_DAT"_s})
        .ordem(u"DATA"_s, {u"B_DAT"_s, u"B_DOC"_s, u"B_SER"_s});
}

}  // namespace entradas
