// Two workstations on one database: a lock wait is bounded and ends in one clear message with
// nothing stored; a connection lost under the program is told, and reopened on the next action.
#include "support/test_database.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/forms/protegido.h"
#include "support/erro_padrao.h"
#include "support/teste_banco.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;

namespace {
QString descricao(const QString& codigo)
{
    return db::valor_unico(u"SELECT L_DE FROM RECLOCAL WHERE L_CO = ?"_s, {codigo}).toString().trimmed();
}

int locais() { return db::valor_unico(u"SELECT COUNT(*) FROM RECLOCAL"_s).toInt(); }
}  // namespace

class TstConcorrencia : public TesteBanco {
    Q_OBJECT

protected:
    void prepara() override
    {
        db::executa(u"INSERT INTO RECLOCAL (L_CO, L_DE, L_SIT) VALUES (?,?,?)"_s, {u"001"_s, u"Centro"_s, u"A"_s});
        // One second of lock wait keeps the test short; the program's default is ten.
        db::ConnectionSettings s = banco().settings();
        s.espera_bloqueio = 1;
        QString erro;
        QVERIFY2(db::Database::open(s, &erro), qPrintable(erro));
    }

private slots:
    void espera_por_bloqueio_e_limitada();
    void conexao_perdida_e_reaberta_na_proxima_acao_data();
    void conexao_perdida_e_reaberta_na_proxima_acao();
};

void TstConcorrencia::espera_por_bloqueio_e_limitada()
{
    // Firebird (through QIBASE) cannot bound the wait: the holder must end for the program to go on.
    const bool firebird = banco().protocol() == u"firebird";
    const int retencaoMs = firebird ? 1500 : 4000;

    // The other workstation changes the row and keeps its transaction open for a while.
    std::promise<void> travou;
    auto outra = std::async(std::launch::async, [this, &travou, retencaoMs]() -> QString {
        QString erro;
        {
            QSqlDatabase dbh = banco().openOther(u"outra"_s);
            QSqlQuery q(dbh);
            if (!dbh.transaction() || !q.prepare(u"UPDATE RECLOCAL SET L_DE = ? WHERE L_CO = ?"_s)) {
                erro = dbh.lastError().text() + q.lastError().text();
            } else {
                q.addBindValue(u"Outra"_s);
                q.addBindValue(u"001"_s);
                if (!q.exec()) erro = q.lastError().text();
            }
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

    QElapsedTimer espera;
    espera.start();
    db::Falha falha = db::Falha::Comando;
    QString texto;
    try {
        db::Transaction tx;
        db::executa(u"INSERT INTO RECLOCAL (L_CO, L_DE, L_SIT) VALUES (?,?,?)"_s, {u"002"_s, u"Nova"_s, u"A"_s});
        db::executa(u"UPDATE RECLOCAL SET L_DE = ? WHERE L_CO = ?"_s, {u"Programa"_s, u"001"_s});
        tx.commit();
    } catch (const db::DbError& e) {
        falha = e.falha();
        texto = e.text();
    }
    const qint64 esperou = espera.elapsed();
    qInfo("esperou %lld ms pelo bloqueio", esperou);
    QCOMPARE(outra.get(), QString());

    QCOMPARE(texto, u"Outra estação de trabalho está usando estes registros; tente novamente."_s);
    QVERIFY(falha == db::Falha::Bloqueio);
    if (!firebird) QVERIFY2(esperou >= 800 && esperou < retencaoMs - 500, qPrintable(QString::number(esperou)));
    QVERIFY(!db::Transaction::active());
    // Nothing of the operation was stored; the other workstation's change was.
    QCOMPARE(locais(), 1);
    QCOMPARE(descricao(u"001"_s), u"Outra"_s);

    // Once the rows are free the same operation goes through.
    QVERIFY(protegido([] {
        db::Transaction tx;
        db::executa(u"UPDATE RECLOCAL SET L_DE = ? WHERE L_CO = ?"_s, {u"Programa"_s, u"001"_s});
        tx.commit();
    }));
    QCOMPARE(descricao(u"001"_s), u"Programa"_s);
}

void TstConcorrencia::conexao_perdida_e_reaberta_na_proxima_acao_data()
{
    QTest::addColumn<bool>("emTransacao");
    QTest::newRow("comando isolado") << false;
    QTest::newRow("dentro de uma transação") << true;
}

void TstConcorrencia::conexao_perdida_e_reaberta_na_proxima_acao()
{
    QFETCH(bool, emTransacao);
    const QString protocolo = banco().protocol();
    if (protocolo == u"sqlite") QSKIP("an embedded database has no connection to lose");

    // A statement kept prepared across actions (as db::Insercao keeps one).
    db::Query guardada(u"INSERT INTO RECLOCAL (L_CO, L_DE, L_SIT) VALUES (?,?,?)"_s);

    // What a server restart looks like to the client: another session ends ours.
    const QVariant sessao = db::valor_unico(protocolo == u"postgresql"
                                                ? u"SELECT pg_backend_pid()"_s
                                                : u"SELECT CURRENT_CONNECTION FROM RDB$DATABASE"_s);
    {
        QSqlDatabase outra = banco().openOther(u"administrador"_s);
        QSqlQuery q(outra);
        QVERIFY(q.prepare(protocolo == u"postgresql" ? u"SELECT pg_terminate_backend(?)"_s
                                                     : u"DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"_s));
        q.addBindValue(sessao);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        q.finish();
        outra.close();
    }
    QSqlDatabase::removeDatabase(u"administrador"_s);

    const auto grava = [emTransacao](const QString& codigo) {
        return protegido([&] {
            std::optional<db::Transaction> tx;
            if (emTransacao) tx.emplace();
            db::executa(u"INSERT INTO RECLOCAL (L_CO, L_DE, L_SIT) VALUES (?,?,?)"_s, {codigo, u"Nova"_s, u"A"_s});
            if (tx) tx->commit();
        });
    };
    // Told in the system's words alone; the server's own words go to the standard error output.
    const QString servidor = erro_padrao_de([&] { QVERIFY(!grava(u"002"_s)); });
    QCOMPARE(mensagens().last(), u"A conexão com o Servidor de Dados foi perdida. Tente novamente."_s);
    QVERIFY2(!servidor.trimmed().isEmpty(), "nothing on the standard error output");
    QVERIFY(!db::Transaction::active());

    // The next action reconnects and works; the failed one was not repeated behind the user's back.
    QVERIFY2(grava(u"003"_s), qPrintable(mensagens().last()));
    QCOMPARE(mensagens().texts().size(), 1);
    QCOMPARE(locais(), 2);
    QCOMPARE(descricao(u"002"_s), QString());
    QCOMPARE(descricao(u"003"_s), u"Nova"_s);
    // The kept statement is prepared again on the new connection.
    QVERIFY(protegido([&] { guardada.add(u"004"_s).add(u"Guardada"_s).add(u"A"_s).exec(); }));
    QCOMPARE(descricao(u"004"_s), u"Guardada"_s);

    // A later failure is told as what it is: here the key another action stored.
    QVERIFY(!grava(u"003"_s));
    QCOMPARE(mensagens().last(), u"Registro já existe"_s);
}

BIL_DB_TEST_MAIN(TstConcorrencia)
#include "tst_concorrencia.moc"
