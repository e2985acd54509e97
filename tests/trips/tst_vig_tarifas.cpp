// New tariff validity: the copy of the latest sections to a later date, its refusals, its
// all-or-nothing transaction, and the form that runs it.
#include "common/db/db_error.h"
#include "common/db/insercao.h"
#include "common/db/numeracao.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/db/transaction.h"
#include "common/fields/tdataedit.h"
#include "registry/secoes.h"
#include "trips/u_vig_tarifas.h"
#include "trips/vigencia_tarifas.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/outra_estacao.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QElapsedTimer>
#include <QEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;
using namespace driver;
using vigencia_tarifas::Resultado;

namespace {
// January is an older validity and July the latest one stored, the one a copy starts from. `nova`
// is later than both, so it can be created.
const QDate janeiro(2025, 1, 1);
const QDate julho(2026, 7, 1);
const QDate nova(2027, 1, 1);

// One section row; `base` spreads distinct exact prices over the 18 price columns.
void insere_secao(const QDate& vigencia, const QString& codigo, const QString& descricao, const QString& linha,
                  const QString& gratuidade, int base)
{
    using fixture::dinheiro;
    // The two directions get different distances and rates, so a copy that swapped the columns of
    // a pair would be noticed.
    QVariantMap valores = {{u"S_COD"_s, codigo}, {u"S_DES"_s, descricao}, {u"S_COM"_s, dinheiro("7.5")},
                           {u"S_KM_I"_s, dinheiro("42.3")}, {u"S_KM_V"_s, dinheiro("41.8")}, {u"S_LOC1"_s, u"001"_s},
                           {u"S_LOC2"_s, u"002"_s}, {u"S_DAT"_s, vigencia}, {u"S_LINHA"_s, linha},
                           {u"S_GRAT"_s, gratuidade}, {u"S_TAXA_I"_s, dinheiro("3.25")}, {u"S_TAXA_V"_s, dinheiro("3.5")}};
    // With base 5 the first price is 50001 units, or 5.0001, the second 51235, or 5.1235, and so
    // on. Each column gets its own value with a digit in the fourth decimal place, so a swapped
    // column or a rounded price shows.
    int i = 0;
    for (const QString& preco : secoes::colunas_de_preco())  // four decimals
        valores[preco] = dinheiro(Money::fromUnits(base * 10000 + i++ * 1234 + 1));
    fixture::insere(u"BILSECAO"_s, valores);
}

int conta(const QDate& vigencia)
{
    return db::valor_unico(u"SELECT COUNT(*) FROM BILSECAO WHERE S_DAT=?"_s, {vigencia}).toInt();
}

// Every column of a row as comparable text: money exactly, texts as stored, the date aside.
QStringList linha(const QDate& vigencia, const QString& codigo)
{
    // Gives an empty list when there is no such row; otherwise one text per column, in the order
    // of the schema, which copia_todas_as_secoes_exatas() uses to find the date by its position.
    db::Query q(u"SELECT * FROM BILSECAO WHERE S_DAT=? AND S_COD=?"_s);
    q.add(vigencia).add(codigo).exec();
    if (!q.next()) return {};
    QStringList valores;
    for (const db::ColumnDef& c : db::tabela(u"BILSECAO"_s)->columns) {
        if (c.name == u"S_DAT") valores << q.date(c.name).toString(Qt::ISODate);
        else if (c.type == db::ColumnType::Numeric) valores << QString::number(q.money(c.name).units());
        else valores << q.value(c.name).toString();
    }
    return valores;
}

// A two-character code per number, beyond digits: many sections fit the column's width.
QString codigo_largo(int i) { return QString(QChar(0x100 + i / 64)) + QChar(0x100 + i % 64); }

// Another workstation creates the validity `data` with three sections described "OUTRA", queued
// as the program queues (or not), and keeps its transaction open a moment before committing.
// Returns when its rows are written and uncommitted; the future answers its errors.
std::future<QString> outra_estacao_cria(const db::ConnectionSettings& settings, const QDate& data, bool na_fila)
{
    // The statement and its values are prepared before the thread starts, and the thread takes
    // copies of them. The values must follow the order of the table's columns, because they are
    // bound by position.
    const db::TableDef& tabela = *db::tabela(u"BILSECAO"_s);
    const QString sql = db::Insercao(tabela).sql();
    QList<QVariantList> linhas;
    for (const QString& codigo : {u"01"_s, u"02"_s, u"03"_s}) {
        QVariantList valores;
        for (const db::ColumnDef& c : tabela.columns) {
            if (c.name == u"S_COD") valores << codigo;
            else if (c.name == u"S_DES") valores << u"OUTRA"_s;
            else if (c.name == u"S_DAT") valores << data;
            else valores << db::valor_neutro(c);
        }
        linhas << valores;
    }
    // Shared with the thread because this function may return while set_value() is still finishing
    // there; a plain local promise could be destroyed too early.
    auto escrito = std::make_shared<std::promise<void>>();
    std::future<void> pronto = escrito->get_future();
    // The launch policy matters: a deferred task would start only when its result is asked for,
    // and the wait below would never end.
    auto resultado = std::async(std::launch::async, [settings, sql, linhas, na_fila, escrito]() -> QString {
        QString erro;
        {
            // The inner block ends the other workstation's object before the error is returned, so
            // it is gone by the time the future is ready.
            OutraEstacao outra(settings);
            erro = outra.erro_ao_abrir();
            if (erro.isEmpty()) erro = outra.inicia();
            if (erro.isEmpty() && na_fila) erro = outra.serializa(u"vigencia_tarifas"_s);
            for (const QVariantList& valores : linhas)
                if (erro.isEmpty()) erro = outra.executa(sql, valores);
            // Signalled even after an error. Otherwise the caller would wait for ever, instead of
            // getting the error from the future.
            escrito->set_value();
            if (erro.isEmpty()) {
                // Long enough for the caller to start its own copy and meet the open transaction;
                // duas_estacoes() expects to have waited at least 300 of these 500 ms.
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                erro = outra.confirma();
            }
        }
        return erro;
    });
    pronto.wait();
    return resultado;
}
}

// Every test starts from four sections, one in January and three in July. Many tests reopen the
// connection before counting, so that they see what was committed and not what an open transaction
// shows.
class TstVigTarifas : public TesteBanco {
    Q_OBJECT

    void prepara() override
    {
        insere_secao(janeiro, u"01"_s, u"BH - CONTAGEM"_s, u"001"_s, u"N"_s, 4);
        insere_secao(julho, u"01"_s, u"BH - CONTAGEM"_s, u"001"_s, u"N"_s, 5);
        // The apostrophe, the accents, the blank line code and the S flag are values that a copy
        // could easily alter.
        insere_secao(julho, u"02"_s, u"PINGO D'ÁGUA - IPATINGA"_s, u"   "_s, u"S"_s, 8);
        insere_secao(julho, u"03"_s, u"BH - SABARÁ"_s, u"002"_s, u"N"_s, 12);
        // The queue's row, as the first creation of a validity leaves it.
        db::Transaction tx;
        db::serializa(u"vigencia_tarifas"_s);
        tx.commit();
    }

private slots:
    void copia_todas_as_secoes_exatas()
    {
        QList<QPair<int, int>> passos;
        const auto copia = vigencia_tarifas::cria_vigencia(nova, [&](int feitas, int total) { passos << qMakePair(feitas, total); });
        QCOMPARE(copia.resultado, Resultado::Criada);
        QCOMPARE(copia.atual, julho);
        QCOMPARE(copia.secoes, 3);
        // The progress function is called once with 0 before the first section and then after each
        // one, so three sections make four calls.
        QCOMPARE(passos, (QList<QPair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));

        banco().reopen();  // what was committed, not what the connection still sees
        QCOMPARE(conta(nova), 3);
        QCOMPARE(conta(julho), 3);
        QCOMPARE(conta(janeiro), 1);
        for (const QString& codigo : {u"01"_s, u"02"_s, u"03"_s}) {
            QStringList antes = linha(julho, codigo), depois = linha(nova, codigo);
            // linha() answers an empty list for a missing row; this makes sure that there is a
            // source row to compare with.
            QVERIFY(!antes.isEmpty());
            const int posicao_data = int(db::tabela(u"BILSECAO"_s)->columnNames().indexOf(u"S_DAT"_s));
            // takeAt() also removes the date, and the same position is removed from the source row
            // below, so the rest must match column by column.
            QCOMPARE(depois.takeAt(posicao_data), nova.toString(Qt::ISODate));
            antes.removeAt(posicao_data);
            QCOMPARE(depois, antes);
        }
        QCOMPARE(db::valor_unico(u"SELECT S_DES FROM BILSECAO WHERE S_DAT=? AND S_COD='02'"_s, {nova}).toString().trimmed(),
                 u"PINGO D'ÁGUA - IPATINGA"_s);
    }

    void recusas_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<bool>("tabela_vazia");
        QTest::addColumn<int>("esperado");
        QTest::newRow("igual à atual") << julho << false << int(Resultado::NaoSuperior);
        // January is already stored, yet the answer is NaoSuperior and not JaExiste: a date that
        // is not later than the latest one is refused for that reason.
        QTest::newRow("anterior já cadastrada") << janeiro << false << int(Resultado::NaoSuperior);
        // The day just before the current validity, the closest earlier date.
        QTest::newRow("anterior") << QDate(2026, 6, 30) << false << int(Resultado::NaoSuperior);
        // A null date is refused like an early one instead of reaching the table.
        QTest::newRow("sem data") << QDate() << false << int(Resultado::NaoSuperior);
        // With the table empty there is no validity to copy from, so even a good date is refused,
        // with its own result.
        QTest::newRow("nenhuma seção") << nova << true << int(Resultado::SemVigencia);
    }

    void recusas()
    {
        QFETCH(QDate, data);
        QFETCH(bool, tabela_vazia);
        QFETCH(int, esperado);
        if (tabela_vazia) db::executa(u"DELETE FROM BILSECAO"_s);
        const int antes = db::valor_unico(u"SELECT COUNT(*) FROM BILSECAO"_s).toInt();
        int chamadas = 0;
        const auto copia = vigencia_tarifas::cria_vigencia(data, [&](int, int) { ++chamadas; });
        QCOMPARE(int(copia.resultado), esperado);
        QCOMPARE(copia.secoes, 0);
        // A refusal comes before any progress is reported, not even the first call with 0.
        QCOMPARE(chamadas, 0);
        QCOMPARE(db::valor_unico(u"SELECT COUNT(*) FROM BILSECAO"_s).toInt(), antes);
    }

    void falha_no_meio_nao_deixa_nada()
    {
        // After the first copy, a row appears under the new date with the third section's code:
        // its insertion then fails on the key, midway through the copy.
        bool lancou = false;
        try {
            vigencia_tarifas::cria_vigencia(nova, [&](int feitas, int) {
                if (feitas == 1) insere_secao(nova, u"03"_s, u"CONFLITO"_s, u"   "_s, u"N"_s, 1);
            });
        } catch (const db::DbError& e) {
            lancou = true;
            QVERIFY(!e.text().isEmpty());
        }
        QVERIFY(lancou);
        // The zero covers both the sections already copied and the conflicting row that the
        // progress function put in: all of it is undone.
        QCOMPARE(conta(nova), 0);
        banco().reopen();
        QCOMPARE(conta(nova), 0);
        QCOMPARE(conta(julho), 3);

        // Nothing was left open: the next run copies and commits.
        QCOMPARE(vigencia_tarifas::cria_vigencia(nova).resultado, Resultado::Criada);
        banco().reopen();
        QCOMPARE(conta(nova), 3);
    }

    void copia_em_paginas()
    {
        // More sections than one page holds, and a last page exactly full.
        const int total = 2 * vigencia_tarifas::tamanho_da_pagina + 345;
        {
            // One transaction for all the rows, so that the copy below starts from committed
            // sections.
            db::Transaction tx;
            // prepara() already stored three July sections, so three fewer are added to reach
            // `total`.
            for (int i = 0; i < total - 3; ++i) insere_secao(julho, codigo_largo(i), u"SEÇÃO %1"_s.arg(i), u"001"_s, u"N"_s, i);
            tx.commit();
        }
        // Starting at -1 makes the first call have to report 0. Each later call must be one
        // higher, which rules out a section skipped or counted twice where two pages meet.
        int ultimo = -1, chamadas = 0;
        const auto copia = vigencia_tarifas::cria_vigencia(nova, [&](int feitas, int de) {
            QCOMPARE(de, total);
            QCOMPARE(feitas, ultimo + 1);
            ultimo = feitas;
            ++chamadas;
        });
        QCOMPARE(copia.resultado, Resultado::Criada);
        QCOMPARE(copia.secoes, total);
        // One call for the start and one for each section.
        QCOMPARE(chamadas, total + 1);
        banco().reopen();
        QCOMPARE(conta(nova), total);
        // Each section once, under its own code and description.
        QCOMPARE(db::valor_unico(u"SELECT COUNT(*) FROM BILSECAO a, BILSECAO b WHERE a.S_DAT=? AND b.S_DAT=? "
                                 "AND a.S_COD=b.S_COD AND a.S_DES=b.S_DES"_s, {julho, nova}).toInt(), total);
        // Looks at one section in full: number 1500 must still carry its own description. Columns
        // 0 and 1 are the code and the description.
        const QStringList copiada = linha(nova, codigo_largo(1500));
        QCOMPARE(copiada.value(0).trimmed(), codigo_largo(1500));
        QCOMPARE(copiada.value(1).trimmed(), u"SEÇÃO 1500"_s);
    }

    void duas_estacoes_data()
    {
        QTest::addColumn<QDate>("da_outra");
        QTest::addColumn<QDate>("desta");
        QTest::addColumn<int>("esperado");
        QTest::addColumn<QDate>("copiada_de");
        // In every case the current validity found is the other workstation's, not July: the
        // answer depends on what was stored during the wait.
        QTest::newRow("mesma data") << nova << nova << int(Resultado::JaExiste) << nova;
        // One month after the other's date, so it may be created, and its source is the validity
        // the other one has just committed.
        QTest::newRow("data posterior à da outra") << nova << nova.addMonths(1) << int(Resultado::Criada) << nova;
        // 31/12/2026 is later than July, which this workstation saw, but earlier than the other's
        // 01/01/2027, so it is no longer a valid choice.
        QTest::newRow("data entre a vista e a da outra") << nova << nova.addDays(-1) << int(Resultado::NaoSuperior) << nova;
    }

    void duas_estacoes()
    {
        // Both saw July as the current validity. The other workstation is creating its validity
        // right now: this one waits for it and is then judged against what it stored.
        QFETCH(QDate, da_outra);
        QFETCH(QDate, desta);
        QFETCH(int, esperado);
        QFETCH(QDate, copiada_de);
        // Returns with the other's rows written but not committed, so the copy below begins while
        // that transaction is still open.
        auto outra = outra_estacao_cria(banco().settings(), da_outra, true);
        QElapsedTimer espera;
        espera.start();
        vigencia_tarifas::Copia copia;
        QString erro;
        try {
            // The last argument is the validity this workstation had on its screen, which is out
            // of date by the time its turn comes.
            copia = vigencia_tarifas::cria_vigencia(desta, {}, julho);
        } catch (const db::DbError& e) {
            erro = e.text();
        }
        // Waits for the other workstation to finish and checks its errors first; the results below
        // mean nothing if it failed to store its sections.
        QCOMPARE(outra.get(), QString());
        if (banco().protocol() == u"firebird" && esperado != int(Resultado::JaExiste)) {
            // Firebird's snapshot transactions cannot wait and then see the other's validity: this
            // workstation is refused with the lock message and stores nothing.
            QCOMPARE(erro, db::mensagem_bloqueio());
            banco().reopen();
            QCOMPARE(conta(da_outra), 3);
            if (desta != da_outra) QCOMPARE(conta(desta), 0);
            return;
        }
        QCOMPARE(erro, QString());
        // Proves that the copy really waited. The limit is below the 500 ms pause because part of
        // that pause has already passed when the clock starts.
        QVERIFY2(espera.elapsed() >= 300, qPrintable(QString::number(espera.elapsed())));
        QCOMPARE(int(copia.resultado), esperado);
        QCOMPARE(copia.atual, copiada_de);
        banco().reopen();
        QCOMPARE(conta(da_outra), 3);
        // A copy keeps the descriptions, so a created validity adds three more rows named OUTRA to
        // the other's three, 6 in all; a refusal leaves 3.
        QCOMPARE(db::valor_unico(u"SELECT COUNT(*) FROM BILSECAO WHERE S_DES='OUTRA'"_s).toInt(),
                 esperado == int(Resultado::Criada) ? 6 : 3);
        if (desta != da_outra) QCOMPARE(conta(desta), esperado == int(Resultado::Criada) ? 3 : 0);
    }

    void mesma_data_fora_da_fila()
    {
        // A workstation that does not queue stores sections under the new date meanwhile: the
        // clash is told in the form's words, not as the server's key error.
        Tvig_tarifas f;
        // The form is opened and the date typed before the other workstation writes anything, so
        // up to the click the form has no sign of the clash.
        mostra(&f);
        digita(f.findChild<TDataEdit*>(u"des"_s), u"01012027"_s);
        auto outra = outra_estacao_cria(banco().settings(), nova, false);
        f.findChild<QPushButton*>(u"Incluir"_s)->click();
        QCOMPARE(outra.get(), QString());
        QCOMPARE(mensagens().texts(), QStringList{u"Nova vigência já existe no Cadastro de Seções"_s});
        QVERIFY(f.isVisible());
        banco().reopen();
        // Three rows under the new date, and all three are the other's by the next check: the form
        // left none of its own.
        QCOMPARE(conta(nova), 3);
        QCOMPARE(db::valor_unico(u"SELECT COUNT(*) FROM BILSECAO WHERE S_DES='OUTRA'"_s).toInt(), 3);
    }

    void formulario_cria_e_fecha()
    {
        Tvig_tarifas f;
        mostra(&f);
        // `ori` shows the current validity, read-only, and `des` takes the new one. The button is
        // named Incluir although its caption is Processar.
        auto* ori = f.findChild<TDataEdit*>(u"ori"_s);
        auto* des = f.findChild<TDataEdit*>(u"des"_s);
        auto* processar = f.findChild<QPushButton*>(u"Incluir"_s);
        QCOMPARE(processar->text(), u"&Processar"_s);
        QCOMPARE(ori->data(), julho);
        QVERIFY(ori->isReadOnly());
        QCOMPARE(QApplication::focusWidget(), des);
        QVERIFY(!processar->isEnabled());

        digita(des, u"01012027"_s);
        QVERIFY(processar->isEnabled());
        // A complete date moves the focus to the button, so the user can go on with Return alone,
        // as the next line does.
        QCOMPARE(QApplication::focusWidget(), processar);
        QTest::keyClick(processar, Qt::Key_Return);
        QCOMPARE(mensagens().last(), u"Nova vigência de Tarifas criada com sucesso !"_s);
        // Success closes the form as accepted; the refusals tested further down leave it open.
        QCOMPARE(f.result(), int(QDialog::Accepted));
        auto* status = f.findChild<QProgressBar*>(u"status"_s);
        QCOMPARE(status->maximum(), 3);
        QCOMPARE(status->value(), 3);
        QCOMPARE(conta(nova), 3);
    }

    void formulario_pinta_poucas_vezes()
    {
        // A long copy repaints its progress bar a few times a second, not once per section.
        {
            db::Transaction tx;
            for (int i = 0; i < 3000; ++i) insere_secao(julho, codigo_largo(i), u"SEÇÃO %1"_s.arg(i), u"001"_s, u"N"_s, i);
            tx.commit();
        }
        // Counts the paint events of the object it is installed on. Answering false lets each
        // event go on, so the bar is still drawn as usual.
        struct ContaPinturas : QObject {
            int pinturas = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint) ++pinturas;
                return false;
            }
        } contador;
        Tvig_tarifas f;
        mostra(&f);
        auto* status = f.findChild<QProgressBar*>(u"status"_s);
        digita(f.findChild<TDataEdit*>(u"des"_s), u"01012027"_s);
        // Installed only after the form is shown and the date typed, so the paints of opening it
        // are not counted.
        status->installEventFilter(&contador);
        QElapsedTimer duracao;
        duracao.start();
        f.findChild<QPushButton*>(u"Incluir"_s)->click();
        const qint64 ms = duracao.elapsed();
        QCOMPARE(mensagens().last(), u"Nova vigência de Tarifas criada com sucesso !"_s);
        // The 3000 sections added here and the 3 from prepara(): the bar must reach the end even
        // though most steps are not painted.
        QCOMPARE(status->value(), 3003);
        QVERIFY(contador.pinturas >= 1);
        // Allows about five paints a second plus three: a copy of 2000 ms may paint 3 + 10 = 13
        // times, against 3003 sections.
        QVERIFY2(contador.pinturas <= 3 + ms / 200, qPrintable(u"%1 pinturas em %2 ms"_s.arg(contador.pinturas).arg(ms)));
    }

    void formulario_interrompido_nao_cria()
    {
        // Sair pressed while the copy runs stops it: nothing of the new validity stays, the form
        // stays open and may run again.
        Tvig_tarifas f;
        mostra(&f);
        digita(f.findChild<TDataEdit*>(u"des"_s), u"01012027"_s);
        // Queued before the copy starts, but click() does not return to the event loop, so the
        // timer can only fire when the copy itself lets events through. This is what puts the
        // press in the middle of the run.
        QTimer::singleShot(0, f.findChild<QPushButton*>(u"Sair"_s), &QPushButton::click);
        auto* processar = f.findChild<QPushButton*>(u"Incluir"_s);
        processar->click();
        // Stopping is the user's own choice, so neither an error nor the success message appears.
        QVERIFY(mensagens().texts().isEmpty());
        QCOMPARE(conta(nova), 0);
        QVERIFY(f.isVisible());
        QVERIFY(processar->isEnabled());
        // The second run must go through to the end: the earlier request to stop may not carry
        // over.
        processar->click();
        QCOMPARE(mensagens().last(), u"Nova vigência de Tarifas criada com sucesso !"_s);
        QCOMPARE(conta(nova), 3);
    }

    void formulario_recusa_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("limpa");
        QTest::newRow("anterior") << u"01032026"_s << u"Nova vigência deverá ser superior a vigência atual"_s << true;
        QTest::newRow("a atual outra vez") << u"01072026"_s << u"Nova vigência deverá ser superior a vigência atual"_s << true;
        // 31 February does not exist, so the complaint is about the date itself and not about its
        // order.
        QTest::newRow("inexistente") << u"31022027"_s << u"Data informada, incoerente..."_s << true;
    }

    void formulario_recusa()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(bool, limpa);
        Tvig_tarifas f;
        mostra(&f);
        auto* des = f.findChild<TDataEdit*>(u"des"_s);
        auto* processar = f.findChild<QPushButton*>(u"Incluir"_s);
        digita(des, digitado);
        // A date refused as soon as it is typed leaves the button off and there is nothing to
        // click; one that turns it on is judged by the click.
        if (processar->isEnabled()) processar->click();
        QCOMPARE(mensagens().last(), mensagem);
        // Retried for a while, since the focus may come back to the field only after pending
        // events are handled.
        QTRY_COMPARE(QApplication::focusWidget(), des);
        QCOMPARE(des->vazio(), limpa);
        QCOMPARE(processar->isEnabled(), !limpa);
        QVERIFY(f.isVisible());
        // The four sections of prepara(), so the refused date added none.
        QCOMPARE(db::valor_unico(u"SELECT COUNT(*) FROM BILSECAO"_s).toInt(), 4);
    }

    void formulario_sem_secoes_nao_processa()
    {
        db::executa(u"DELETE FROM BILSECAO"_s);
        Tvig_tarifas f;
        mostra(&f);
        QVERIFY(f.findChild<TDataEdit*>(u"ori"_s)->vazio());
        digita(f.findChild<TDataEdit*>(u"des"_s), u"01012027"_s);
        // The date is good, but there is no current validity to copy from, so the button stays
        // off.
        QVERIFY(!f.findChild<QPushButton*>(u"Incluir"_s)->isEnabled());
    }
};

BIL_DB_TEST_MAIN(TstVigTarifas)
#include "tst_vig_tarifas.moc"
