// Transactions on each server: an abandoned inner transaction dooms the whole operation, a failed
// statement leaves nothing behind on the server (PostgreSQL's prepared statements included) and
// the error shown is the server's own text. Inside db::tenta a rejected statement undoes only its
// own work and the operation goes on, while a lock or a lost connection still ends it.
#include "support/test_database.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/forms/protegido.h"
#include "support/erro_padrao.h"
#include "support/teste_banco.h"
#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <future>
#include <thread>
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

bool existe(const QString& codigo)
{
    return db::valor_unico(u"SELECT COUNT(*) FROM RECLOCAL WHERE L_CO = ?"_s, {codigo}).toInt() == 1;
}

// What a guarded piece of work does inside the operation.
enum Trabalho {
    Grava,                 // writes "C": goes through
    Duplica,               // writes "C", then the duplicate "A": the server refuses it
    CapturaEContinua,      // writes "C", catches the refused duplicate itself, writes "D"
    AbandonaInterna,       // an inner Transaction writes "C" and is left uncommitted
    PontoInternoFalha,     // writes "C", an inner tenta() refused, writes "D"
};

void executa_trabalho(Trabalho trabalho)
{
    switch (trabalho) {
    case Grava: insere_local(u"C"_s); break;
    case Duplica:
        insere_local(u"C"_s);
        insere_local(u"A"_s);
        break;
    case CapturaEContinua:
        insere_local(u"C"_s);
        try {
            insere_local(u"A"_s);
        } catch (const db::DbError&) {
        }
        insere_local(u"D"_s);
        break;
    case AbandonaInterna: {
        db::Transaction interna;
        insere_local(u"C"_s);
        break;
    }
    case PontoInternoFalha:
        insere_local(u"C"_s);
        if (!db::tenta([] { insere_local(u"A"_s); })) throw db::DbError(u"o ponto interno não falhou"_s);
        insere_local(u"D"_s);
        break;
    }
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
    void ponto_de_salvamento_data();
    void ponto_de_salvamento();
    void muitas_recusas_numa_operacao();
    void ponto_de_salvamento_nao_absorve_bloqueio();
    void ponto_de_salvamento_nao_absorve_conexao_perdida();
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
        protegido([] {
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
    // A duplicate key: the system's words in the box, classified, the server's words on the
    // standard error output only.
    insere_local(u"X"_s);
    const QString servidor = erro_padrao_de([] { QVERIFY(!protegido([] { insere_local(u"X"_s); })); });
    QCOMPARE(mensagens().last(), u"Registro já existe"_s);
    const QString esperado = banco().protocol() == u"sqlite"       ? u"UNIQUE constraint failed: RECLOCAL.L_CO"_s
                             : banco().protocol() == u"postgresql" ? u"duplicate key value violates unique constraint"_s
                                                                   : u"violation of PRIMARY or UNIQUE KEY"_s;
    QVERIFY2(servidor.contains(esperado), qPrintable(servidor));
    try {
        db::Transaction tx;
        insere_local(u"X"_s);
        QFAIL("the duplicate key was accepted");
    } catch (const db::DbError& e) {
        QVERIFY(e.falha() == db::Falha::ChaveDuplicada);
        QVERIFY2(e.servidor().contains(esperado), qPrintable(e.servidor()));
    }

    // Any other rejection shows the server's own text alone.
    QVERIFY(!protegido([] { db::executa(u"INSERT INTO RECLOCAL (L_CO, L_NENHUMA) VALUES (?,?)"_s, {u"Y"_s, 1}); }));
    const QString texto = mensagens().last();
    QVERIFY2(!texto.isEmpty() && texto != u"Registro já existe"_s, qPrintable(texto));
    QVERIFY2(texto.contains(u"L_NENHUMA"_s, Qt::CaseInsensitive), qPrintable(texto));
    for (const char* do_driver : {"Unable to fetch row", "Unable to execute statement", "Unable to create query"})
        QVERIFY2(!texto.contains(QLatin1String(do_driver)), qPrintable(texto));

    // A handler with its own text for a rejected statement keeps it; lock, connection and
    // duplicate-key failures are told as such.
    const db::DbError rejeitado(texto);
    QCOMPARE(rejeitado.texto_ou(u"Algum erro ocorreu ao tentar inserir na tabela."_s),
             u"Algum erro ocorreu ao tentar inserir na tabela."_s);
    const db::DbError bloqueio(db::mensagem_bloqueio(), {}, db::Falha::Bloqueio);
    QCOMPARE(bloqueio.texto_ou(u"Algum erro ocorreu ao tentar inserir na tabela."_s), db::mensagem_bloqueio());
}

void TstTransacoes::ponto_de_salvamento_data()
{
    QTest::addColumn<int>("trabalho");
    QTest::addColumn<bool>("falha");
    QTest::addColumn<QStringList>("gravados");  // after the operation commits
    const QStringList sem_o_trabalho{u"A"_s, u"B"_s};
    QTest::newRow("trabalho que passa") << int(Grava) << false << QStringList{u"A"_s, u"B"_s, u"C"_s};
    QTest::newRow("comando recusado") << int(Duplica) << true << sem_o_trabalho;
    QTest::newRow("recusa capturada pelo próprio trabalho") << int(CapturaEContinua) << true << sem_o_trabalho;
    QTest::newRow("transação interna abandonada") << int(AbandonaInterna) << true << sem_o_trabalho;
    QTest::newRow("ponto interno recusado, o externo passa")
        << int(PontoInternoFalha) << false << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s};
}

void TstTransacoes::ponto_de_salvamento()
{
    QFETCH(int, trabalho);
    QFETCH(bool, falha);
    QFETCH(QStringList, gravados);

    {
        db::Transaction tx;
        insere_local(u"A"_s);
        const std::optional<db::DbError> erro = db::tenta([&] { executa_trabalho(Trabalho(trabalho)); });
        QCOMPARE(erro.has_value(), falha);
        if (erro) {
            QVERIFY(!erro->text().isEmpty());
            // The statement's own failure (a duplicate key is one), not a lock or a lost connection.
            QVERIFY(erro->falha() == db::Falha::Comando || erro->falha() == db::Falha::ChaveDuplicada);
        }
        QVERIFY(!db::Transaction::condenada());
        // The operation goes on after it, and commits.
        insere_local(u"B"_s);
        tx.commit();
    }
    banco().reopen();
    QStringList lidos;
    db::Query q(u"SELECT L_CO FROM RECLOCAL ORDER BY L_CO"_s);
    q.exec();
    while (q.next()) lidos << q.text(u"L_CO"_s);
    QCOMPARE(lidos, gravados);

    // Outside an operation there is no savepoint to go back to.
    QVERIFY(!texto_da_falha([] { db::tenta([] { insere_local(u"E"_s); }); }).isEmpty());
    QVERIFY(!existe(u"E"_s));
}

void TstTransacoes::muitas_recusas_numa_operacao()
{
    // One prepared insertion, most of its rows refused: the others stand, and on PostgreSQL
    // no statement is left prepared on the server by the failures.
    const auto preparados = [this] {
        return banco().protocol() == u"postgresql"
                   ? db::valor_unico(u"SELECT COUNT(*) FROM pg_prepared_statements"_s).toInt()
                   : 0;
    };
    insere_local(u"00"_s);
    const int antes = preparados();
    int recusadas = 0;
    {
        db::Transaction tx;
        db::Query insercao(u"INSERT INTO RECLOCAL (L_CO, L_DE, L_SIT) VALUES (?,?,?)"_s);
        for (int i = 0; i < 150; ++i) {
            const QString codigo = i % 3 == 0 ? u"%1"_s.arg(i / 3, 2, 10, QLatin1Char('0')) : u"00"_s;
            if (db::tenta([&] { insercao.add(codigo).add(u"Centro"_s).add(u"A"_s).exec(); })) ++recusadas;
        }
        tx.commit();
    }
    QCOMPARE(recusadas, 101);  // every "00" and the first new code, which is "00" again
    banco().reopen();
    QCOMPARE(locais(), 50);
    QCOMPARE(preparados(), antes);
}

void TstTransacoes::ponto_de_salvamento_nao_absorve_bloqueio()
{
    const QString protocolo = banco().protocol();
    if (protocolo == u"sqlite")
        QSKIP("the embedded database's write transaction holds the whole file: no lock wait inside it");
    insere_local(u"A"_s);
    db::ConnectionSettings s = banco().settings();
    s.espera_bloqueio = 1;
    QString erro_ao_abrir;
    QVERIFY2(db::Database::open(s, &erro_ao_abrir), qPrintable(erro_ao_abrir));

    // Another workstation changes "A" and holds it (Firebird cannot bound the wait: it lets go).
    const int retencaoMs = protocolo == u"firebird" ? 1500 : 3000;
    std::promise<void> travou;
    auto outra = std::async(std::launch::async, [this, &travou, retencaoMs]() -> QString {
        QString erro;
        {
            QSqlDatabase dbh = banco().openOther(u"outra"_s);
            QSqlQuery q(dbh);
            if (!dbh.transaction() || !q.exec(u"UPDATE RECLOCAL SET L_DE = 'Outra' WHERE L_CO = 'A'"_s))
                erro = dbh.lastError().text() + q.lastError().text();
            travou.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(retencaoMs));
            q.finish();
            if (erro.isEmpty() && !dbh.commit()) erro = dbh.lastError().text();
            dbh.close();
        }
        QSqlDatabase::removeDatabase(u"outra"_s);
        return erro;
    });
    travou.get_future().wait();

    db::Falha falha = db::Falha::Comando;
    bool absorvida = false;
    {
        db::Transaction tx;
        insere_local(u"B"_s);
        try {
            absorvida = db::tenta([] { db::executa(u"UPDATE RECLOCAL SET L_DE = 'Programa' WHERE L_CO = 'A'"_s); })
                            .has_value();
        } catch (const db::DbError& e) {
            falha = e.falha();
        }
        QVERIFY(db::Transaction::condenada());
        QVERIFY(!texto_da_falha([&] { tx.commit(); }).isEmpty());
    }
    QCOMPARE(outra.get(), QString());
    QVERIFY(!absorvida);
    QVERIFY(falha == db::Falha::Bloqueio);
    QVERIFY(!existe(u"B"_s));
}

void TstTransacoes::ponto_de_salvamento_nao_absorve_conexao_perdida()
{
    const QString protocolo = banco().protocol();
    if (protocolo == u"sqlite") QSKIP("an embedded database has no connection to lose");
    // What a server restart looks like to the client: another session ends ours.
    const auto encerra_a_sessao = [this, &protocolo] {
        const QVariant sessao = db::valor_unico(protocolo == u"postgresql"
                                                    ? u"SELECT pg_backend_pid()"_s
                                                    : u"SELECT CURRENT_CONNECTION FROM RDB$DATABASE"_s);
        {
            QSqlDatabase outra = banco().openOther(u"administrador"_s);
            QSqlQuery q(outra);
            q.prepare(protocolo == u"postgresql" ? u"SELECT pg_terminate_backend(?)"_s
                                                 : u"DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"_s);
            q.addBindValue(sessao);
            if (!q.exec()) qWarning("%s", qPrintable(q.lastError().text()));
            q.finish();
            outra.close();
        }
        QSqlDatabase::removeDatabase(u"administrador"_s);
    };
    db::Falha falha = db::Falha::Comando;
    {
        db::Transaction tx;
        insere_local(u"B"_s);
        try {
            db::tenta([&] {
                encerra_a_sessao();
                insere_local(u"C"_s);
            });
        } catch (const db::DbError& e) {
            falha = e.falha();
        }
        QVERIFY(db::Transaction::condenada());
    }
    QVERIFY(falha == db::Falha::ConexaoPerdida);
    // The next action reconnects; nothing of the lost operation is there.
    QCOMPARE(locais(), 0);
}

BIL_DB_TEST_MAIN(TstTransacoes)
#include "tst_transacoes.moc"
