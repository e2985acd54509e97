// Transactions on each server: an abandoned inner transaction dooms the whole operation, a failed
// statement leaves nothing behind on the server (PostgreSQL's prepared statements included) and
// the error shown is the server's own text.
#include "support/test_database.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "support/teste_banco.h"
#include <QApplication>
#include <functional>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
void insere_local(const QString& codigo)
{
    db::executa(u"INSERT INTO RECLOCAL (L_CO, L_DE, L_SIT) VALUES (?,?,?)"_s, {codigo, u"Centro"_s, u"A"_s});
}

int locais() { return db::valor_unico(u"SELECT COUNT(*) FROM RECLOCAL"_s).toInt(); }

// How an inner operation ends.
enum Fim { Confirma, Abandona, FalhaCapturada };

// An inner operation that inserts `codigo` and then ends as told. A failure is a duplicate key,
// caught by its caller as a handler that shows its own message would. Returns the failure's text.
QString operacao_interna(const QString& codigo, Fim fim)
{
    try {
        db::Transaction tx;
        insere_local(codigo);
        if (fim == FalhaCapturada) insere_local(codigo);
        if (fim == Confirma) tx.commit();
    } catch (const db::DbError& e) {
        return e.text();
    }
    return {};
}

QString texto_da_falha(const std::function<void()>& passo)
{
    try {
        passo();
    } catch (const db::DbError& e) {
        return e.text();
    }
    return {};
}
}  // namespace

class TstTransacoes : public TesteBanco {
    Q_OBJECT

private slots:
    void aninhadas_data();
    void aninhadas();
    void operacao_condenada_recusa_comandos();
    void falhas_nao_deixam_comandos_preparados();
    void texto_do_erro_e_o_do_servidor();
};

void TstTransacoes::aninhadas_data()
{
    QTest::addColumn<int>("interna");       // how the inner operation ends
    QTest::addColumn<int>("profundidade");  // 2: outer + inner; 3: outer + middle + inner
    QTest::addColumn<bool>("externaConfirma");
    QTest::addColumn<bool>("commitFalha");
    QTest::addColumn<int>("gravados");
    QTest::newRow("interna confirma, externa confirma") << int(Confirma) << 2 << true << false << 2;
    QTest::newRow("interna abandonada, externa confirma") << int(Abandona) << 2 << true << true << 0;
    QTest::newRow("interna falha e é capturada, externa confirma") << int(FalhaCapturada) << 2 << true << true << 0;
    QTest::newRow("interna confirma, externa abandonada") << int(Confirma) << 2 << false << false << 0;
    QTest::newRow("três níveis, a mais interna abandonada") << int(Abandona) << 3 << true << true << 0;
    QTest::newRow("três níveis, a mais interna falha") << int(FalhaCapturada) << 3 << true << true << 0;
    QTest::newRow("três níveis, todas confirmam") << int(Confirma) << 3 << true << false << 3;
}

void TstTransacoes::aninhadas()
{
    QFETCH(int, interna);
    QFETCH(int, profundidade);
    QFETCH(bool, externaConfirma);
    QFETCH(bool, commitFalha);
    QFETCH(int, gravados);

    bool falhou = false;
    try {
        db::Transaction externa;
        insere_local(u"A"_s);
        if (profundidade == 3) {
            db::Transaction meio;
            insere_local(u"M"_s);
            operacao_interna(u"B"_s, Fim(interna));
            meio.commit();  // throws when the inner one doomed the operation
        } else {
            operacao_interna(u"B"_s, Fim(interna));
        }
        if (externaConfirma) externa.commit();
    } catch (const db::DbError&) {
        falhou = true;
    }
    QCOMPARE(falhou, commitFalha);
    QVERIFY(!db::Transaction::active());
    banco().reopen();
    QCOMPARE(locais(), gravados);

    // The next operation starts clean.
    db::Transaction tx;
    insere_local(u"C"_s);
    tx.commit();
    QCOMPARE(locais(), gravados + 1);
}

void TstTransacoes::operacao_condenada_recusa_comandos()
{
    // After the inner failure nothing more runs in the operation: on PostgreSQL it would run
    // outside any transaction, since the failed one was rolled back at once.
    // Both say what went wrong in the first place.
    {
        db::Transaction externa;
        insere_local(u"A"_s);
        const QString falha = operacao_interna(u"B"_s, FalhaCapturada);
        QVERIFY(!falha.isEmpty());
        QVERIFY(db::Transaction::condenada());
        QCOMPARE(texto_da_falha([] { insere_local(u"C"_s); }), falha);
        QCOMPARE(texto_da_falha([&] { externa.commit(); }), falha);
    }
    QCOMPARE(locais(), 0);
}

void TstTransacoes::falhas_nao_deixam_comandos_preparados()
{
    if (banco().protocol() != u"postgresql") QSKIP("PostgreSQL only");
    const auto preparados = [] {
        return db::valor_unico(u"SELECT COUNT(*) FROM pg_prepared_statements"_s).toInt();
    };
    insere_local(u"X"_s);
    const int antes = preparados();
    for (int i = 0; i < 200; ++i) {
        db::protegido([] {
            db::Transaction tx;
            db::Query consulta(u"SELECT L_DE FROM RECLOCAL WHERE L_CO = ?"_s);
            consulta.add(u"X"_s).exec();
            insere_local(u"X"_s);  // duplicate key: the transaction fails
            tx.commit();
        });
    }
    QCOMPARE(mensagens().texts().size(), 200);
    QCOMPARE(preparados(), antes);
}

void TstTransacoes::texto_do_erro_e_o_do_servidor()
{
    insere_local(u"X"_s);
    QVERIFY(!db::protegido([] { insere_local(u"X"_s); }));
    const QString texto = mensagens().last();
    QVERIFY2(!texto.isEmpty(), "empty error text");
    for (const char* do_driver : {"Unable to fetch row", "Unable to execute statement", "Unable to create query"})
        QVERIFY2(!texto.contains(QLatin1String(do_driver)), qPrintable(texto));
    const QString esperado = banco().protocol() == u"sqlite"       ? u"UNIQUE constraint failed: RECLOCAL.L_CO"_s
                             : banco().protocol() == u"postgresql" ? u"duplicate key value violates unique constraint"_s
                                                                   : u"violation of PRIMARY or UNIQUE KEY"_s;
    QVERIFY2(texto.contains(esperado), qPrintable(texto));
    QVERIFY2(!texto.endsWith(u"(23505)"_s), qPrintable(texto));  // the driver's SQLSTATE suffix is not the server's text

    // A handler with its own text for a rejected statement keeps it; lock and connection
    // failures are told as such.
    const db::DbError rejeitado(texto);
    QCOMPARE(rejeitado.texto_ou(u"Algum erro ocorreu ao tentar inserir na tabela."_s),
             u"Algum erro ocorreu ao tentar inserir na tabela."_s);
    const db::DbError bloqueio(db::mensagem_bloqueio(), {}, db::Falha::Bloqueio);
    QCOMPARE(bloqueio.texto_ou(u"Algum erro ocorreu ao tentar inserir na tabela."_s), db::mensagem_bloqueio());
}

BIL_DB_TEST_MAIN(TstTransacoes)
#include "tst_transacoes.moc"
