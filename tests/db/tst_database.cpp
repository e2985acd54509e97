// The database layer against each server: bound values round-trip exactly, transactions are
// all-or-nothing, and the dialect fragments give the same answers everywhere.
#include "support/test_database.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/db/transaction.h"
#include "support/teste_banco.h"
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <future>
#include <thread>

using db::Query;

namespace {
// A scratch table of this test only, in the portable types the schema uses.
const db::TableDef& scratchTable()
{
    // Built on the first call and kept, so the reference handed out stays valid. The sizes set the
    // limits of the test data: T_COD holds six characters, and T_VALOR holds ten digits before the
    // point and four after it.
    static const db::TableDef t{
        QStringLiteral("BIL_T"),
        {{QStringLiteral("T_COD"), db::ColumnType::Char, 6},
         {QStringLiteral("T_TEXTO"), db::ColumnType::Varchar, 60},
         {QStringLiteral("T_DATA"), db::ColumnType::Date},
         {QStringLiteral("T_VALOR"), db::ColumnType::Numeric, 14, 4},
         {QStringLiteral("T_QTD"), db::ColumnType::Integer}},
        {QStringLiteral("T_COD")},
        {},
    };
    return t;
}

// The condition is appended straight after the table name, so it must begin with a blank. The
// values in params fill its question marks in order.
int countRows(const QString& where = {}, const QVariantList& params = {})
{
    return db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM BIL_T") + where, params).toInt();
}

// T_VALOR and T_QTD are left out and stay NULL. The code is the primary key, so inserting the same
// one twice throws a DbError, which failedStatementRollsBackTransaction relies on.
void insertRow(const QString& code, const QVariant& text = {}, const QVariant& date = Query::dateOrNull({}))
{
    Query(QStringLiteral("INSERT INTO BIL_T (T_COD, T_TEXTO, T_DATA) VALUES (:c, :t, :d)"))
        .bind(QStringLiteral(":c"), code)
        .bind(QStringLiteral(":t"), text)
        .bind(QStringLiteral(":d"), date)
        .exec();
}

// Travels through the test data as an int column and is cast back in textFragments, so no metatype
// has to be declared for it.
enum Fragment { Rtrim, Substring, Concat };
}  // namespace

// Several tests count the whole of BIL_T, so they rely on finding it empty at the start, also
// between two data rows of one test. Where a test must show that rows were really committed, it
// calls banco().reopen() first and reads them through the new connection.
class TstDatabase : public TesteBanco {
    Q_OBJECT

protected:
    void prepara() override
    {
        for (const QString& sql : db::createStatements(scratchTable(), db::Database::dialect())) db::executa(sql);
    }

private slots:
    // Qt Test runs a slot ending in _data first, to fill the table, then runs the slot of the same
    // name once per row. The two names must be changed together.
    void textRoundTrips_data();
    void textRoundTrips();
    void moneyRoundTrips_data();
    void moneyRoundTrips();
    void dateRoundTrips_data();
    void dateRoundTrips();

    void failedStatementRollsBackTransaction();
    void committedTransactionKeepsRows();
    void nestedTransactionsJoinOuter_data();
    void nestedTransactionsJoinOuter();

    void sqliteSecondWriterWaits();

    void limitReturnsFirstRows();
    void forUpdateInsideTransaction();
    void keptStatementsAreNeverSharedAndHoldNoRead();
    void daysBetween_data();
    void daysBetween();
    void textFragments_data();
    void textFragments();
};

void TstDatabase::textRoundTrips_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("apostrophe") << "O'B" << "Caixa d'Água";
    // Pasted into the SQL text, the first apostrophe would close the literal and the rest would
    // run as a statement. Bound as a value it is only text, which the checks on USUARIOS confirm.
    QTest::newRow("statement in a value") << "'--" << "'; DROP TABLE USUARIOS; --";
    QTest::newRow("quotes and backslash") << "\\" << "a \"b\" \\' c";
    QTest::newRow("accents") << "1" << "São João do Ó — Évora";
    // Six characters fill T_COD, so this is the case where no blank padding is added.
    QTest::newRow("full CHAR") << "123456" << "x";
}

void TstDatabase::textRoundTrips()
{
    QFETCH(QString, code);
    QFETCH(QString, text);
    // Counted before the inserts, to be compared at the end: the table must still exist and hold
    // as many rows as before.
    const int users = db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM USUARIOS")).toInt();

    insertRow(code, text);
    // A second row that must not match. Without it, a condition that selected everything would
    // pass unnoticed.
    insertRow(QStringLiteral("OTHER"), QStringLiteral("other"));

    // The short code matches its blank-padded CHAR value, and reads back without the blanks.
    Query q(QStringLiteral("SELECT T_COD, T_TEXTO FROM BIL_T WHERE T_COD = ?"));
    q.add(code).exec();
    QVERIFY(q.next());
    QCOMPARE(q.text(QStringLiteral("T_COD")), code);
    QCOMPARE(q.text(QStringLiteral("T_TEXTO")), text);
    QVERIFY(!q.next());
    QCOMPARE(countRows(QStringLiteral(" WHERE T_TEXTO = ?"), {text}), 1);
    QCOMPARE(countRows(), 2);
    QVERIFY(db::tabela_existe(QStringLiteral("USUARIOS")));
    QCOMPARE(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM USUARIOS")).toInt(), users);
}

void TstDatabase::moneyRoundTrips_data()
{
    QTest::addColumn<QString>("amount");
    // Values such as 0.29 and 4.35 have no exact binary fraction, so a detour through double could
    // show as a difference. -0.0001 is the smallest step of the column, and 9999999999.9999 uses
    // all fourteen digits.
    for (const char* v : {"0.29", "1234.5678", "-0.0001", "99999999.9999", "12.5", "4.35", "-4.35", "0.0005", "0",
                          "9999999999.9999", "-9999999999.9999"})
        QTest::newRow(v) << QString::fromLatin1(v);
}

void TstDatabase::moneyRoundTrips()
{
    QFETCH(QString, amount);
    // The result is dereferenced directly, so every amount in the data table must be one that
    // parse accepts.
    const Money m = *Money::parse(amount);

    // Once by name, once by position, next to an integer.
    Query(QStringLiteral("INSERT INTO BIL_T (T_COD, T_VALOR, T_QTD) VALUES (:c, :v, :q)"))
        .bind(QStringLiteral(":c"), QStringLiteral("A"))
        .bind(QStringLiteral(":v"), m)
        .bind(QStringLiteral(":q"), -7)
        .exec();
    // Values are added in the order of the columns. 2147483647 is the largest signed 32-bit
    // integer.
    Query(QStringLiteral("INSERT INTO BIL_T (T_COD, T_VALOR, T_QTD) VALUES (?, ?, ?)"))
        .add("B").add(m).add(QVariant(2147483647)).exec();

    // The order makes the row bound by name, A, come first and the row bound by position, B,
    // second.
    Query q(QStringLiteral("SELECT T_COD, T_VALOR, T_QTD FROM BIL_T ORDER BY T_COD"));
    q.exec();
    QVERIFY(q.next());
    QCOMPARE(q.money(QStringLiteral("T_VALOR")).units(), m.units());
    QCOMPARE(q.integer(QStringLiteral("T_QTD")), -7);
    QVERIFY(q.next());
    QCOMPARE(q.money(QStringLiteral("T_VALOR")).units(), m.units());
    QCOMPARE(q.integer(QStringLiteral("T_QTD")), 2147483647);

    // The server compares and adds the stored value exactly too.
    Query sum(QStringLiteral("SELECT SUM(T_VALOR) FROM BIL_T WHERE T_VALOR = ?"));
    // Both rows hold m, so the sum is twice m: 0.29 gives 0.58, and a row missed by the comparison
    // would give 0.29. For 9999999999.9999 the sum is 19999999999.9998, one digit more than the
    // column itself can hold.
    sum.add(m).exec();
    QVERIFY(sum.next());
    QCOMPARE(sum.money(0).units(), (m * 2).units());
}

void TstDatabase::dateRoundTrips_data()
{
    QTest::addColumn<QDate>("date");
    QTest::newRow("leap day") << QDate(2024, 2, 29);
    QTest::newRow("new year") << QDate(2026, 1, 1);
    QTest::newRow("year end") << QDate(1999, 12, 31);
    QTest::newRow("null") << QDate();
}

void TstDatabase::dateRoundTrips()
{
    QFETCH(QDate, date);
    insertRow(QStringLiteral("D"), {}, Query::dateOrNull(date));
    // A different, non-null date, so that the counts of 1 below show that the condition picks out
    // row D alone, in the null case too.
    insertRow(QStringLiteral("E"), {}, Query::dateOrNull(QDate(2000, 1, 2)));

    Query q(QStringLiteral("SELECT T_DATA FROM BIL_T WHERE T_COD = ?"));
    q.add("D").exec();
    QVERIFY(q.next());
    QCOMPARE(q.date(QStringLiteral("T_DATA")), date);
    QCOMPARE(q.isNull(QStringLiteral("T_DATA")), !date.isValid());
    // In SQL nothing equals NULL, not even NULL, so the null row needs a condition of its own.
    if (date.isValid())
        QCOMPARE(countRows(QStringLiteral(" WHERE T_DATA = ?"), {date}), 1);
    else
        QCOMPARE(countRows(QStringLiteral(" WHERE T_DATA IS NULL")), 1);
}

void TstDatabase::failedStatementRollsBackTransaction()
{
    QString error;
    try {
        // The second insert throws before commit is reached. Leaving the block destroys tx
        // uncommitted, and that happens before the handler runs, so the first insert is already
        // undone by the time the rows are counted.
        db::Transaction tx;
        insertRow(QStringLiteral("K"), QStringLiteral("first"));
        insertRow(QStringLiteral("K"), QStringLiteral("duplicate key"));
        tx.commit();
        QFAIL("the duplicate key was accepted");
    } catch (const db::DbError& e) {
        QVERIFY(e.falha() == db::Falha::ChaveDuplicada);
        QCOMPARE(e.text(), db::mensagem_chave_duplicada());
        // Copied out because e ends with the handler, while the text is checked further down.
        error = e.servidor();
    }
    QCOMPARE(countRows(), 0);
    // The server's own words are kept for the standard error output.
    const QString expected = banco().protocol() == u"sqlite"       ? QStringLiteral("UNIQUE constraint failed")
                             : banco().protocol() == u"postgresql" ? QStringLiteral("duplicate key value")
                                                                : QStringLiteral("violation of PRIMARY or UNIQUE KEY");
    QVERIFY2(error.contains(expected, Qt::CaseInsensitive), qPrintable(error));

    // The connection is usable afterwards and no transaction is left open.
    QVERIFY(!db::Transaction::active());
    {
        db::Transaction tx;
        // The same key as before is accepted only because the first K was rolled back.
        insertRow(QStringLiteral("K"), QStringLiteral("again"));
        tx.commit();
    }
    banco().reopen();
    QCOMPARE(countRows(QStringLiteral(" WHERE T_TEXTO = ?"), {QStringLiteral("again")}), 1);
}

void TstDatabase::committedTransactionKeepsRows()
{
    {
        db::Transaction tx;
        insertRow(QStringLiteral("1"));
        insertRow(QStringLiteral("2"));
        tx.commit();
    }
    // Uncommitted rows would be lost with the old connection, so finding both afterwards shows
    // that the commit reached the database.
    banco().reopen();
    QCOMPARE(countRows(), 2);
}

void TstDatabase::nestedTransactionsJoinOuter_data()
{
    QTest::addColumn<bool>("outerCommits");
    QTest::addColumn<int>("stored");
    // Three rows are inserted, one by the outer transaction and two by inner ones that commit. The
    // outer one alone decides whether all three stay or none does.
    QTest::newRow("outer commits") << true << 3;
    QTest::newRow("outer abandons") << false << 0;
}

void TstDatabase::nestedTransactionsJoinOuter()
{
    QFETCH(bool, outerCommits);
    QFETCH(int, stored);
    {
        db::Transaction outer;
        insertRow(QStringLiteral("1"));
        {
            db::Transaction inner;
            insertRow(QStringLiteral("2"));
            inner.commit();  // joins the outer transaction: nothing is committed yet
        }
        {
            db::Transaction inner;
            insertRow(QStringLiteral("3"));
            inner.commit();
        }
        // Two inner commits have passed, and the transaction must still be open.
        QVERIFY(db::Transaction::active());
        // When the outer transaction is not committed, leaving the block abandons it, along with
        // the rows its inner transactions had committed.
        if (outerCommits) outer.commit();
    }
    QVERIFY(!db::Transaction::active());
    banco().reopen();
    QCOMPARE(countRows(), stored);
}

void TstDatabase::sqliteSecondWriterWaits()
{
    if (banco().protocol() != u"sqlite") QSKIP("SQLite only");
    QCOMPARE(db::valor_unico(QStringLiteral("PRAGMA journal_mode")).toString().toLower(), QStringLiteral("wal"));

    // Another workstation holds the write lock for a moment, then commits.
    std::promise<void> locked;
    // The handshake that makes the test start only once the lock is held. Both branches of the
    // thread must set the promise, or the wait below would never end.
    std::future<void> lockedNow = locked.get_future();
    const QString file = banco().settings().database;
    // Runs on a thread of its own and returns the error text, empty when all went well. The
    // promise is captured by reference and has to outlive the thread.
    auto other = std::async(std::launch::async, [file, &locked]() -> QString {
        QString result;
        {
            // Qt allows a connection to be used only in the thread that created it, so this one is
            // opened here, under its own name.
            QSqlDatabase dbh = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            dbh.setDatabaseName(file);
            dbh.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
            QSqlQuery q(dbh);
            const auto insert = [&q] {
                q.prepare(QStringLiteral("INSERT INTO BIL_T (T_COD) VALUES (?)"));
                q.addBindValue(QStringLiteral("W1"));
                return q.exec();
            };
            // BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first write. The
            // conditions stop at the first failure, so the insert runs only with the lock held.
            if (!dbh.open() || !q.exec(QStringLiteral("BEGIN IMMEDIATE")) || !insert()) {
                result = q.lastError().text() + dbh.lastError().text();
                locked.set_value();
            } else {
                locked.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                if (!q.exec(QStringLiteral("COMMIT"))) result = q.lastError().text();
            }
            // The query and the connection object must be gone before removeDatabase, hence the
            // finish, the close and the inner block around them.
            q.finish();
            dbh.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        return result;
    });
    lockedNow.wait();

    // The program's read-then-write operation queues behind it instead of failing.
    QElapsedTimer waited;
    waited.start();
    try {
        db::Transaction tx;
        // The count must already include W1, giving 1 and the code P1. A read made before the
        // other side committed would give 0, and so P0.
        const int before = countRows();
        insertRow(QStringLiteral("P%1").arg(before));
        tx.commit();
    } catch (const db::DbError& e) {
        other.wait();
        QFAIL(qPrintable(e.text() + QStringLiteral(" / ") + e.statement()));
    }
    // The lock is held for about 400 ms after the signal, but the timer starts a little later than
    // that. Half the time is enough to prove a wait without depending on exact scheduling.
    QVERIFY2(waited.elapsed() >= 200, qPrintable(QString::number(waited.elapsed())));
    QCOMPARE(other.get(), QString());
    QCOMPARE(countRows(QStringLiteral(" WHERE T_COD = ?"), {QStringLiteral("P1")}), 1);
    QCOMPARE(countRows(), 2);
}

void TstDatabase::limitReturnsFirstRows()
{
    // Inserted from 5 down to 1, so the expected order can't come from the order of insertion. The
    // condition leaves 2, 3, 4 and 5, and the limit cuts off the 5.
    for (int i = 5; i >= 1; --i) insertRow(QString::number(i));
    Query q(db::Database::dialect().limit(QStringLiteral("SELECT T_COD FROM BIL_T WHERE T_COD > ? ORDER BY T_COD"), 3));
    q.add("1").exec();
    QStringList codes;
    while (q.next()) codes << q.text(0);
    QCOMPARE(codes, QStringList({"2", "3", "4"}));
}

void TstDatabase::forUpdateInsideTransaction()
{
    insertRow(QStringLiteral("N"), QStringLiteral("7"));
    db::Transaction tx;
    Query q(db::Database::dialect().selectLocking(QStringLiteral("T_TEXTO"), QStringLiteral("BIL_T"), QStringLiteral("T_COD = ?")));
    q.add("N").exec();
    QVERIFY(q.next());
    QCOMPARE(q.text(0), QStringLiteral("7"));
    // The reading statement is ended before the same row is updated. The transaction stays open,
    // so read and update form one unit.
    q.close();
    db::executa(QStringLiteral("UPDATE BIL_T SET T_TEXTO = ? WHERE T_COD = ?"), {QStringLiteral("8"), QStringLiteral("N")});
    tx.commit();
    QCOMPARE(countRows(QStringLiteral(" WHERE T_TEXTO = ?"), {QStringLiteral("8")}), 1);
}

void TstDatabase::keptStatementsAreNeverSharedAndHoldNoRead()
{
    for (const QString& code : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) insertRow(code);
    const QString sql = QStringLiteral("SELECT T_COD FROM BIL_T WHERE T_COD >= ? ORDER BY T_COD");
    // Returns the first code not below the given one, or an empty string. At most one row is read,
    // so the query is usually given back with others pending: from A, the rows B and C stay
    // unread.
    const auto first = [&sql](const char* from) {
        Query q(sql, db::Preparo::Guardado);
        q.add(from).exec();
        return q.next() ? q.text(0) : QString();
    };
    {
        // Two of the same text at once: each runs its own statement and keeps its own rows.
        Query a(sql, db::Preparo::Guardado);
        a.add("A").exec();
        QVERIFY(a.next());
        QCOMPARE(first("C"), QStringLiteral("C"));
        // Query a goes on to its second row although the same text has run to C in between. Had
        // the two shared a statement, its position would have been lost.
        QVERIFY(a.next());
        QCOMPARE(a.text(0), QStringLiteral("B"));
    }
    // Given back with rows unread, the statement leaves no read open: a row another connection
    // commits now is seen (an unfinished SQLite read keeps its old snapshot).
    QCOMPARE(first("A"), QStringLiteral("A"));
    {
        QSqlDatabase other = banco().openOther(QStringLiteral("kept"));
        QSqlQuery insert(other);
        QVERIFY2(insert.exec(QStringLiteral("INSERT INTO BIL_T (T_COD) VALUES ('0')")), qPrintable(insert.lastError().text()));
        insert.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kept"));
    // The code 0 sorts before A. An old snapshot would not contain it, and the answer would be A.
    QCOMPARE(first("0"), QStringLiteral("0"));
    QCOMPARE(countRows(), 4);
    // A reopened connection prepares its own.
    banco().reopen();
    QCOMPARE(first("B"), QStringLiteral("B"));
}

void TstDatabase::daysBetween_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("days");
    // 31 days of January and 28 of February make 59; the first day is counted and the last is not.
    // The backwards row expects the same number with a minus sign.
    QTest::newRow("two months") << QDate(2026, 1, 1) << QDate(2026, 3, 1) << 59;
    QTest::newRow("leap february") << QDate(2024, 2, 28) << QDate(2024, 3, 1) << 2;
    QTest::newRow("backwards") << QDate(2026, 3, 1) << QDate(2026, 1, 1) << -59;
    QTest::newRow("across the year") << QDate(2025, 12, 31) << QDate(2026, 1, 1) << 1;
    QTest::newRow("same day") << QDate(2026, 5, 5) << QDate(2026, 5, 5) << 0;
}

void TstDatabase::daysBetween()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, days);
    insertRow(QStringLiteral("D"), {}, from);
    const db::Dialect& d = db::Database::dialect();
    // A column against a bound date, and two bound dates.
    Query q(QStringLiteral("SELECT %1, %2 FROM BIL_T WHERE T_COD = :c")
                .arg(d.daysBetween(QStringLiteral("T_DATA"), QStringLiteral(":fim")),
                     d.daysBetween(QStringLiteral(":ini2"), QStringLiteral(":fim2"))));
    // The end date is bound under two names, and :fim is also the beginning of :fim2, so names
    // have to be matched whole.
    q.bind(QStringLiteral(":fim"), to)
        .bind(QStringLiteral(":ini2"), from)
        .bind(QStringLiteral(":fim2"), to)
        .bind(QStringLiteral(":c"), QStringLiteral("D"))
        .exec();
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), qint64(days));
    QCOMPARE(q.value(1).toLongLong(), qint64(days));
}

void TstDatabase::textFragments_data()
{
    QTest::addColumn<int>("fragment");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("rtrim") << int(Rtrim) << "abc   " << "abc";
    QTest::newRow("rtrim keeps leading blanks") << int(Rtrim) << "  a b  " << "  a b";
    // The fifth character is v, and three from there give viá. Counted in UTF-8 bytes, the á would
    // take two and be cut in half.
    QTest::newRow("substring counts characters") << int(Substring) << "Rodoviária" << "viá";
    // Only one character is left from position 5, so the result is shorter than the three asked
    // for, without an error.
    QTest::newRow("substring past the end") << int(Substring) << "Rodov" << "v";
    QTest::newRow("concat") << int(Concat) << "Évora" << "FÉvora";
}

void TstDatabase::textFragments()
{
    QFETCH(int, fragment);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    insertRow(QStringLiteral("F"), stored);
    const db::Dialect& d = db::Database::dialect();
    QString expr;
    switch (Fragment(fragment)) {
    case Rtrim: expr = d.rtrim(QStringLiteral("T_TEXTO")); break;
    case Substring: expr = d.substring(QStringLiteral("T_TEXTO"), 5, 3); break;
    // CHAR blanks differ between servers inside a concatenation: trimmed first.
    case Concat: expr = d.concat(d.rtrim(QStringLiteral("T_COD")), QStringLiteral("T_TEXTO")); break;
    }
    // The second column trims the padded CHAR code whatever the row tests, so rtrim is checked on
    // a CHAR column every time as well as on the VARCHAR one.
    Query q(QStringLiteral("SELECT %1, %2 FROM BIL_T").arg(expr, d.rtrim(QStringLiteral("T_COD"))));
    q.exec();
    QVERIFY(q.next());
    // Raw values: the fragment itself must give the answer, not Query::text's trimming.
    QCOMPARE(q.value(0).toString(), expected);
    QCOMPARE(q.value(1).toString(), QStringLiteral("F"));
}

BIL_DB_TEST_MAIN(TstDatabase)
#include "tst_database.moc"
