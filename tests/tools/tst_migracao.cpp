// Moving a company's database to PostgreSQL: the demo database of each server (the test's
// protocol is the source) copied to a new PostgreSQL database, the values as they arrive, the
// refusal of a target that holds anything, and failures half-way that leave the target as it was.
#include "common/db/insercao.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "demo/demo_data.h"
#include "migracao/migracao.h"
#include "support/test_database.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QVariant nulo_texto() { return QVariant(QMetaType::fromType<QString>()); }

// Rows the demo lacks, one for each kind of value that could change on the way: text with
// accents and trailing blanks, empty text beside null, exact amounts of 2 and 4 decimals and
// their null, a counter of 18 digits, a date-time with milliseconds beside a null one.
void preenche_casos_de_valores()
{
    db::executa(u"INSERT INTO RECLOCAL (L_CO, L_DE, L_SIT) VALUES (?,?,?)"_s, {u"901"_s, u"São João  "_s, u""_s});
    db::executa(u"INSERT INTO RECLOCAL (L_CO, L_DE, L_SIT) VALUES (?,?,?)"_s, {u"902"_s, nulo_texto(), nulo_texto()});
    const auto fora = [](const char* bilheteiro, int dia, const QVariant& valor) {
        db::executa(u"INSERT INTO BILFORA (F_EMP, F_BIL, F_DAT, F_VLR) VALUES (?,?,?,?)"_s,
                    {u"001"_s, QString::fromLatin1(bilheteiro), QDate(2025, 3, dia), valor});
    };
    fora("000001", 14, u"1234.56"_s);
    fora("000002", 15, nulo_texto());
    fora("000003", 16, u"-0.01"_s);
    db::insere(u"BILHETEIRO2"_s, {{u"B2_EMP"_s, u"001"_s}, {u"B2_DAT"_s, QDate(2025, 3, 14)}, {u"B2_BIL"_s, u"000001"_s},
                                  {u"B2_MAT"_s, u"000123"_s}, {u"B2_TIP"_s, u"V"_s}, {u"B2_SEQ"_s, 1},
                                  {u"B2_VLR"_s, QVariant::fromValue(Money::fromUnits(123456))}});
    db::executa(u"INSERT INTO BILNUMERO (N_SERIE, N_ULTIMO) VALUES (?,?)"_s, {u"série longa"_s, u"999999999999999999"_s});
    db::executa(u"INSERT INTO BILTRANS (T_EMP, T_SER, T_DAT, T_INI, T_FIN, T_QTD, T_SIT, T_FUN, T_DOC) VALUES (?,?,?,?,?,?,?,?,?)"_s,
                {u"009"_s, u"99"_s, QDateTime(QDate(2025, 3, 14), QTime(7, 15, 30, 250)), 1, 50, 50, u"E"_s, u"      "_s, 1});
    db::executa(u"INSERT INTO BILBILHE (B_EMP, B_DOC, B_SER, B_INI, B_FIN, B_QTD, B_DAT, B_SIT, B_FUN, B_MOV, B_PAS) "
                "VALUES (?,?,?,?,?,?,?,?,?,?,?)"_s,
                {u"009"_s, u"X"_s, u"99"_s, 1, 50, 50, QDate(2025, 3, 14), u"E"_s, u""_s,
                 QVariant(QMetaType::fromType<QDateTime>()), QString(50, u'E')});
}

const TestDatabase::Modelo modelo_origem{u"migracao"_s, [] {
                                             demo::preenche_dados_demo(u"1234"_s);
                                             preenche_casos_de_valores();
                                         }};

QString valor_no_destino(const QString& sql)
{
    db::Query q(sql);
    q.exec();
    if (!q.next()) return u"(sem linha)"_s;
    const QVariant v = q.value(0);
    if (v.isNull()) return u"(nulo)"_s;
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s);
    return v.toString();
}

qint64 linhas(const QString& tabela)
{
    return db::valor_unico(u"SELECT COUNT(*) FROM %1"_s.arg(tabela)).toLongLong();
}

enum class Destino { SemTabelas, EsquemaSemLinhas };

// A configuration file naming the database of `s`, private to its owner as a site keeps it.
QString escreve_ini(const QTemporaryDir& pasta, const QString& nome, const db::ConnectionSettings& s)
{
    const QString caminho = pasta.filePath(nome);
    QFile ini(caminho);
    if (!ini.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return {};
    ini.write(u"[DataBase]\nProtocolo=%1\nHost=%2\nPorta=%3\nBanco_de_Dados=%4\nUsuario=%5\nSenha=%6\n"_s
                  .arg(s.protocol, s.host, s.port ? QString::number(s.port) : QString(), s.database, s.user, s.password)
                  .toUtf8());
    return caminho;
}

}  // namespace

Q_DECLARE_METATYPE(Destino)

class TstMigracao : public QObject {
    Q_OBJECT

private slots:
    void copiaConferida();
    void destinoComDadosRecusado_data();
    void destinoComDadosRecusado();
    void falhaNoMeioDeixaDestinoComoEstava_data();
    void falhaNoMeioDeixaDestinoComoEstava();
    void comandoComOsDoisArquivos();
};

// A new server database (no tables). A target whose tables were created and left empty is
// accepted too: the runs interrupted below get past the check into the copy.
void TstMigracao::copiaConferida()
{
    TestDatabase origem(modelo_origem);
    TestDatabase alvo(u"postgresql"_s, false);
    QList<migracao::TabelaCopiada> copiadas;
    try {
        copiadas = migracao::migra(origem.settings(), alvo.settings());
    } catch (const migracao::Erro& e) {
        QFAIL(qPrintable(e.texto()));
    }
    QCOMPARE(copiadas.size(), db::tabelas().size());

    // Read again on both sides apart from the run: equal counts and checksums, table by table.
    alvo.reopen();
    QSqlDatabase leitura = origem.openOther(u"conferencia"_s);
    qint64 total = 0;
    for (const migracao::TabelaCopiada& c : copiadas) {
        const db::TableDef& t = *db::tabela(c.nome);
        const migracao::Soma na_origem = migracao::soma_da_tabela(leitura, t);
        const migracao::Soma no_destino = migracao::soma_da_tabela(db::Database::handle(), t);
        QCOMPARE(no_destino.linhas(), na_origem.linhas());
        QCOMPARE(no_destino.hex(), na_origem.hex());
        QCOMPARE(c.soma.hex(), na_origem.hex());
        total += na_origem.linhas();
    }
    leitura = QSqlDatabase();
    QSqlDatabase::removeDatabase(u"conferencia"_s);
    QVERIFY2(total > 500, qPrintable(QString::number(total)));
    QCOMPARE(linhas(u"USUARIOS"_s), 3);

    // The values as they arrived, as the program reads them.
    const QList<std::pair<QString, QString>> casos = {
        {u"SELECT L_DE FROM RECLOCAL WHERE L_CO='901'"_s, u"São João  "_s},
        {u"SELECT L_SIT FROM RECLOCAL WHERE L_CO='901'"_s, u" "_s},
        {u"SELECT L_DE FROM RECLOCAL WHERE L_CO='902'"_s, u"(nulo)"_s},
        {u"SELECT F_VLR FROM BILFORA WHERE F_BIL='000001'"_s, u"1234.56"_s},
        {u"SELECT F_VLR FROM BILFORA WHERE F_BIL='000002'"_s, u"(nulo)"_s},
        {u"SELECT F_VLR FROM BILFORA WHERE F_BIL='000003'"_s, u"-0.01"_s},
        {u"SELECT B2_VLR FROM BILHETEIRO2 WHERE B2_MAT='000123'"_s, u"12.3456"_s},
        {u"SELECT N_ULTIMO FROM BILNUMERO WHERE N_SERIE='série longa'"_s, u"999999999999999999"_s},
        {u"SELECT T_DAT FROM BILTRANS WHERE T_EMP='009'"_s, u"2025-03-14 07:15:30.250"_s},
        {u"SELECT B_MOV FROM BILBILHE WHERE B_EMP='009'"_s, u"(nulo)"_s},
    };
    for (const auto& [sql, esperado] : casos) QCOMPARE(valor_no_destino(sql), esperado);

    // The program starts on it as on any database of its version.
    db::cria_esquema();
    QCOMPARE(db::versao_esquema(), db::versao_esquema_atual);
}

void TstMigracao::destinoComDadosRecusado_data()
{
    QTest::addColumn<QString>("preparo");
    QTest::addColumn<QString>("tabela");
    QTest::newRow("uma empresa no esquema")
        << u"INSERT INTO CTBEMPR2 (E_CO, E_NO) VALUES ('009', 'Outra')"_s << u"CTBEMPR2"_s;
    QTest::newRow("tabela de outro sistema com linhas") << u"INSERT INTO OUTRO_SISTEMA (X) VALUES (1)"_s
                                                        << u"outro_sistema"_s;
}

void TstMigracao::destinoComDadosRecusado()
{
    QFETCH(QString, preparo);
    QFETCH(QString, tabela);
    TestDatabase origem(modelo_origem);
    const bool com_esquema = tabela == u"CTBEMPR2";
    TestDatabase alvo(u"postgresql"_s, com_esquema);
    if (!com_esquema) db::executa(u"CREATE TABLE OUTRO_SISTEMA (X INTEGER)"_s);
    db::executa(preparo);
    const QStringList antes = db::Database::handle().tables();

    try {
        migracao::migra(origem.settings(), alvo.settings());
        QFAIL("a cópia para um destino com dados foi aceita");
    } catch (const migracao::Erro& e) {
        QVERIFY2(e.texto().contains(u"não está vazio"_s) && e.texto().contains(tabela, Qt::CaseInsensitive),
                 qPrintable(e.texto()));
    }
    alvo.reopen();
    QCOMPARE(db::Database::handle().tables(), antes);
    QCOMPARE(linhas(tabela), 1);
    if (com_esquema) QCOMPARE(linhas(u"USUARIOS"_s), 0);
}

void TstMigracao::falhaNoMeioDeixaDestinoComoEstava_data()
{
    QTest::addColumn<QString>("linha_ruim");  // written in the source before the run; empty: none
    QTest::addColumn<QString>("interrompe_em");
    QTest::addColumn<Destino>("destino");
    QTest::addColumn<QStringList>("dito");
    // The run stops after a table was written (a lost connection, a full disk, an interruption).
    QTest::newRow("interrompida depois de RECLINHA") << QString() << u"RECLINHA"_s << Destino::SemTabelas
                                                     << QStringList{u"interrompida"_s};
    QTest::newRow("interrompida, tabelas criadas antes") << QString() << u"BILHORAR"_s << Destino::EsquemaSemLinhas
                                                         << QStringList{u"interrompida"_s};
    // SQLite keeps what it is given: text longer than its column, a number larger than its column.
    QTest::newRow("texto maior que a coluna")
        << u"INSERT INTO RECLOCAL (L_CO, L_DE, L_SIT) VALUES ('903', 'Vinte e cinco caracteres.', 'A')"_s << QString()
        << Destino::SemTabelas << QStringList{u"RECLOCAL"_s, u"L_DE"_s, u"L_CO=\"903\""_s, u"25 caracteres"_s};
    QTest::newRow("número recusado pelo servidor")
        << u"INSERT INTO BILFORA (F_EMP, F_BIL, F_DAT, F_VLR) VALUES ('001', '000009', '2025-03-20', 12345678901.5)"_s
        << QString() << Destino::EsquemaSemLinhas << QStringList{u"BILFORA"_s, u"F_BIL=\"000009\""_s, u"recusou"_s};
}

void TstMigracao::falhaNoMeioDeixaDestinoComoEstava()
{
    QFETCH(QString, linha_ruim);
    QFETCH(QString, interrompe_em);
    QFETCH(Destino, destino);
    QFETCH(QStringList, dito);
    if (!linha_ruim.isEmpty() && TestDatabase::requestedProtocol() != u"sqlite")
        QSKIP("only SQLite keeps a value its column cannot hold");
    TestDatabase origem(modelo_origem);
    if (!linha_ruim.isEmpty()) db::executa(linha_ruim);
    TestDatabase alvo(u"postgresql"_s, destino == Destino::EsquemaSemLinhas);
    const QStringList antes = db::Database::handle().tables();

    QStringList escritas;
    try {
        migracao::migra(origem.settings(), alvo.settings(), [&](const QString& tabela, qint64) {
            escritas << tabela;
            if (tabela == interrompe_em) throw migracao::Erro(u"interrompida"_s);
        });
        QFAIL("a cópia terminou");
    } catch (const migracao::Erro& e) {
        for (const QString& parte : dito) QVERIFY2(e.texto().contains(parte), qPrintable(e.texto()));
    }
    // It had got well into the copy.
    QVERIFY2(escritas.size() > 5, qPrintable(escritas.join(u' ')));
    alvo.reopen();
    QCOMPARE(db::Database::handle().tables(), antes);
    for (const QString& tabela : antes)
        if (tabela.compare(u"BILVERSAO"_s, Qt::CaseInsensitive) != 0) QCOMPARE(linhas(tabela), 0);
}

// The command a site runs, with the two configuration files: the copy, then the same run refused
// because the target now holds the company.
void TstMigracao::comandoComOsDoisArquivos()
{
    TestDatabase origem(modelo_origem);
    TestDatabase alvo(u"postgresql"_s, false);
    db::Database::close();
    QTemporaryDir pasta;
    const QStringList argumentos{escreve_ini(pasta, u"origem.INI"_s, origem.settings()),
                                 escreve_ini(pasta, u"destino.INI"_s, alvo.settings())};
    QProcess comando;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(u"BILHETERIA_DB_SENHA"_s);
    comando.setProcessEnvironment(ambiente);
    comando.setStandardInputFile(QProcess::nullDevice());
    for (const bool primeira : {true, false}) {
        comando.start(QStringLiteral(BIL_MIGRA), argumentos);
        QVERIFY(comando.waitForFinished(60000));
        const QString saida = QString::fromUtf8(comando.readAllStandardOutput());
        const QString erros = QString::fromUtf8(comando.readAllStandardError());
        if (primeira) {
            QVERIFY2(comando.exitCode() == 0, qPrintable(erros));
            QVERIFY2(saida.contains(u"Cópia concluída e conferida: %1 tabelas"_s.arg(db::tabelas().size())), qPrintable(saida));
        } else {
            QCOMPARE(comando.exitCode(), 1);
            QVERIFY2(erros.contains(u"não está vazio"_s), qPrintable(erros));
        }
    }
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!TestDatabase::available() || !TestDatabase::available(u"postgresql"_s)) return 77;
    TstMigracao tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_migracao.moc"
