/*
 * Follows the database upgrade script from raw lines to counted results, with no server involved.
 * Lines are first cut into commands at the semicolons; a command is classified by type, divided
 * where it holds more than one statement, and has its column types rewritten for the protocol in
 * use. The final step runs a whole script through two callbacks, one that executes a statement and
 * answers whether it worked, and one that reports progress. Some tests use the program's real
 * script, so editing that script means updating the figures expected here; the others use short
 * lines of their own.
 */
#include "common/db/upgrade_script.h"
#include <QtTest>

using db::TipoComando;

class TstUpgradeScript : public QObject {
    Q_OBJECT

private slots:
    void separa_o_script_em_comandos();
    void separa_linhas_soltas_data();
    void separa_linhas_soltas();
    void ajusta_tipos_data();
    void ajusta_tipos();
    void conta_por_tipo_e_lote_inteiro();
    void comando_desconhecido_nao_conta();
};

void TstUpgradeScript::separa_o_script_em_comandos()
{
    const QList<QStringList> c = db::separa_comandos(db::script_atualizacao());
    // The 34 lines yield 8 commands; adding a line or a semicolon to the script changes these
    // figures.
    QCOMPARE(db::script_atualizacao().size(), 34);
    QCOMPARE(c.size(), 8);

    QStringList primeiras;
    QList<TipoComando> tipos;
    for (const QStringList& b : c) {
        primeiras << b.first();
        tipos << db::classifica_comando(b);
    }
    // The first line of each command, in script order and already without its semicolon.
    QCOMPARE(primeiras, QStringList({
                            "ALTER TABLE BIL_RESUMO_BILHETERIA ADD BP_FUNDOTROCO NUMBER(12,2)",
                            "UPDATE BIL_RESUMO_BILHETERIA SET BP_FUNDOTROCO=0 WHERE BP_FUNDOTROCO IS NULL",
                            "CREATE TABLE BILFILMAGEM (",
                            "ALTER TABLE BILHETEIRO2 ADD B2_FPG CHAR(2)",
                            "ALTER TABLE BILFILMAGEM ADD F_GRAT1 NUMERIC(5,0)",
                            "ALTER TABLE BILFILMAGEM ADD F_GRAT2 NUMERIC(5,0)",
                            "ALTER TABLE BILFILMAGEM ADD F_GRAT3 NUMERIC(5,0)",
                            "CREATE TABLE BILFORA (",
                        }));
    // The fourth command counts as a table alteration although it also holds a CREATE TABLE: its
    // first line decides the type.
    QCOMPARE(tipos, QList<TipoComando>({TipoComando::AlteracaoTabela, TipoComando::Atualizacao,
                                        TipoComando::CriacaoTabela, TipoComando::AlteracaoTabela,
                                        TipoComando::AlteracaoTabela, TipoComando::AlteracaoTabela,
                                        TipoComando::AlteracaoTabela, TipoComando::CriacaoTabela}));

    // Line 15 has no ";": it and the following table creation form one batch.
    const QStringList lote = c.at(3);
    // One line of ALTER TABLE plus seven of CREATE TABLE; divide_lote must return them as parts of
    // 1 and 7 lines.
    QCOMPARE(lote.size(), 8);
    QCOMPARE(lote.at(1), QStringLiteral("CREATE TABLE BIL_DIF_BILHETEIRO ("));
    QCOMPARE(lote.last(), QStringLiteral("PRIMARY KEY (DB_EMP,DB_DAT,DB_BIL))"));
    const QList<QStringList> partes = db::divide_lote(lote);
    QCOMPARE(partes.size(), 2);
    QCOMPARE(partes.at(0), QStringList{"ALTER TABLE BILHETEIRO2 ADD B2_FPG CHAR(2)"});
    QCOMPARE(partes.at(1).size(), 7);
    // The counter-example: a CREATE TABLE spread over several lines is a single statement and
    // stays whole.
    QCOMPARE(db::divide_lote(c.at(2)).size(), 1);
}

void TstUpgradeScript::separa_linhas_soltas_data()
{
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QList<QStringList>>("esperado");

    // A comment line is dropped even with a semicolon in it, blank lines leave no empty command,
    // and outer spaces are trimmed.
    QTest::newRow("comentario e brancos") << QStringList{"  // CREATE TABLE X;", "", "  UPDATE T SET A=1;  "}
                                          << QList<QStringList>{{"UPDATE T SET A=1"}};
    // Whatever follows the first semicolon of a line is lost, so two statements on one line would
    // not both survive. A doubled semicolon adds no empty command.
    QTest::newRow("corta cada linha no primeiro ;")
        << QStringList{"ALTER TABLE A ADD X CHAR(1); lixo", "UPDATE A SET X='1';;"}
        << QList<QStringList>{{"ALTER TABLE A ADD X CHAR(1)"}, {"UPDATE A SET X='1'"}};
    // Lines left over at the end still form a command, kept together as one with two lines.
    QTest::newRow("resto sem ; no fim") << QStringList{"UPDATE A SET X=1;", "ALTER TABLE B", "ADD Y CHAR(1)"}
                                        << QList<QStringList>{{"UPDATE A SET X=1"}, {"ALTER TABLE B", "ADD Y CHAR(1)"}};
}

void TstUpgradeScript::separa_linhas_soltas()
{
    QFETCH(QStringList, linhas);
    QFETCH(QList<QStringList>, esperado);
    QCOMPARE(db::separa_comandos(linhas), esperado);
}

void TstUpgradeScript::ajusta_tipos_data()
{
    QTest::addColumn<QString>("protocolo");
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QString>("esperada");

    const QString linha1 = "ALTER TABLE BIL_RESUMO_BILHETERIA ADD BP_FUNDOTROCO NUMBER(12,2)";
    QTest::newRow("mssql money") << "mssql" << linha1 << "ALTER TABLE BIL_RESUMO_BILHETERIA ADD BP_FUNDOTROCO MONEY";
    QTest::newRow("firebird numeric")
        << "firebird" << linha1 << "ALTER TABLE BIL_RESUMO_BILHETERIA ADD BP_FUNDOTROCO NUMERIC(12,2)";
    // The protocol may carry a suffix: its first eight letters, "firebird", are enough. The comma
    // after the type is preserved.
    QTest::newRow("firebird por 8 letras") << "firebird-3.0" << "DB_VLR NUMBER(12,2)," << "DB_VLR NUMERIC(12,2),";
    // Two decimals became MONEY above; with three the type stays a NUMERIC of the same precision.
    QTest::newRow("mssql escala 3") << "mssql" << "X NUMBER(12,3)," << "X NUMERIC(12,3),";
    QTest::newRow("postgresql numeric")
        << "postgresql" << linha1 << "ALTER TABLE BIL_RESUMO_BILHETERIA ADD BP_FUNDOTROCO NUMERIC(12,2)";
    QTest::newRow("sqlite intacto") << "sqlite" << linha1 << linha1;
    QTest::newRow("outro protocolo intacto") << "oracle" << "DB_DAT DATE NOT NULL," << "DB_DAT DATE NOT NULL,";

    // The protocol goes into the row's name, which keeps the names distinct within the loop.
    for (const char* p : {"mssql", "sqlite"})
        QTest::addRow("datetime fica %s", p) << p << "F_DAT DATETIME NOT NULL," << "F_DAT DATETIME NOT NULL,";
    for (const char* p : {"firebird", "postgresql"})
        QTest::addRow("datetime %s", p) << p << "F_DAT DATETIME NOT NULL," << "F_DAT TIMESTAMP NOT NULL,";
    // The same DATE has three outcomes: DATETIME here, TIMESTAMP on Firebird and unchanged on
    // PostgreSQL.
    QTest::newRow("date mssql") << "mssql" << "DB_DAT DATE NOT NULL," << "DB_DAT DATETIME NOT NULL,";
    QTest::newRow("date firebird") << "firebird" << "DB_DAT DATE NOT NULL," << "DB_DAT TIMESTAMP NOT NULL,";
    QTest::newRow("date postgresql") << "postgresql" << "DB_DAT DATE NOT NULL," << "DB_DAT DATE NOT NULL,";
    // The DATE inside DT_UPDATE has no blank before it and must survive, or the column would be
    // renamed.
    QTest::newRow("date so apos branco") << "firebird" << "DT_UPDATE DATE," << "DT_UPDATE TIMESTAMP,";

    // Three digits reach 999 and fit a SMALLINT; five reach 99999, beyond its limit of 32767, and
    // need an INTEGER.
    for (const char* p : {"firebird", "mssql", "postgresql"}) {
        QTest::addRow("smallint %s", p) << p << "F_QTD NUMBER(3,0)," << "F_QTD SMALLINT,";
        QTest::addRow("integer %s", p) << p << "F_QTD NUMBER(5,0)," << "F_QTD INTEGER,";
    }
    // Each kind of type is replaced once per line: the second NUMBER and the second DATE remain. A
    // script line should therefore declare a single column.
    QTest::newRow("so a primeira da linha")
        << "firebird" << "A NUMBER(3,0), B NUMBER(3,0), C DATE, D DATE"
        << "A SMALLINT, B NUMBER(3,0), C TIMESTAMP, D DATE";
}

void TstUpgradeScript::ajusta_tipos()
{
    QFETCH(QString, protocolo);
    QFETCH(QString, linha);
    QFETCH(QString, esperada);
    QCOMPARE(db::ajusta_tipos(linha, protocolo), esperada);
}

void TstUpgradeScript::conta_por_tipo_e_lote_inteiro()
{
    // The server refuses only the ALTER TABLE of the batch and one column addition.
    QStringList enviados;
    // Stands in for the server. It records a statement before answering, so refused ones appear in
    // the list too.
    const auto executor = [&](const QString& sql) {
        enviados << sql;
        return !sql.startsWith("ALTER TABLE BILHETEIRO2") && !sql.contains("F_GRAT2");
    };
    QStringList progresso;
    const db::ResultadoVerificacao r = db::executa_script(db::script_atualizacao(), "mssql", executor,
                                                          [&](const QString& t) { progresso << t; });

    // The script creates three tables but two are counted: the one inside the batch falls under
    // the batch's own type.
    QCOMPARE(r[TipoComando::CriacaoTabela], (db::ContagemComando{2, 0}));
    QCOMPARE(r[TipoComando::CriacaoIndice], (db::ContagemComando{0, 0}));
    // Five alterations: the batch fails because one of its parts did, even though its CREATE TABLE
    // was accepted, and F_GRAT2 fails, which leaves three done. A batch counts once, so the totals
    // add up to the 8 commands.
    QCOMPARE(r[TipoComando::AlteracaoTabela], (db::ContagemComando{3, 2}));
    QCOMPARE(r[TipoComando::Atualizacao], (db::ContagemComando{1, 0}));

    // Both parts of the batch were attempted; the types reached the server rewritten.
    QCOMPARE(enviados.size(), 9);
    // Nine statements come from eight commands, the batch being sent as two. NUMBER(12,2) arrives
    // as MONEY for this protocol.
    QCOMPARE(enviados.first(), QStringLiteral("ALTER TABLE BIL_RESUMO_BILHETERIA ADD BP_FUNDOTROCO MONEY"));
    // Index 4 is the batch's second part, sent right after its refused ALTER TABLE. Its lines are
    // joined by line breaks, with the types adjusted inside them.
    QVERIFY(enviados.at(4).startsWith("CREATE TABLE BIL_DIF_BILHETEIRO (\nDB_EMP CHAR(3) NOT NULL,\n"
                                      "DB_DAT DATETIME NOT NULL,"));
    QVERIFY(enviados.at(4).endsWith("\nPRIMARY KEY (DB_EMP,DB_DAT,DB_BIL))"));
    // The status shows the statement as written.
    QCOMPARE(progresso.size(), 8);
    // One notice per command, not per statement sent, and with the type still as NUMBER(12,2).
    QCOMPARE(progresso.first(), QStringLiteral("ALTER TABLE BIL_RESUMO_BILHETERIA ADD BP_FUNDOTROCO NUMBER(12,2)..."));
}

void TstUpgradeScript::comando_desconhecido_nao_conta()
{
    int executados = 0;
    QStringList progresso;
    // Of the three commands just the index creation has a known type, recognised in lower case
    // too. The executor accepts everything, so a count of 1 shows that the others were never sent.
    const db::ResultadoVerificacao r = db::executa_script(
        {"DROP TABLE BILFORA;", "create index IX_A on A (X);", "INSERT INTO A VALUES(1)"}, "firebird",
        [&](const QString&) { ++executados; return true; }, [&](const QString& t) { progresso << t; });

    QCOMPARE(executados, 1);
    db::ResultadoVerificacao esperado;
    esperado[TipoComando::CriacaoIndice].realizada = 1;
    // Comparing the whole result shows that the unknown commands are not entered as failures
    // either.
    QCOMPARE(r, esperado);
    // Progress is reported for skipped commands as well, so a notice does not mean that the
    // statement ran.
    QCOMPARE(progresso, QStringList({"DROP TABLE BILFORA...", "create index IX_A on A (X)...", "INSERT INTO A VALUES(1)..."}));
}

QTEST_MAIN(TstUpgradeScript)
#include "tst_upgrade_script.moc"
