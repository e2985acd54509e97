// The registry's data units on their own: the parameters row created once by two workstations
// at the same time, the allocation carried to every validity, line look-ups across companies,
// membership rows and the look-up listings' company filters.
#include "common/db/db_error.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/db/database.h"
#include "registry/agentes.h"
#include "registry/ajustes_empresa.h"
#include "registry/funcionarios.h"
#include "registry/linha.h"
#include "registry/linha_secao.h"
#include "registry/membros.h"
#include "registry/plano_de_contas.h"
#include "registry/secoes.h"
#include "support/estacao_processo.h"
#include "support/fixtures.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

int conta(const QString& sql) { return db::valor_unico(sql).toInt(); }

// Every row of a listing in the order of the sort columns given, read one page of one row at a
// time, each page continuing after the last row read; the columns given, joined by "|".
QStringList pagina_a_pagina(const db::Listagem& listagem, const QStringList& ordem, const QStringList& colunas)
{
    QStringList linhas;
    QVariantMap ultima;
    for (int lidas = 0; lidas < 100; ++lidas) {
        const auto pagina = listagem.pagina(ordem, 1, ultima);
        db::Query q(pagina.sql);
        for (const QVariant& v : pagina.valores) q.add(v);
        q.exec();
        if (!q.next()) break;
        QStringList valores;
        for (const QString& c : colunas) valores << q.text(c);
        linhas << valores.join(u'|');
        ultima.clear();
        for (const QString& c : listagem.ordem_completa(ordem)) ultima.insert(c, q.value(c));
    }
    return linhas;
}

// The second workstation saves a first line's parameters row in its own transaction and says
// "gravou", or the text it was told.
int papel(const QStringList&, const std::function<void(const QString&)>& escreve)
{
    try {
        db::Transaction tx;
        linhas::garante_parametros_receita();
        tx.commit();
        escreve(u"gravou"_s);
    } catch (const db::DbError& falha) {
        escreve(falha.text());
    }
    return 0;
}

}  // namespace

Q_DECLARE_METATYPE(db::Listagem)

class TstRegistroDados : public TesteBanco {
    Q_OBJECT

private slots:
    // Two workstations including the first lines at once: the second waits for the first one's
    // transaction, then finds the row instead of failing on its key.
    void parametros_da_receita_em_duas_estacoes()
    {
        std::unique_ptr<EstacaoProcesso> outra;
        {
            db::Transaction tx;
            linhas::garante_parametros_receita();
            outra = std::make_unique<EstacaoProcesso>(banco(), QStringList{});
            // It waits for this transaction instead of finishing.
            QCOMPARE(outra->proximaLinha(1500), QString());
            tx.commit();
        }
        const QStringList disse = outra->termina();
        // Firebird's snapshot transactions cannot wait and then see the row: the second
        // workstation is refused with the lock message and stores nothing.
        const QString esperado = banco().protocol() == u"firebird" ? db::mensagem_bloqueio() : u"gravou"_s;
        QCOMPARE(disse, QStringList{esperado});
        QCOMPARE(conta(u"SELECT COUNT(*) FROM RECPARAM"_s), 1);
        QCOMPARE(db::valor_unico(u"SELECT P_R08 FROM RECPARAM"_s).toInt(), 48);
    }

    // Inside a caller's transaction that goes on: the row is there once, and the caller can
    // still commit (no abandoned inner transaction).
    void parametros_dentro_de_uma_operacao()
    {
        db::Transaction tx;
        linhas::garante_parametros_receita();
        linhas::garante_parametros_receita();
        tx.commit();
        QCOMPARE(conta(u"SELECT COUNT(*) FROM RECPARAM"_s), 1);
    }

    void alocacao_levada_a_todas_as_vigencias()
    {
        fixture::secao(QDate(2025, 1, 1), u"05"_s, u"ANTIGA"_s);
        fixture::secao(QDate(2026, 1, 1), u"05"_s, u"ATUAL"_s);
        fixture::secao(QDate(2026, 1, 1), u"06"_s, u"OUTRA"_s);
        secoes::leva_alocacao(u"05"_s, u"002"_s, u"S"_s);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM BILSECAO WHERE S_COD='05' AND S_LINHA='002' AND S_GRAT='S'"_s), 2);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM BILSECAO WHERE S_COD='06' AND S_GRAT='S'"_s), 0);
    }

    void localidade()
    {
        db::insere(u"RECLOCAL"_s, {{u"L_CO"_s, u"003"_s}, {u"L_DE"_s, u"PINGO D'ÁGUA"_s}, {u"L_SIT"_s, u"I"_s}});
        QCOMPARE(secoes::localidade(u"003"_s), std::optional<QString>(u"PINGO D'ÁGUA"_s));
        QVERIFY(!secoes::localidade(u"004"_s));
    }

    // A line code used by two companies: the given company's name; any company's when only
    // another one has it.
    void descricao_da_linha_entre_empresas()
    {
        fixture::linha(u"002"_s, u"001"_s, u"DA SEGUNDA"_s);
        fixture::linha(u"001"_s, u"001"_s, u"DA PRIMEIRA"_s);
        fixture::linha(u"003"_s, u"0A1"_s, u"SÓ DA TERCEIRA"_s);
        QCOMPARE(linha_secao::descricao_linha(u"001"_s, u"002"_s), std::optional<QString>(u"DA SEGUNDA"_s));
        QCOMPARE(linha_secao::descricao_linha(u"001"_s, u"001"_s), std::optional<QString>(u"DA PRIMEIRA"_s));
        QCOMPARE(linha_secao::descricao_linha(u"0A1"_s, u"001"_s), std::optional<QString>(u"SÓ DA TERCEIRA"_s));
        QVERIFY(!linha_secao::descricao_linha(u"009"_s, u"001"_s));
        QCOMPARE(linhas::itens_da_empresa(u"001"_s), QStringList{u"001  DA PRIMEIRA"_s});
    }

    // The look-up listings name their company filter: the bound company decides the rows.
    void listagens_filtram_pela_empresa_dada()
    {
        fixture::linha(u"001"_s, u"001"_s, u"DA PRIMEIRA"_s);
        fixture::linha(u"002"_s, u"002"_s, u"DA SEGUNDA"_s);
        const auto todas = linhas::consulta(u"002"_s).todas({});
        db::Query q(todas.sql);
        for (const QVariant& v : todas.valores) q.add(v);
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.text(u"L_COD"_s), u"002"_s);
        QVERIFY(!q.next());
    }

    // A line is described once per company: its group's look-up lists one row for each, and
    // pages through them without skipping the second.
    void grupo_de_linhas_lista_a_linha_de_cada_empresa()
    {
        fixture::linha(u"001"_s, u"001"_s, u"DA PRIMEIRA"_s);
        fixture::linha(u"002"_s, u"001"_s, u"DA SEGUNDA"_s);
        fixture::linha(u"001"_s, u"002"_s, u"OUTRA"_s);
        const membros::Tabela t{u"BILAGRUL"_s, u"AGL_COD"_s, u"AGL_LIN"_s};
        membros::inclui(t, u"01"_s, u"001"_s);
        membros::inclui(t, u"01"_s, u"002"_s);
        const db::Listagem listagem =
            membros::consulta(t, {u"RECLINHA"_s, u"L_COD"_s, {}}, u"L_DES"_s).ordem(u"AGRUPADOR"_s, {u"AGL_COD"_s});
        QCOMPARE(pagina_a_pagina(listagem, {u"AGL_COD"_s}, {u"AGL_LIN"_s, u"L_DES"_s}),
                 (QStringList{u"001|DA PRIMEIRA"_s, u"001|DA SEGUNDA"_s, u"002|OUTRA"_s}));
    }

    // The look-ups over the tables that grow (points of sale, employees, accounts) read a page in
    // any title's order through an index, without sorting the rows first.
    void consultas_grandes_paginam_por_indice_data()
    {
        QTest::addColumn<db::Listagem>("listagem");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("agentes por nome") << agentes::consulta(u"B"_s) << u"NOME"_s;
        QTest::newRow("funcionários por nome") << funcionarios::consulta() << u"NOME"_s;
        QTest::newRow("funcionários por apelido") << funcionarios::consulta() << u"APELIDO"_s;
        QTest::newRow("motoristas por nome") << funcionarios::consulta(funcionarios::grupo_motoristas) << u"NOME"_s;
        QTest::newRow("contas por descrição") << plano_de_contas::consulta(plano_de_contas::Contas::Despesas)
                                              << u"DESCRIÇÃO"_s;
    }

    void consultas_grandes_paginam_por_indice()
    {
        if (db::Database::protocol() != db::Protocol::SQLite) QSKIP("the query plan is read on SQLite");
        QFETCH(db::Listagem, listagem);
        QFETCH(QString, titulo);
        const auto pagina = listagem.pagina(listagem.ordem_do_titulo(titulo), 200);
        db::Query q(u"EXPLAIN QUERY PLAN "_s + pagina.sql);
        for (const QVariant& v : pagina.valores) q.add(v);
        q.exec();
        QStringList plano;
        while (q.next()) plano << q.text(3);
        QVERIFY2(!plano.join(u'\n').contains(u"TEMP B-TREE"_s), qPrintable(plano.join(u'\n')));
    }

    void membros_entram_e_saem()
    {
        const membros::Tabela t{u"BILASSOL"_s, u"AL_LIN"_s, u"AL_SEC"_s};
        membros::inclui(t, u"001"_s, u"03"_s);
        membros::inclui(t, u"001"_s, u"01"_s);
        membros::inclui(t, u"002"_s, u"01"_s);
        QStringList lidos = membros::le(t, u"001"_s);
        lidos.sort();
        QCOMPARE(lidos, (QStringList{u"01"_s, u"03"_s}));
        membros::retira(t, u"001"_s, u"03"_s);
        QCOMPARE(membros::le(t, u"001"_s), QStringList{u"01"_s});
        QCOMPARE(membros::le(t, u"002"_s), QStringList{u"01"_s});
    }

    // A line written through its mapping is stored encoded (blank-padded texts, inverted flags,
    // hundredths of a km, the revenue module's flag) and reads back as it was given; the columns
    // not given are stored empty, as an inclusion from the form leaves them.
    void linha_pelo_mapeamento_ida_e_volta()
    {
        linhas::Linha l{.empresa = u"001"_s, .codigo = u"007"_s};
        l.colunas = {{u"L_PRE"_s, u"2410"_s},
                     {u"L_LIS"_s, true},
                     {u"L_GUIA"_s, true},
                     {u"L_CFE2"_s, QVariant::fromValue(Money::fromUnits(12345))},
                     {u"L_KMO"_s, QVariant::fromValue(Money::fromUnits(1234567))},
                     {u"L_INI"_s, QDate(2024, 2, 29)}};
        l.ida = QStringList{u"CENTRO"_s};
        linhas::inclui(l);
        db::Query q(u"SELECT L_PRE, L_LIS, L_CFE1, L_GUIA, L_CFE2, L_VIA FROM RECLINHA WHERE L_COD='007'"_s);
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(u"L_PRE"_s).toString(), u"2410  "_s);
        QCOMPARE(q.integer(u"L_LIS"_s), 0);   // ticked
        QCOMPARE(q.integer(u"L_CFE1"_s), 1);  // not given: unticked
        QCOMPARE(q.text(u"L_GUIA"_s), u"S"_s);
        QCOMPARE(q.integer(u"L_CFE2"_s), 123);  // 1.2345 km in hundredths
        QCOMPARE(q.integer(u"L_VIA"_s), 0);
        q.close();

        const auto lida = linhas::le(u"001"_s, u"007"_s);
        QVERIFY(lida);
        for (const QString& coluna : {u"L_LIS"_s, u"L_GUIA"_s, u"L_KMO"_s, u"L_INI"_s})
            QCOMPARE(lida->colunas.value(coluna), l.colunas.value(coluna));
        QCOMPARE(lida->colunas.value(u"L_PRE"_s).toString(), u"2410"_s);
        QCOMPARE(lida->colunas.value(u"L_CFE2"_s).value<Money>(), Money::fromUnits(12300));
        QCOMPARE(lida->colunas.value(u"L_CFE1"_s).toBool(), false);
        QCOMPARE(lida->ida, l.ida);
    }

    // A change of a line deleted meanwhile stores nothing, its itinerary included.
    void alterar_linha_excluida()
    {
        const int com_chave = vinculo::altera(linhas::tabela, {{u"L_DES"_s, u"NOVA"_s}},
                                              {{u"L_EMP"_s, u"001"_s}, {u"L_COD"_s, u"004"_s}});
        QVERIFY_THROWS_EXCEPTION(db::DbError, linhas::completa_alteracao(com_chave, u"001"_s, u"004"_s,
                                                                         QStringList{u"CENTRO"_s}, {}));
        QCOMPARE(conta(u"SELECT COUNT(*) FROM RECITINE"_s), 0);
    }

    // A company's list settings: stored once per company and name, replaced on the next save, read
    // whatever the separators and the case of the codes; another company's list does not apply.
    void ajustes_da_empresa()
    {
        QCOMPARE(ajustes::valor(u"001"_s, ajustes::usuarios_privilegiados), QString());
        QVERIFY(!ajustes::contem(u"001"_s, ajustes::usuarios_privilegiados, u"ADMIN"_s));
        {
            db::Transaction tx;
            ajustes::grava(u"001"_s, ajustes::usuarios_privilegiados, u"GERENTE"_s);
            ajustes::grava(u"001"_s, ajustes::usuarios_privilegiados, u" admin, Gerente;SUPERVISOR  "_s);
            ajustes::grava(u"002"_s, ajustes::usuarios_privilegiados, u"OUTRO"_s);
            tx.commit();
        }
        QCOMPARE(conta(u"SELECT COUNT(*) FROM BILAJUSTES"_s), 2);
        QCOMPARE(ajustes::lista(u"001"_s, ajustes::usuarios_privilegiados),
                 (QStringList{u"admin"_s, u"Gerente"_s, u"SUPERVISOR"_s}));
        QVERIFY(ajustes::contem(u"001"_s, ajustes::usuarios_privilegiados, u"ADMIN      "_s));
        QVERIFY(!ajustes::contem(u"001"_s, ajustes::usuarios_privilegiados, u"OUTRO"_s));
        QVERIFY(!ajustes::contem(u"001"_s, ajustes::usuarios_privilegiados, u"   "_s));
    }
};

BIL_DB_TEST_MAIN_ESTACAO(TstRegistroDados, papel)

#include "tst_registro_dados.moc"
