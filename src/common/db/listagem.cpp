/*
 * Turns a described listing into SELECT statements with their values in the order of the "?". The
 * setters collect columns, source, conditions, key and title orders; todas() and pagina() assemble
 * the text and leave running it to the caller. Paging keeps no position: a page is found by
 * comparing with a reference row, so the ORDER BY and that comparison are built from the same
 * completed column list and must agree on where empty values go.
 */
#include "common/db/listagem.h"
#include "common/db/database.h"

using namespace Qt::StringLiterals;

namespace db {

Listagem& Listagem::coluna(const QString& nome, const QString& expressao, Tipo tipo)
{
    colunas_ << Coluna{nome, expressao.isEmpty() ? nome : expressao, tipo};
    return *this;
}

Listagem& Listagem::de(const QString& origem)
{
    origem_ = origem;
    return *this;
}

Listagem& Listagem::onde(const QString& condicao, const QVariantList& valores)
{
    // The parentheses keep an OR inside one condition from mixing with the ANDs that join them.
    condicoes_ << u"("_s + condicao + u')';
    valores_ += valores;
    return *this;
}

Listagem& Listagem::distinta()
{
    distinta_ = true;
    return *this;
}

Listagem& Listagem::chave(const QStringList& nomes)
{
    chave_ = nomes;
    return *this;
}

Listagem& Listagem::ordem(const QString& titulo, const QStringList& nomes)
{
    ordens_.append({titulo, nomes});
    return *this;
}

const Listagem::Coluna* Listagem::coluna_chamada(const QString& nome) const
{
    for (const Coluna& c : colunas_)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

QStringList Listagem::ordem_do_titulo(const QString& titulo) const
{
    for (const auto& [t, nomes] : ordens_)
        if (t == titulo) return nomes;
    return {};
}

QStringList Listagem::ordem_completa(const QStringList& ordem) const
{
    QStringList completa = ordem;
    // Names compare without case: order "d" with key "D", "K" gives d, K.
    for (const QString& nome : chave_)
        if (!completa.contains(nome, Qt::CaseInsensitive)) completa << nome;
    return completa;
}

QString Listagem::expressao(const QString& nome) const
{
    const Coluna* c = coluna_chamada(nome);
    Q_ASSERT_X(c, "Listagem", "a sort or key column must be one of the listing's columns");
    return c ? c->expressao : nome;
}

bool Listagem::anulavel(const QString& nome) const { return !chave_.contains(nome, Qt::CaseInsensitive); }

QString Listagem::select() const
{
    QStringList lista;
    for (const Coluna& c : colunas_)
        lista << (c.expressao == c.nome ? c.nome : c.expressao + u" AS "_s + c.nome);
    return u"SELECT "_s + (distinta_ ? u"DISTINCT "_s : QString()) + lista.join(u", "_s) + u" FROM "_s + origem_;
}

// Ascending with empty values first, or the exact reverse when going back. SQLite, Firebird and
// SQL Server put empty values first when ascending and last when descending already.
QString Listagem::clausula_de_ordem(const QStringList& completa, Sentido sentido) const
{
    const bool postgres = Database::protocol() == Protocol::PostgreSQL;
    QStringList itens;
    for (const QString& nome : completa) {
        // The same text as in the SELECT list, not the alias: with DISTINCT, PostgreSQL and SQL
        // Server accept only sort items found there.
        QString item = expressao(nome);
        if (sentido == Sentido::Antes) item += u" DESC"_s;
        // PostgreSQL sorts empty values as the largest, the opposite of what continuacao()
        // assumes; key columns are never empty and need no clause.
        if (postgres && anulavel(nome)) item += sentido == Sentido::Antes ? u" NULLS LAST"_s : u" NULLS FIRST"_s;
        itens << item;
    }
    return itens.isEmpty() ? QString() : u" ORDER BY "_s + itens.join(u", "_s);
}

// After the row (v1, v2, ... vn) in the order c1, c2, ... cn: equal on c1..ci-1 and after it on
// ci, for some i. An empty value sorts before every other one: "after empty" is "not empty",
// "before empty" is nothing. When c1 has a value, "c1 >= v1" leads so the server can seek an
// index on the sort columns instead of reading the rows before.
Listagem::Comando Listagem::continuacao(const QStringList& completa, const QVariantMap& referencia, Sentido sentido) const
{
    Comando c;
    QStringList alternativas;
    QVariantList valores;
    for (int i = 0; i < completa.size(); ++i) {
        QStringList termos;
        QVariantList deste;
        bool possivel = true;
        for (int j = 0; j <= i && possivel; ++j) {
            const QString e = expressao(completa[j]);
            // A column missing from the reference reads as empty, and this lookup, unlike the one
            // for columns, is case-sensitive.
            const QVariant v = referencia.value(completa[j]);
            const bool vazio = v.isNull();
            if (j < i) {
                termos << (vazio ? e + u" IS NULL"_s : e + u"=?"_s);
            } else if (sentido == Sentido::Depois) {
                termos << (vazio ? e + u" IS NOT NULL"_s : e + u">?"_s);
            } else if (vazio) {
                // Nothing sorts before an empty value, so this alternative is dropped; later ones
                // may still apply, with IS NULL for this column.
                possivel = false;
            } else {
                // Empty values also come before v, but comparing NULL is never true, so they are
                // asked for explicitly.
                termos << (anulavel(completa[j]) ? u"(%1<? OR %1 IS NULL)"_s.arg(e) : e + u"<?"_s);
            }
            if (!vazio) deste << v;
        }
        if (!possivel) continue;
        alternativas << u"("_s + termos.join(u" AND "_s) + u')';
        valores += deste;
    }
    // No row can qualify, and a false condition gives an empty page where empty parentheses would
    // be an SQL error.
    if (alternativas.isEmpty()) return {u"1=0"_s, {}};
    QStringList partes;
    const QVariant primeiro = referencia.value(completa.value(0));
    // For order D, K after the row (5, 7): D>=? AND ((D>?) OR (D=? AND K>?)), with values 5, 5, 5,
    // 7. Going back has no such lead, since D<=? would leave out the empty values.
    if (sentido == Sentido::Depois && !primeiro.isNull()) {
        partes << expressao(completa[0]) + u">=?"_s;
        c.valores << primeiro;
    }
    partes << u"("_s + alternativas.join(u" OR "_s) + u')';
    c.sql = partes.join(u" AND "_s);
    c.valores += valores;
    return c;
}

Listagem::Comando Listagem::todas(const QStringList& ordem) const
{
    const QString onde = condicoes_.isEmpty() ? QString() : u" WHERE "_s + condicoes_.join(u" AND "_s);
    return {select() + onde + clausula_de_ordem(ordem_completa(ordem), Sentido::Depois), valores_};
}

Listagem::Comando Listagem::pagina(const QStringList& ordem, int limite, const QVariantMap& referencia,
                                   Sentido sentido) const
{
    const QStringList completa = ordem_completa(ordem);
    QStringList condicoes = condicoes_;
    QVariantList valores = valores_;
    if (!referencia.isEmpty()) {
        const Comando depois = continuacao(completa, referencia, sentido);
        condicoes << depois.sql;
        // The listing's own values come first, as its conditions do in the WHERE.
        valores += depois.valores;
    }
    const QString onde = condicoes.isEmpty() ? QString() : u" WHERE "_s + condicoes.join(u" AND "_s);
    // The limit applies to the sorted statement, so going back it keeps the rows nearest to the
    // reference, in reverse order.
    return {Database::dialect().limit(select() + onde + clausula_de_ordem(completa, sentido), limite), valores};
}

}  // namespace db
