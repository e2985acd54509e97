// The schema created on an empty database: every table with its columns in order, a full
// row of every column accepted by every table (by column name), and the primary keys enforced.
#include "common/db/insercao.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "support/test_database.h"
#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>
#include <memory>

namespace {

// QPSQL looks the name up as given, while the server folds unquoted names to lower case.
QString storedName(const QString& table)
{
    for (const QString& t : db::Database::handle().tables(QSql::Tables))
        if (t.compare(table, Qt::CaseInsensitive) == 0) return t;
    // A table that is not there keeps the given name; its record is then empty and the callers'
    // comparisons of names or counts fail.
    return table;
}

QStringList fieldNames(const QString& table)
{
    const QSqlRecord record = db::Database::handle().record(storedName(table));
    QStringList names;
    // Servers differ in the case they store, so both sides of a comparison are brought to upper
    // case, here and in upper().
    for (int i = 0; i < record.count(); ++i) names << record.fieldName(i).toUpper();
    return names;
}

QStringList upper(const QStringList& names)
{
    QStringList out;
    for (const QString& n : names) out << n.toUpper();
    return out;
}

// A value of the column's type that fills its whole width, with a non-ASCII first character in
// texts so that the encoding round trip is checked too.
QVariant sampleValue(const db::ColumnDef& c, int position)
{
    switch (c.type) {
    case db::ColumnType::Char:
    case db::ColumnType::Varchar:
    case db::ColumnType::Text: {
        // A one-character column gets a plain ASCII letter, so the encoding check applies to the
        // longer texts.
        if (c.length == 1) return QStringLiteral("S");
        QString s = QStringLiteral("Ç");
        // The column's position is repeated up to the width and the excess cut: position 12 with
        // length 4 grows "Ç", "Ç12", "Ç1212" and ends as "Ç121". Neighbouring columns thus tend to
        // differ, which exposes swapped values.
        const QString digits = QString::number(position);
        while (s.size() < c.length) s += digits;
        return s.left(c.length);
    }
    case db::ColumnType::Date: return QDate(2026, 3, 5);
    case db::ColumnType::Timestamp: return QDateTime(QDate(2026, 3, 5), QTime(7, 30, 15));
    case db::ColumnType::SmallInt: return 7;
    case db::ColumnType::Integer:
    case db::ColumnType::BigInt: return 1234567 + position;
    case db::ColumnType::Numeric:
        // The whole part stays between 10 and 99 whatever the position: position 3 gives "13.25",
        // position 95 gives 95 % 90 + 10 = 15, so "15.25". Without a scale the fraction is left
        // out.
        return c.scale > 0 ? QStringLiteral("%1.25").arg(position % 90 + 10) : QString::number(position % 90 + 10);
    }
    return {};
}

QVariantList sampleRow(const db::TableDef& t)
{
    QVariantList row;
    // Positions count from 1, as in the table of expected positions further down.
    for (int i = 0; i < t.columns.size(); ++i) row << sampleValue(t.columns.at(i), i + 1);
    return row;
}

// Removes trailing spaces alone; leading and inner ones still count in the comparison.
QString semBrancos(QString s)
{
    while (s.endsWith(u' ')) s.chop(1);
    return s;
}

// Pairs value i with the name of column i, so the insert goes by name although the row is a
// positional list. A refused insert surfaces as db::DbError, which the duplicate key check relies
// on.
void insertRow(const db::TableDef& t, const QVariantList& row)
{
    db::Insercao insercao(t);
    for (int i = 0; i < t.columns.size(); ++i) insercao.set(t.columns.at(i).name, row.at(i));
    insercao.insere();
}

}  // namespace

// The slots share one database and run in the order declared. The first needs it empty, so it must
// stay first; the others call cria_esquema() themselves and can therefore also run alone.
class TstSchema : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { database_ = std::make_unique<TestDatabase>(false); }
    void cleanupTestCase() { database_.reset(); }

    void criaTodasAsTabelasNaOrdemDefinida();
    void segundaCriacaoNaoMudaNada();
    void linhaPosicionalCompletaEmCadaTabela_data();
    void linhaPosicionalCompletaEmCadaTabela();
    void posicoesQueOsInsertsUsam_data();
    void posicoesQueOsInsertsUsam();

private:
    std::unique_ptr<TestDatabase> database_;
};

void TstSchema::criaTodasAsTabelasNaOrdemDefinida()
{
    // Version 0 and no table of the definition present: without this start the checks after the
    // creation would prove nothing.
    QCOMPARE(db::versao_esquema(), 0);
    for (const db::TableDef& t : db::tabelas()) QVERIFY2(!db::tabela_existe(t.name), qPrintable(t.name));

    db::cria_esquema();

    for (const db::TableDef& t : db::tabelas()) {
        QVERIFY2(db::tabela_existe(t.name), qPrintable(t.name));
        // Comparing whole lists catches a missing, extra, renamed or misplaced column at once.
        QCOMPARE(fieldNames(t.name), upper(t.columnNames()));
    }
    QCOMPARE(db::versao_esquema(), db::versao_esquema_atual);
}

void TstSchema::segundaCriacaoNaoMudaNada()
{
    // Makes sure the schema exists when this test runs by itself; the call under test is the next
    // one.
    db::cria_esquema();
    const QStringList before = db::Database::handle().tables(QSql::Tables);
    const QVariant versions = db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM BILVERSAO"));

    db::cria_esquema();

    QCOMPARE(db::Database::handle().tables(QSql::Tables), before);
    QCOMPARE(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM BILVERSAO")).toInt(), versions.toInt());
    // BILVERSAO holds as many rows as the current version number, so a repeated creation that
    // recorded its versions again would show up in the count.
    QCOMPARE(versions.toInt(), db::versao_esquema_atual);
    for (const db::TableDef& t : db::tabelas()) QCOMPARE(fieldNames(t.name), upper(t.columnNames()));
}

void TstSchema::linhaPosicionalCompletaEmCadaTabela_data()
{
    QTest::addColumn<QString>("table");
    for (const db::TableDef& t : db::tabelas()) QTest::newRow(qPrintable(t.name)) << t.name;
}

void TstSchema::linhaPosicionalCompletaEmCadaTabela()
{
    QFETCH(QString, table);
    db::cria_esquema();
    const db::TableDef* t = db::tabela(table);
    // Stops here on an unknown name, before the pointer is dereferenced below.
    QVERIFY(t);
    const QVariantList row = sampleRow(*t);

    insertRow(*t, row);

    // SELECT * returns the columns in table order, which is what lets result column i be compared
    // with row.at(i).
    db::Query q(QStringLiteral("SELECT * FROM %1").arg(t->name));
    q.exec();
    QVERIFY(q.next());
    for (int i = 0; i < t->columns.size(); ++i) {
        const db::ColumnDef& c = t->columns.at(i);
        const QVariant got = q.value(i);
        // Built before the comparison so that a failure names the table, the column and the value
        // read.
        const QByteArray what = (t->name + u'.' + c.name + QStringLiteral(" = ") + got.toString()).toUtf8();
        switch (c.type) {
        // Firebird pads CHAR to its byte size in UTF-8; the program reads texts without trailing blanks.
        case db::ColumnType::Char:
            QVERIFY2(semBrancos(got.toString()) == row.at(i).toString(), what.constData());
            break;
        // Unlike CHAR, these must come back exactly as written, with no padding tolerated.
        case db::ColumnType::Varchar:
        case db::ColumnType::Text: QVERIFY2(got.toString() == row.at(i).toString(), what.constData()); break;
        case db::ColumnType::Date: QVERIFY2(got.toDate() == row.at(i).toDate(), what.constData()); break;
        case db::ColumnType::Timestamp:
            QVERIFY2(got.toDateTime() == row.at(i).toDateTime(), what.constData());
            break;
        case db::ColumnType::SmallInt:
        case db::ColumnType::Integer:
        case db::ColumnType::BigInt: QVERIFY2(got.toLongLong() == row.at(i).toLongLong(), what.constData()); break;
        // Compared as amounts and not as text, so the form in which a driver hands over a decimal
        // does not matter.
        case db::ColumnType::Numeric:
            QVERIFY2(Money::fromVariant(got) == *Money::parse(row.at(i).toString()), what.constData());
            break;
        }
    }
    // Exactly one row: the table must have been empty before this test's insert.
    QVERIFY(!q.next());
    // Finishes the SELECT before the same table is written again on this connection.
    q.close();

    // The same key again is refused and leaves the stored row alone.
    if (!t->primaryKey.isEmpty()) {
        // Tables without a primary key skip this part, since a second identical row breaks no rule
        // there.
        QVERIFY_THROWS_EXCEPTION(db::DbError, insertRow(*t, row));
        QCOMPARE(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t->name)).toInt(), 1);
    }
}

void TstSchema::posicoesQueOsInsertsUsam_data()
{
    // Wide tables whose writers count on the column count and on a named column's position.
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("count");
    // Counted from 1: L_CPI at 42 is element 41 of the list of names.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("column");
    QTest::newRow("RECLINHA ponto inicial") << "RECLINHA" << 196 << 42 << "L_CPI";
    QTest::newRow("RECLINHA tempo") << "RECLINHA" << 196 << 161 << "L_TEMPO";
    QTest::newRow("RECLINHA guia") << "RECLINHA" << 196 << 162 << "L_GUIA";
    QTest::newRow("RECPARAM") << "RECPARAM" << 20 << 1 << "P_EMP";
    QTest::newRow("BILSECAO") << "BILSECAO" << 30 << 26 << "S_DAT";
    QTest::newRow("BILAGENT") << "BILAGENT" << 35 << 33 << "A_SRVP";
    QTest::newRow("FREFUNCI") << "FREFUNCI" << 14 << 12 << "F_CCU";
    QTest::newRow("BILPARAM") << "BILPARAM" << 48 << 14 << "P_RES";
    QTest::newRow("BILPARAM série") << "BILPARAM" << 48 << 18 << "P_SER_A";
    QTest::newRow("BILPARAM senha") << "BILPARAM" << 48 << 37 << "E_SER4";
    QTest::newRow("BILPARAM bloqueios") << "BILPARAM" << 48 << 48 << "P_BLOQ";
    QTest::newRow("BILMAPAV") << "BILMAPAV" << 17 << 16 << "V_GRAT2";
    QTest::newRow("BILMAPAS") << "BILMAPAS" << 26 << 19 << "S_AGE_SEGU";
    QTest::newRow("BILMAPAT") << "BILMAPAT" << 13 << 12 << "T_LOC";
    // Here, as for B2_FPG and F_GRAT3 below, the position equals the count. These columns are also
    // added by the upgrade script, and ADD appends at the end, so they must stay last for new and
    // upgraded tables to agree.
    QTest::newRow("BIL_RESUMO_BILHETERIA") << "BIL_RESUMO_BILHETERIA" << 32 << 32 << "BP_FUNDOTROCO";
    QTest::newRow("BIL_RESUMO_GERAL") << "BIL_RESUMO_GERAL" << 43 << 33 << "G_SUB1";
    QTest::newRow("BILHETEIRO2") << "BILHETEIRO2" << 12 << 12 << "B2_FPG";
    QTest::newRow("BILFILMAGEM") << "BILFILMAGEM" << 11 << 11 << "F_GRAT3";
}

void TstSchema::posicoesQueOsInsertsUsam()
{
    QFETCH(QString, table);
    QFETCH(int, count);
    QFETCH(int, position);
    QFETCH(QString, column);
    db::cria_esquema();
    const QStringList names = fieldNames(table);
    // Checked first because a failure leaves the function, so a shorter table cannot make at() run
    // past the end. The expected positions do not exceed their counts.
    QCOMPARE(names.size(), count);
    QCOMPARE(names.at(position - 1), column);
}

BIL_DB_TEST_MAIN(TstSchema)
#include "tst_schema.moc"
