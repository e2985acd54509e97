/*
 * Runs the table check on a database that is up to date, on one built as an older version would
 * have left it, and from the form with its button. The check sorts its statements by kind and
 * counts, for each kind, those carried out and those whose result was already there. An older
 * database must end up the same as a current one, so a second run has to give the up-to-date
 * counts. Helpers build the old tables from the current definitions, which keeps them in step with
 * the schema.
 */
#include "common/db/database.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/db/transaction.h"
#include "common/db/upgrade_script.h"
#include "shell/u_check_tables.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>

using db::ContagemComando;
using db::TipoComando;

namespace {

// Each pair is {carried out, already in place}. Index creation is not set, so it keeps the count a
// new result starts with.
db::ResultadoVerificacao resultado(ContagemComando tabelas, ContagemComando alteracoes, ContagemComando updates)
{
    db::ResultadoVerificacao r;
    r[TipoComando::CriacaoTabela] = tabelas;
    r[TipoComando::AlteracaoTabela] = alteracoes;
    r[TipoComando::Atualizacao] = updates;
    return r;
}

// Every CREATE and ALTER entry finds its table or column in place; the UPDATE always runs.
const db::ResultadoVerificacao em_dia = resultado({0, 2}, {0, 5}, {1, 0});

// The check macros return from the helper alone: a failure is recorded, but the calling test goes
// on to its next line. They also need the helper to return void.
void ddl(const QString& sql)
{
    QSqlQuery q(db::Database::handle());
    if (!q.exec(sql)) QFAIL(qPrintable(sql + u'\n' + q.lastError().text()));
}

// The table as an older version created it: without the column the upgrade adds.
void cria_sem_coluna(const QString& nome, const QString& coluna)
{
    const db::TableDef* atual = db::tabela(nome);
    QVERIFY2(atual, qPrintable(nome));
    // Works on a copy, so the shared definition of the table is left as it is.
    db::TableDef antiga = *atual;
    // Exactly one column must go; a misspelt name removes none and fails here instead of building
    // a current table.
    QVERIFY(antiga.columns.removeIf([&](const db::ColumnDef& c) { return c.name == coluna; }) == 1);
    // An index on the removed column could not be created, so it goes too.
    antiga.indexes.removeIf([&](const db::IndexDef& i) { return i.columns.contains(coluna); });
    for (const QString& sql : db::createStatements(antiga, db::Database::dialect())) ddl(sql);

    // One row, so the UPDATE has something to fill in.
    QStringList nomes, marcas;
    db::Query q;
    for (const db::ColumnDef& c : antiga.columns) {
        nomes << c.name;
        marcas << QStringLiteral("?");
    }
    // Names, marks and the values added below follow the same column order; three columns give
    // "?,?,?".
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES(%3)").arg(nome, nomes.join(u','), marcas.join(u',')));
    for (const db::ColumnDef& c : antiga.columns) {
        switch (c.type) {
        // Fills the column to its full length: a Char of length 3 gets "111".
        case db::ColumnType::Char: q.add(QString(c.length, u'1')); break;
        case db::ColumnType::Varchar:
        case db::ColumnType::Text: q.add(QStringLiteral("X")); break;
        case db::ColumnType::Date:
        case db::ColumnType::Timestamp: q.add(QDate(2024, 5, 6)); break;
        default: q.add(1); break;
        }
    }
    db::Transaction tx;
    q.exec();
    // Committed here so the row is in the table when the check starts.
    tx.commit();
}

// Tells only whether the statement runs; a SELECT that names a missing table or column gives
// false.
bool consulta_funciona(const QString& sql)
{
    QSqlQuery q(db::Database::handle());
    return q.exec(sql);
}

}  // namespace

class TstCheckTables : public QObject {
    Q_OBJECT

private slots:
    void esquema_atual_fica_como_esta();
    void banco_antigo_e_atualizado();
    void formulario_mostra_o_resultado();
};

// The second round shows that checking changes nothing: the counts are the same and no transaction
// stays open after either round.
void TstCheckTables::esquema_atual_fica_como_esta()
{
    TestDatabase banco;
    for (int vez = 1; vez <= 2; ++vez) {
        QCOMPARE(db::verifica_tabelas(), em_dia);
        QVERIFY(!db::Transaction::active());
        // No transaction was left aborted behind the failed statements.
        QVERIFY(consulta_funciona(QStringLiteral("SELECT COUNT(*) FROM BILFORA")));
    }
}

void TstCheckTables::banco_antigo_e_atualizado()
{
    // The tables built below must not exist yet, or their CREATE statements would fail.
    TestDatabase banco(false);
    cria_sem_coluna(QStringLiteral("BIL_RESUMO_BILHETERIA"), QStringLiteral("BP_FUNDOTROCO"));
    cria_sem_coluna(QStringLiteral("BILHETEIRO2"), QStringLiteral("B2_FPG"));

    // Nothing is found in place this time: the second number of every pair is 0.
    QCOMPARE(db::verifica_tabelas(), resultado({2, 0}, {5, 0}, {1, 0}));

    // The old table's one row must hold 0 in the new column. A column just added is NULL there,
    // which this condition would not count, so the UPDATE is proved too.
    QCOMPARE(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM BIL_RESUMO_BILHETERIA WHERE BP_FUNDOTROCO = 0")).toInt(), 1);
    QVERIFY(consulta_funciona(QStringLiteral("SELECT B2_FPG FROM BILHETEIRO2")));
    QVERIFY(consulta_funciona(QStringLiteral("SELECT DB_EMP, DB_DAT, DB_BIL, DB_VLR, DB_OBS FROM BIL_DIF_BILHETEIRO")));
    QVERIFY(consulta_funciona(QStringLiteral("SELECT F_EMP, F_BIL, F_DAT, F_VLR FROM BILFORA")));
    QVERIFY(consulta_funciona(QStringLiteral("SELECT F_PAS, F_GRAT1, F_GRAT2, F_GRAT3 FROM BILFILMAGEM")));

    // The same statements now find the tables and columns in place; the UPDATE runs once more.
    QCOMPARE(db::verifica_tabelas(), em_dia);
}

void TstCheckTables::formulario_mostra_o_resultado()
{
    TestDatabase banco;
    ScriptedMessages mensagens;
    Tcheck_tables form;
    QCOMPARE(form.objectName(), QStringLiteral("check_tables"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Verificação de Tabelas e Índices"));
    QCOMPARE(form.findChild<QLabel*>("cabeca")->text(), banco.protocol());
    auto* tabela = form.findChild<QTableWidget*>("resultado");
    auto* status = form.findChild<QStatusBar*>();
    QVERIFY(tabela && status);
    // Connected before the click, as the texts come and go while the check runs. Two CREATE, five
    // ALTER and one UPDATE give eight texts, and clearing the bar is the ninth change.
    QSignalSpy mensagens_status(status, &QStatusBar::messageChanged);

    QTest::mouseClick(form.findChild<QPushButton*>("verificar"), Qt::LeftButton);

    // One row per kind of statement, with the carried-out count before the one already in place.
    // The index row is shown even though both its counts are zero.
    const QStringList esperado[] = {
        {"Criação de Tabelas", "0", "2"},
        {"Criação de Índices", "0", "0"},
        {"Alteração de Tabelas", "0", "5"},
        {"Atualizações (Update)", "1", "0"},
    };
    QCOMPARE(tabela->rowCount(), 4);
    for (int coluna = 0; coluna < 3; ++coluna)
        QCOMPARE(tabela->horizontalHeaderItem(coluna)->text(), QStringList({"AÇÃO", "REALIZADA", "OK"}).at(coluna));
    for (int linha = 0; linha < 4; ++linha)
        for (int coluna = 0; coluna < 3; ++coluna)
            QCOMPARE(tabela->item(linha, coluna)->text(), esperado[linha].at(coluna));

    // One status text per statement, cleared at the end.
    QCOMPARE(mensagens_status.size(), 9);
    QCOMPARE(mensagens_status.first().first().toString(),
             QStringLiteral("ALTER TABLE BIL_RESUMO_BILHETERIA ADD BP_FUNDOTROCO NUMBER(12,2)..."));
    // The bar is empty again once the check is over; the end is told by the message box alone.
    QCOMPARE(status->currentMessage(), QString());
    QCOMPARE(mensagens.texts(), QStringList{"Fim da Verificação"});
    QCOMPARE(mensagens.entries.first().kind, MessageService::Kind::Information);
}

BIL_DB_TEST_MAIN(TstCheckTables)
#include "tst_check_tables.moc"
