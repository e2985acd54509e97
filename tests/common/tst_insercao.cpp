// Rows written by column name: the order of a table's columns does not change what is stored,
// and a column the table does not have refuses the row. Rows written in batches lose only the
// rows the server refuses.
#include "common/db/db_error.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/db/transaction.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QtTest>

using namespace Qt::StringLiterals;

// Writes rows through the by-name insert classes and reads them back from a test database. One
// test stores the same row in a table and in a copy with two columns swapped, another expects an
// exception for unknown names, and the last sends batches with duplicate keys inside a
// transaction. Their common point is that a value lands in the column it was named for or the row
// is refused, with no effect on its neighbours.
class TstInsercao : public TesteBanco {
    Q_OBJECT

private slots:
    void colunas_trocadas_guardam_o_mesmo_data()
    {
        QTest::addColumn<QString>("primeira");
        QTest::addColumn<QString>("segunda");
        QTest::newRow("textos") << u"S_DES"_s << u"S_LINHA"_s;
        QTest::newRow("texto e data") << u"S_COD"_s << u"S_DAT"_s;
        QTest::newRow("dinheiro e texto") << u"S_I_TAR_A"_s << u"S_LOC1"_s;
    }

    // Had the insert gone by position, the swapped table would get the two values in each other's
    // columns, or an error where the types differ.
    void colunas_trocadas_guardam_o_mesmo()
    {
        QFETCH(QString, primeira);
        QFETCH(QString, segunda);
        db::TableDef trocada = *db::tabela(u"BILSECAO"_s);
        trocada.name = u"BILSECAO_TROCADA"_s;
        // Only the column order matters here, so the copy drops the index definitions it took over
        // from BILSECAO.
        trocada.indexes.clear();
        const QStringList nomes = trocada.columnNames();
        // Both names must exist in the table: indexOf gives -1 for a missing one, which
        // swapItemsAt does not accept.
        trocada.columns.swapItemsAt(nomes.indexOf(primeira), nomes.indexOf(segunda));
        for (const QString& ddl : db::createStatements(trocada, db::Database::dialect())) db::executa(ddl);

        const QDate vigencia(2026, 7, 1);
        const Money tarifa = Money::parse(u"12.3456"_s).value();
        for (const db::TableDef& tabela : {*db::tabela(u"BILSECAO"_s), trocada}) {
            // Built from the definition and not from a name, because the swapped table is defined
            // only in this test.
            db::Insercao linha(tabela);
            linha.set(u"S_COD"_s, u"07"_s).set(u"S_DES"_s, u"BH - SABARÁ"_s).set(u"S_LINHA"_s, u"005"_s);
            linha.set(u"S_DAT"_s, vigencia).set(u"S_I_TAR_A"_s, tarifa).set(u"S_LOC1"_s, u"001"_s);
            linha.insere();
        }
        for (const QString& tabela : {u"BILSECAO"_s, trocada.name}) {
            db::Query q(u"SELECT * FROM %1"_s.arg(tabela));
            q.exec();
            QVERIFY2(q.next(), qPrintable(tabela));
            QCOMPARE(q.text(u"S_COD"_s), u"07"_s);
            QCOMPARE(q.text(u"S_DES"_s), u"BH - SABARÁ"_s);
            QCOMPARE(q.text(u"S_LINHA"_s), u"005"_s);
            QCOMPARE(q.text(u"S_LOC1"_s), u"001"_s);
            QCOMPARE(q.date(u"S_DAT"_s), vigencia);
            QCOMPARE(q.money(u"S_I_TAR_A"_s), tarifa);
            // A money column that was never set reads back as zero.
            QCOMPARE(q.money(u"S_I_SEG_A"_s), Money());
        }
    }

    void coluna_desconhecida_recusada()
    {
        db::Insercao linha(u"BILASSOL"_s);
        QVERIFY_THROWS_EXCEPTION(db::DbError, linha.set(u"AL_LINHA"_s, u"001"_s));
        // AL_LIN is a good column, but one unknown name refuses the whole row, as the count of
        // zero below confirms.
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::insere(u"BILASSOL"_s, {{u"AL_LIN"_s, u"001"_s}, {u"S_COD"_s, u"01"_s}}));
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::Insercao(u"BILNADA"_s));
        QCOMPARE(db::valor_unico(u"SELECT COUNT(*) FROM BILASSOL"_s).toInt(), 0);
    }

    void lote_perde_so_as_linhas_recusadas_data()
    {
        QTest::addColumn<int>("por_lote");
        QTest::addColumn<QStringList>("codigos");  // in the order added; "10" is already stored
        QTest::addColumn<QList<qsizetype>>("recusadas");
        // Position 3 repeats the stored "10" and position 5 repeats the "05" just before it. In
        // batches of 3 both fall in the second batch, 3 to 5, and the good row at 4 between them
        // must survive.
        const QStringList sete{u"01"_s, u"02"_s, u"03"_s, u"10"_s, u"05"_s, u"05"_s, u"07"_s};
        QTest::newRow("lotes de 3: a recusa no meio do segundo") << 3 << sete << QList<qsizetype>{3, 5};
        QTest::newRow("um lote só") << 100 << sete << QList<qsizetype>{3, 5};
        QTest::newRow("uma linha por lote") << 1 << sete << QList<qsizetype>{3, 5};
        QTest::newRow("nenhuma recusa") << 2 << QStringList{u"01"_s, u"02"_s, u"03"_s} << QList<qsizetype>{};
    }

    void lote_perde_so_as_linhas_recusadas()
    {
        QFETCH(int, por_lote);
        QFETCH(QStringList, codigos);
        QFETCH(QList<qsizetype>, recusadas);
        db::insere(u"RECLOCAL"_s, {{u"L_CO"_s, u"10"_s}, {u"L_DE"_s, u"Antiga"_s}});
        QList<qsizetype> recusadas_vistas;
        {
            db::Transaction tx;
            // The callback gets the row's position counted from zero over everything added, not
            // within its batch, so the expected list is the same for each batch size.
            db::InsercaoEmLote lote(u"RECLOCAL"_s, [&](qsizetype posicao, const db::DbError& erro) {
                QVERIFY(!erro.text().isEmpty());
                recusadas_vistas << posicao;
            }, por_lote);
            for (const QString& codigo : codigos) lote.set(u"L_CO"_s, codigo).set(u"L_DE"_s, u"Nova "_s + codigo).adiciona();
            // Seven rows in batches of 3 leave one over, and a batch of 100 never fills; this
            // writes the remainder before the counts and the commit.
            lote.descarrega();
            // Refused rows are not counted: 7 added less 2 refused gives 5.
            QCOMPARE(lote.gravadas(), codigos.size() - recusadas.size());
            QCOMPARE(lote.pendentes(), 0);
            // The commit must still work after refusals, so a refused row may not spoil the
            // transaction around it.
            tx.commit();
        }
        QCOMPARE(recusadas_vistas, recusadas);
        // Reopening before the read makes the check rest on what was committed.
        banco().reopen();
        QStringList gravados;
        db::Query q(u"SELECT L_CO, L_DE FROM RECLOCAL ORDER BY L_CO"_s);
        q.exec();
        while (q.next()) gravados << q.text(u"L_CO"_s) + u'=' + q.text(u"L_DE"_s);
        // The stored row keeps its old description: the refused "10" must not overwrite it.
        QStringList esperados{u"10=Antiga"_s};
        for (qsizetype i = 0; i < codigos.size(); ++i)
            if (!recusadas.contains(i)) esperados << codigos[i] + u"=Nova "_s + codigos[i];
        // "10" was put in first, so the list is sorted to match the ORDER BY of the query.
        esperados.sort();
        QCOMPARE(gravados, esperados);
    }
};

BIL_DB_TEST_MAIN(TstInsercao)
#include "tst_insercao.moc"
