// Rows written by column name: the order of a table's columns does not change what is stored,
// and a column the table does not have refuses the row.
#include "common/db/db_error.h"
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QtTest>

using namespace Qt::StringLiterals;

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

    void colunas_trocadas_guardam_o_mesmo()
    {
        QFETCH(QString, primeira);
        QFETCH(QString, segunda);
        db::TableDef trocada = *db::tabela(u"BILSECAO"_s);
        trocada.name = u"BILSECAO_TROCADA"_s;
        trocada.indexes.clear();
        const QStringList nomes = trocada.columnNames();
        trocada.columns.swapItemsAt(nomes.indexOf(primeira), nomes.indexOf(segunda));
        for (const QString& ddl : db::createStatements(trocada, db::Database::dialect())) db::executa(ddl);

        const QDate vigencia(2026, 7, 1);
        const Money tarifa = Money::parse(u"12.3456"_s).value();
        for (const db::TableDef& tabela : {*db::tabela(u"BILSECAO"_s), trocada}) {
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
            QCOMPARE(q.money(u"S_I_SEG_A"_s), Money());
        }
    }

    void coluna_desconhecida_recusada()
    {
        db::Insercao linha(u"BILASSOL"_s);
        QVERIFY_THROWS_EXCEPTION(db::DbError, linha.set(u"AL_LINHA"_s, u"001"_s));
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::insere(u"BILASSOL"_s, {{u"AL_LIN"_s, u"001"_s}, {u"S_COD"_s, u"01"_s}}));
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::Insercao(u"BILNADA"_s));
        QCOMPARE(db::valor_unico(u"SELECT COUNT(*) FROM BILASSOL"_s).toInt(), 0);
    }
};

BIL_DB_TEST_MAIN(TstInsercao)
#include "tst_insercao.moc"
