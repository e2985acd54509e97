#include "support/fixtures.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace fixture {

void insere(const QString& tabela, const QVariantMap& valores)
{
    const db::TableDef* def = db::tabela(tabela);
    if (!def) qFatal("tabela %s não existe", qPrintable(tabela));
    for (auto i = valores.begin(); i != valores.end(); ++i)
        if (!def->columnNames().contains(i.key())) qFatal("coluna %s não existe em %s", qPrintable(i.key()), qPrintable(tabela));
    db::Query q(db::positionalInsert(tabela));
    for (const db::ColumnDef& c : def->columns) {
        const QVariant v = valores.value(c.name);
        if (v.metaType() == QMetaType::fromType<Money>()) q.add(v.value<Money>());
        else if (valores.contains(c.name)) q.add(v);
        else if (c.type == db::ColumnType::Date || c.type == db::ColumnType::Timestamp) q.add(db::Query::dateOrNull({}));
        else if (c.type == db::ColumnType::Char || c.type == db::ColumnType::Varchar || c.type == db::ColumnType::Text)
            q.add(u""_s);
        else q.add(QVariant(0));
    }
    q.exec();
}

QVariant dinheiro(const Money& valor) { return QVariant::fromValue(valor); }

QVariant dinheiro(const char* texto)
{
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
