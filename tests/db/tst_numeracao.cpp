// Numbers and workstation locks shared through BILNUMERO, with a second workstation running as a
// separate process of this program on the same database.
#include "support/test_database.h"
#include "common/db/db_error.h"
#include "common/db/numeracao.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "support/estacao_processo.h"
#include "support/teste_banco.h"
#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
const QString serie = u"RECIBO"_s;
const QString recurso = u"VIGENCIA"_s;
const QString codigo_outra = u"777"_s;

// One number in its own transaction: "N <number>", or "B" when the workstation was told the lock
// message, or "E <text>" for anything else.
QString numera()
{
    try {
        db::Transaction tx;
        const qint64 n = db::proximo_numero(serie);
        tx.commit();
        return u"N %1"_s.arg(n);
    } catch (const db::DbError& e) {
        if (e.falha() == db::Falha::Bloqueio && e.text() == db::mensagem_bloqueio()) return u"B"_s;
        return u"E "_s + e.text();
    }
}

// Receipts of company 001, series 01, kept in BILTRANS.T_DOC: the counter's series and where its
// numbers are stored.
const QString serie_recibo = u"BILTRANS 001 01"_s;
db::NumerosGravados recibos(const QString& empresa = u"001"_s, const QString& serie_talao = u"01"_s)
{
    return {u"BILTRANS"_s, u"T_DOC"_s, {{u"T_EMP"_s, empresa}, {u"T_SER"_s, serie_talao}}};
}

void grava_recibo(const QString& empresa, const QString& serie_talao, qint64 numero)
{
    db::executa(u"INSERT INTO BILTRANS (T_EMP, T_SER, T_DAT, T_INI, T_FIN, T_QTD, T_SIT, T_FUN, T_DOC) "
                "VALUES (?,?,?,?,?,?,?,?,?)"_s,
                {empresa, serie_talao, QDateTime(QDate(2026, 12, 1), QTime(10, 0)), 1, 50, 50, u"F"_s, u"000123"_s,
                 numero});
}

// One receipt as the transfer takes it: its number and its row in one transaction. "N <number>",
// "B" (the lock message) or "E <text>".
QString recibo()
{
    try {
        db::Transaction tx;
        const qint64 n = db::proximo_numero(serie_recibo, recibos());
        grava_recibo(u"001"_s, u"01"_s, n);
        tx.commit();
        return u"N %1"_s.arg(n);
    } catch (const db::DbError& e) {
        if (e.falha() == db::Falha::Bloqueio && e.text() == db::mensagem_bloqueio()) return u"B"_s;
        return u"E "_s + e.text();
    }
}

// What the other workstation does: "numeros <n>" or "serializa <ms>" (holds the lock that long,
// inserting a row before it commits).
int papel(const QStringList& papel, const std::function<void(const QString&)>& escreve)
{
    if (papel.value(0) == u"numeros") {
        escreve(u"pronta"_s);
        for (int i = 0, n = papel.value(1).toInt(); i < n; ++i) escreve(numera());
        return 0;
    }
    if (papel.value(0) == u"recibos") {
        escreve(u"pronta"_s);
        for (int i = 0, n = papel.value(1).toInt(); i < n; ++i) escreve(recibo());
        return 0;
    }
    if (papel.value(0) == u"serializa") {
        try {
            db::Transaction tx;
            db::serializa(recurso);
            escreve(u"travado"_s);
            QThread::msleep(papel.value(1).toULong());
            db::executa(u"INSERT INTO RECLOCAL (L_CO, L_DE, L_SIT) VALUES (?,?,?)"_s, {codigo_outra, u"Outra"_s, u"A"_s});
            tx.commit();
            escreve(u"fim"_s);
        } catch (const db::DbError& e) {
            escreve(u"E "_s + e.text());
        }
        return 0;
    }
    return 3;
}
}  // namespace

class TstNumeracao : public TesteBanco {
    Q_OBJECT

    // This workstation and another process each take `por_estacao` numbers at the same time (the
    // other in its role `papel_da_outra`); the numbers both got, sorted. Only Firebird's snapshot
    // transactions may end in the lock message (an update conflict) instead of a number.
    QList<qint64> numeros_de_duas_estacoes(const QString& papel_da_outra, int por_estacao,
                                           const std::function<QString()>& toma_numero)
    {
        EstacaoProcesso outra(banco(), {papel_da_outra, QString::number(por_estacao)});
        [&] { QCOMPARE(outra.proximaLinha(), u"pronta"_s); }();
        QStringList respostas;
        for (int i = 0; i < por_estacao; ++i) respostas << toma_numero();
        respostas += outra.termina();
        QList<qint64> numeros;
        int bloqueios = 0;
        for (const QString& r : respostas) {
            if (r == u"B") ++bloqueios;
            else if (r.startsWith(u"N ")) numeros << r.mid(2).toLongLong();
            else QTest::qFail(qPrintable(r), __FILE__, __LINE__);
        }
        qInfo("%lld números, %d vezes a mensagem de bloqueio", qlonglong(numeros.size()), bloqueios);
        if (banco().protocol() != u"firebird") [&] { QCOMPARE(bloqueios, 0); }();
        [&] { QVERIFY(!numeros.isEmpty()); }();
        std::sort(numeros.begin(), numeros.end());
        return numeros;
    }

private slots:
    void numeros_seguidos_e_reaproveitados();
    void duas_estacoes_nunca_recebem_o_mesmo_numero();
    void numero_acima_do_contador_e_dos_gravados();
    void nomes_da_tabela_so_identificadores();
    void duas_estacoes_sobre_recibos_ja_gravados();
    void serializa_espera_a_primeira_e_ve_seu_resultado();
    void travas_no_lugar_que_o_servidor_pede_data();
    void travas_no_lugar_que_o_servidor_pede();
};

void TstNumeracao::numeros_seguidos_e_reaproveitados()
{
    QCOMPARE(numera(), u"N 1"_s);
    QCOMPARE(numera(), u"N 2"_s);
    {
        // A number whose operation rolls back is handed out again.
        db::Transaction tx;
        QCOMPARE(db::proximo_numero(serie), 3);
    }
    QCOMPARE(numera(), u"N 3"_s);
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::proximo_numero(serie));  // outside a transaction
    db::Transaction tx;
    QCOMPARE(db::proximo_numero(u"OUTRA"_s), 1);
}

void TstNumeracao::duas_estacoes_nunca_recebem_o_mesmo_numero()
{
    const int porEstacao = 40;
    const QList<qint64> numeros = numeros_de_duas_estacoes(u"numeros"_s, porEstacao, numera);
    if (QTest::currentTestFailed()) return;
    for (int i = 0; i < numeros.size(); ++i) QCOMPARE(numeros.at(i), qint64(i + 1));  // no repeat, no gap
}

void TstNumeracao::numero_acima_do_contador_e_dos_gravados()
{
    // A database carried over: receipts up to 7 of the series, higher ones of other series and
    // companies, and no counter yet.
    for (qint64 n : {3, 7}) grava_recibo(u"001"_s, u"01"_s, n);
    grava_recibo(u"001"_s, u"02"_s, 50);
    grava_recibo(u"002"_s, u"01"_s, 90);
    const auto proximo = [](const db::NumerosGravados& gravados, const QString& serie = serie_recibo) {
        db::Transaction tx;
        const qint64 n = db::proximo_numero(serie, gravados);
        tx.commit();
        return n;
    };
    QCOMPARE(proximo(recibos()), 8);   // above the stored rows, whatever the counter
    QCOMPARE(proximo(recibos()), 9);   // above the counter, with no row stored for 8
    grava_recibo(u"001"_s, u"01"_s, 30);  // written by another program, past the counter
    QCOMPARE(proximo(recibos()), 31);
    {
        db::Transaction tx;  // rolled back: handed out again
        QCOMPARE(db::proximo_numero(serie_recibo, recibos()), 32);
    }
    QCOMPARE(proximo(recibos()), 32);
    QCOMPARE(proximo(recibos(u"002"_s), u"BILTRANS 002 01"_s), 91);
    QCOMPARE(proximo(recibos(u"001"_s, u"03"_s), u"BILTRANS 001 03"_s), 1);
    // A value with a quote is bound, never spliced.
    QCOMPARE(proximo(recibos(u"0'1"_s), u"BILTRANS 0'1 01"_s), 1);
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::proximo_numero(serie_recibo, recibos()));  // outside a transaction
}

void TstNumeracao::nomes_da_tabela_so_identificadores()
{
    const QList<db::NumerosGravados> recusados{
        {u"BILTRANS; DELETE FROM BILTRANS"_s, u"T_DOC"_s, {}},
        {u"BILTRANS"_s, u"T_DOC)+(1"_s, {}},
        {u"BILTRANS"_s, u"T_DOC"_s, {{u"T_EMP=T_EMP OR T_EMP"_s, u"001"_s}}},
        {u"BILTRANS"_s, {}, {}},
    };
    for (const db::NumerosGravados& gravados : recusados) {
        db::Transaction tx;
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::proximo_numero(serie_recibo, gravados));
    }
}

void TstNumeracao::duas_estacoes_sobre_recibos_ja_gravados()
{
    // Receipts up to 7 stored before the counter existed; both workstations number and store
    // receipts at the same time.
    for (qint64 n = 1; n <= 7; ++n) grava_recibo(u"001"_s, u"01"_s, n);
    const int porEstacao = 25;
    const QList<qint64> numeros = numeros_de_duas_estacoes(u"recibos"_s, porEstacao, recibo);
    if (QTest::currentTestFailed()) return;
    for (int i = 0; i < numeros.size(); ++i) QCOMPARE(numeros.at(i), qint64(8 + i));  // no repeat, none stored before
    // Every stored receipt holds a number of its own.
    QCOMPARE(db::valor_unico(u"SELECT COUNT(DISTINCT T_DOC) FROM BILTRANS WHERE T_EMP=? AND T_SER=?"_s,
                             {u"001"_s, u"01"_s}).toInt(),
             7 + int(numeros.size()));
}

void TstNumeracao::serializa_espera_a_primeira_e_ve_seu_resultado()
{
    const int retencaoMs = 1500;
    EstacaoProcesso outra(banco(), {u"serializa"_s, QString::number(retencaoMs)});
    QCOMPARE(outra.proximaLinha(), u"travado"_s);

    QElapsedTimer espera;
    espera.start();
    bool viu = false;
    QString erro;
    try {
        db::Transaction tx;
        db::serializa(recurso);
        viu = db::valor_unico(u"SELECT COUNT(*) FROM RECLOCAL WHERE L_CO = ?"_s, {codigo_outra}).toInt() == 1;
        tx.commit();
    } catch (const db::DbError& e) {
        erro = e.text();
    }
    const qint64 esperou = espera.elapsed();
    qInfo("esperou %lld ms", esperou);
    QCOMPARE(outra.termina(), QStringList{u"fim"_s});
    QVERIFY2(esperou >= retencaoMs - 300, qPrintable(QString::number(esperou)));
    // It saw the other's result, or (Firebird's snapshot) was told to try again: never a stale check.
    if (erro.isEmpty()) QVERIFY(viu);
    else QCOMPARE(erro, db::mensagem_bloqueio());
    if (banco().protocol() != u"firebird") QVERIFY(viu);
}

void TstNumeracao::travas_no_lugar_que_o_servidor_pede_data()
{
    QTest::addColumn<int>("protocolo");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("sqlite") << int(db::Protocol::SQLite) << u"SELECT N FROM T WHERE K=?"_s;
    QTest::newRow("postgresql") << int(db::Protocol::PostgreSQL) << u"SELECT N FROM T WHERE K=? FOR UPDATE"_s;
    QTest::newRow("firebird") << int(db::Protocol::Firebird) << u"SELECT N FROM T WHERE K=? WITH LOCK"_s;
    QTest::newRow("mssql") << int(db::Protocol::MSSQL) << u"SELECT N FROM T WITH (UPDLOCK, ROWLOCK) WHERE K=?"_s;
}

void TstNumeracao::travas_no_lugar_que_o_servidor_pede()
{
    QFETCH(int, protocolo);
    const auto dialeto = db::Dialect::forProtocol(db::Protocol(protocolo));
    QTEST(dialeto->selectLocking(u"N"_s, u"T"_s, u"K=?"_s), "esperado");
}

BIL_DB_TEST_MAIN_ESTACAO(TstNumeracao, papel)
#include "tst_numeracao.moc"
