// The registry's data units on their own: the parameters row created once by two workstations
// at the same time, the allocation carried to every validity, line look-ups across companies,
// membership rows and the look-up listings' company filters.
#include "common/db/db_error.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "registry/linha.h"
#include "registry/linha_secao.h"
#include "registry/membros.h"
#include "registry/secoes.h"
#include "support/estacao_processo.h"
#include "support/fixtures.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

int conta(const QString& sql) { return db::valor_unico(sql).toInt(); }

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
        db::Query q(linhas::listagem_consulta());
        q.add(u"002"_s).exec();
        QVERIFY(q.next());
        QCOMPARE(q.text(u"L_COD"_s), u"002"_s);
        QVERIFY(!q.next());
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
};

BIL_DB_TEST_MAIN_ESTACAO(TstRegistroDados, papel)

#include "tst_registro_dados.moc"
