#include "trips/vigencia_tarifas.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/insercao.h"
#include "common/db/numeracao.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/db/transaction.h"
#include "registry/secoes.h"

using namespace Qt::StringLiterals;

namespace vigencia_tarifas {

namespace {
int secoes_da_vigencia(const QDate& vigencia)
{
    return db::valor_unico(u"SELECT COUNT(*) FROM BILSECAO WHERE S_DAT=?"_s, {vigencia}).toInt();
}

// One page of the source validity, in code order, after the code `depois_de` (the first page
// when empty). Each page is read whole and its statement finished before the insertions, so
// no read stays open while writing and memory holds one page only.
QList<QVariantList> pagina(const db::TableDef& tabela, const QDate& vigencia, const QString& depois_de)
{
    QString sql = u"SELECT %1 FROM BILSECAO WHERE S_DAT=?"_s.arg(tabela.columnNames().join(u','));
    if (!depois_de.isNull()) sql += u" AND S_COD>?"_s;
    db::Query leitura(db::Database::dialect().limit(sql + u" ORDER BY S_COD"_s, tamanho_da_pagina));
    leitura.add(vigencia);
    if (!depois_de.isNull()) leitura.add(depois_de);
    leitura.exec();
    // Numbers go back as the server's own exact decimal text (high precision), unconverted.
    QList<QVariantList> linhas;
    while (leitura.next()) {
        QVariantList valores;
        valores.reserve(tabela.columns.size());
        for (int i = 0; i < tabela.columns.size(); ++i) valores << leitura.value(i);
        linhas << valores;
    }
    leitura.close();
    return linhas;
}


Copia copia_em_transacao(const QDate& nova, const Progresso& progresso, const QDate& vista)
{
    Copia copia;
    db::Transaction tx;
    // Another workstation creating a validity at this moment finishes first; the checks below
    // then see what it stored.
    db::serializa(u"vigencia_tarifas"_s);
    copia.atual = secoes::ultima_vigencia();
    if (!copia.atual.isValid()) return copia;
    const QDate antes = vista.isValid() ? vista : copia.atual;
    if (!nova.isValid() || nova <= antes) {
        copia.resultado = Resultado::NaoSuperior;
        return copia;
    }
    // Stored meanwhile by another workstation: the same date, or a later current validity.
    if (secoes_da_vigencia(nova) > 0) {
        copia.resultado = Resultado::JaExiste;
        return copia;
    }
    if (nova <= copia.atual) {
        copia.resultado = Resultado::NaoSuperior;
        return copia;
    }

    const int total = secoes_da_vigencia(copia.atual);
    if (progresso) progresso(0, total);
    const db::TableDef& tabela = *db::tabela(u"BILSECAO"_s);
    const int coluna_codigo = int(tabela.columnNames().indexOf(u"S_COD"_s));
    db::Insercao insercao(tabela);
    QString ultimo_codigo;
    for (;;) {
        const QList<QVariantList> linhas = pagina(tabela, copia.atual, ultimo_codigo);
        for (const QVariantList& valores : linhas) {
            // Every column by name as it was read, the validity replaced by the new date.
            for (int i = 0; i < tabela.columns.size(); ++i) insercao.set(tabela.columns[i].name, valores[i]);
            insercao.set(u"S_DAT"_s, nova);
            insercao.insere();
            ++copia.secoes;
            if (progresso) progresso(copia.secoes, total);
        }
        if (linhas.size() < tamanho_da_pagina) break;
        ultimo_codigo = linhas.last()[coluna_codigo].toString();
    }
    tx.commit();
    copia.resultado = Resultado::Criada;
    return copia;
}
}

Copia cria_vigencia(const QDate& nova, const Progresso& progresso, const QDate& vista)
{
    try {
        return copia_em_transacao(nova, progresso, vista);
    } catch (const db::DbError&) {
        // A workstation that does not queue (a section typed under the new date meanwhile) got
        // there first: its rows now stand and the date exists. Anything else is the server's error.
        if (!db::Transaction::active() && secoes_da_vigencia(nova) > 0) {
            Copia copia;
            copia.resultado = Resultado::JaExiste;
            copia.atual = secoes::ultima_vigencia();
            return copia;
        }
        throw;
    }
}

}  // namespace vigencia_tarifas
