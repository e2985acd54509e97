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
#include "support/fixtures.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QApplication>
#include <QProcess>
#include <QtTest>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Set for the copy of this program that plays the second workstation.
const char* segunda = "BIL_TESTE_SEGUNDA_ESTACAO";

int conta(const QString& sql) { return db::valor_unico(sql).toInt(); }

// The second workstation: the same database on its own connection, saving a first line's
// parameters row in its own transaction. Exit code 0 when it saved without an error.
int segunda_estacao()
{
    const auto e = [](const char* nome) { return qEnvironmentVariable(nome); };
    db::ConnectionSettings s{e("BIL_E2_PROTOCOLO"), e("BIL_E2_HOST"), e("BIL_E2_PORTA").toInt(), e("BIL_E2_BANCO"),
                             e("BIL_E2_USUARIO"), e("BIL_E2_SENHA")};
    QString erro;
    if (!db::Database::open(s, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 2;
    }
    try {
        db::Transaction tx;
        linhas::garante_parametros_receita();
        tx.commit();
    } catch (const db::DbError& falha) {
        std::fprintf(stderr, "%s\n", qPrintable(falha.text()));
        return 1;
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
        const db::ConnectionSettings s = banco().settings();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QString::fromLatin1(segunda), u"1"_s);
        ambiente.insert(u"BIL_E2_PROTOCOLO"_s, s.protocol);
        ambiente.insert(u"BIL_E2_HOST"_s, s.host);
        ambiente.insert(u"BIL_E2_PORTA"_s, QString::number(s.port));
        ambiente.insert(u"BIL_E2_BANCO"_s, s.database);
        ambiente.insert(u"BIL_E2_USUARIO"_s, s.user);
        ambiente.insert(u"BIL_E2_SENHA"_s, s.password);
        QProcess outra;
        outra.setProcessEnvironment(ambiente);
        {
            db::Transaction tx;
            linhas::garante_parametros_receita();
            outra.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(outra.waitForStarted());
            QVERIFY2(!outra.waitForFinished(1500), outra.readAllStandardError().constData());
            tx.commit();
        }
        QVERIFY(outra.waitForFinished(30000));
        // On Firebird the lock row of db::serializa is itself created check-then-insert: the
        // second workstation's first serializa fails on BILNUMERO's key. Remove this once the
        // database layer creates that row safely (the test then passes and this line fails).
        if (banco().protocol() == u"firebird")
            QEXPECT_FAIL("", "db::serializa's first use races on Firebird (BILNUMERO)", Abort);
        QVERIFY2(outra.exitCode() == 0, outra.readAllStandardError().constData());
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

    // A change of a line deleted meanwhile stores nothing, its itinerary included.
    void alterar_linha_excluida()
    {
        linhas::Linha l;
        l.empresa = u"001"_s;
        l.codigo = u"004"_s;
        l.ida = QStringList{u"CENTRO"_s};
        QVERIFY_THROWS_EXCEPTION(db::DbError, linhas::altera(l));
        QCOMPARE(conta(u"SELECT COUNT(*) FROM RECITINE"_s), 0);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(segunda)) return segunda_estacao();
    if (!TestDatabase::available()) return 77;
    TstRegistroDados tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_registro_dados.moc"
