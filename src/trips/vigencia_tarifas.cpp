#include "trips/vigencia_tarifas.h"
#include "common/db/database.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/db/transaction.h"
#include "registry/secoes.h"

using namespace Qt::StringLiterals;

namespace vigencia_tarifas {

Copia cria_vigencia(const QDate& nova, const Progresso& progresso)
{
    Copia copia;
    db::Transaction tx;
    copia.atual = secoes::ultima_vigencia();
    if (!copia.atual.isValid()) return copia;
    if (!nova.isValid()) {
        copia.resultado = Resultado::NaoSuperior;
        return copia;
    }
    // Checked first: a date already stored, even the current one, is reported as existing.
    if (db::valor_unico(u"SELECT COUNT(*) FROM BILSECAO WHERE S_DAT=?"_s, {nova}).toInt() > 0) {
        copia.resultado = Resultado::JaExiste;
        return copia;
    }
    if (nova <= copia.atual) {
        copia.resultado = Resultado::NaoSuperior;
        return copia;
    }

    // Every column in table order; each row goes back as it was read, with the new date. The
    // rows are read before the first insertion so the reading never sees the copies.
    const db::TableDef* tabela = db::tabela(u"BILSECAO"_s);
    db::Query leitura(u"SELECT %1 FROM BILSECAO WHERE S_DAT=? ORDER BY S_COD"_s.arg(tabela->columnNames().join(u',')));
    leitura.add(copia.atual).exec();
    QList<QVariantList> linhas;
    while (leitura.next()) {
        QVariantList valores;
        for (const db::ColumnDef& c : tabela->columns) {
            if (c.name == u"S_DAT") valores << nova;
            else if (c.type == db::ColumnType::Numeric) valores << db::Database::dialect().moneyParameter(leitura.money(c.name));
            else valores << leitura.value(c.name);
        }
        linhas << valores;
    }
    leitura.close();

    const int total = int(linhas.size());
    if (progresso) progresso(0, total);
    db::Query insercao;
    for (const QVariantList& valores : linhas) {
        insercao.prepare(db::positionalInsert(u"BILSECAO"_s));
        for (const QVariant& v : valores) insercao.add(v);
        insercao.exec();
        ++copia.secoes;
        if (progresso) progresso(copia.secoes, total);
    }
    tx.commit();
    copia.resultado = Resultado::Criada;
    return copia;
}

}  // namespace vigencia_tarifas
