/*
 * Inserts test rows, one for each call. linha and secao only name their tables' columns and go
 * through insere, while dinheiro wraps an amount as a Money inside a QVariant.
 */
#include "support/fixtures.h"
#include "common/db/insercao.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace fixture {

void insere(const QString& tabela, const QVariantMap& valores)
{
    // By column name: a column missing from the table refuses the row (db::DbError).
    db::Insercao linha(tabela);
    for (auto i = valores.begin(); i != valores.end(); ++i) linha.set(i.key(), i.value());
    linha.insere();
}

QVariant dinheiro(const Money& valor) { return QVariant::fromValue(valor); }

QVariant dinheiro(const char* texto)
{
    // Text that Money::parse rejects ends the test program, so a mistyped amount cannot slip into
    // a row.
    const std::optional<Money> valor = Money::parse(QString::fromLatin1(texto));
    if (!valor) qFatal("valor %s inválido", texto);
    return dinheiro(*valor);
}

void linha(const QString& empresa, const QString& codigo, const QString& descricao)
{
    insere(u"RECLINHA"_s, {{u"L_EMP"_s, empresa}, {u"L_COD"_s, codigo}, {u"L_DES"_s, descricao}});
}

void secao(const QDate& vigencia, const QString& codigo, const QString& descricao)
{
    insere(u"BILSECAO"_s, {{u"S_DAT"_s, vigencia}, {u"S_COD"_s, codigo}, {u"S_DES"_s, descricao}});
}

}  // namespace fixture
