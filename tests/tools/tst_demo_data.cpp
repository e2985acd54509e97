// The demo data: companies, users with their access strings and passwords, the rows the forms read
// from the other modules, and the refusal to fill a database twice.
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "demo/demo_data.h"
#include "demo/demo_calendario.h"
#include "support/test_database.h"
#include <QtTest>

namespace {
int contagem(const QString& tabela)
{
    return db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt();
}

struct Usuario {
    QString senha, liberado, acessos;
    int numero = 0;
};

Usuario usuario(const QString& codigo)
{
    db::Query q(QStringLiteral("SELECT * FROM USUARIOS WHERE U_COD=?"));
    q.add(codigo.leftJustified(10, u' '));
    q.exec();
    if (!q.next()) return {};
    return {q.text(QStringLiteral("U_SEN")), q.text(QStringLiteral("U_LIB")), q.text(QStringLiteral("U_SI13")),
            q.integer(QStringLiteral("U_NUM"))};
}
}  // namespace

class TstDemoData : public QObject {
    Q_OBJECT

private slots:
    void init() { database_ = std::make_unique<TestDatabase>(); }
    void cleanup() { database_.reset(); }

    void preencheBancoVazio();
    void acessosDoBilheteiro();
    void segundaCargaRecusada();
    void pascoa_data();
    void pascoa();
    void senhaValida_data();
    void senhaValida();

private:
    std::unique_ptr<TestDatabase> database_;
};

void TstDemoData::preencheBancoVazio()
{
    QVERIFY(demo::banco_vazio());

    demo::preenche_dados_demo(QStringLiteral("abc12"));
    database_->reopen();

    QVERIFY(!demo::banco_vazio());
    QCOMPARE(contagem(QStringLiteral("CTBEMPR2")), 2);
    QCOMPARE(contagem(QStringLiteral("USUARIOS")), 3);
    const Usuario admin = usuario(QStringLiteral("ADMIN"));
    // Stored as the login compares it: upper case, zero-padded to 10.
    QCOMPARE(admin.senha, QStringLiteral("00000ABC12"));
    QCOMPARE(admin.liberado, QStringLiteral("S"));
    QCOMPARE(admin.acessos, QString(160, u'1'));
    QCOMPARE(admin.numero, 1);
    const Usuario bloqueado = usuario(QStringLiteral("BLOQUEADO"));
    QCOMPARE(bloqueado.senha, QStringLiteral("00000ABC12"));
    QCOMPARE(bloqueado.liberado, QStringLiteral("N"));
    QCOMPARE(bloqueado.numero, 3);
    QCOMPARE(usuario(QStringLiteral("BILHETEIRO")).liberado, QStringLiteral("S"));

    // Every registry form has rows to show.
    for (const char* tabela : {"MANCARRO", "CPGCONTA", "CPGBANCO", "FOLFUNCA", "FOLCONDI", "FOLFUNCI", "RECMUNIC",
                               "RECPONTO", "RECLINHA", "RECITINE", "RECPARAM", "BILSECAO", "BILASSOL", "BILAGRUL",
                               "BILAGRUS", "RECLOCAL", "BILTIPOP"})
        QVERIFY2(contagem(QString::fromLatin1(tabela)) > 0, tabela);
    // Only active vehicles are offered; one sold bus stays out of the look-up.
    QCOMPARE(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM MANCARRO WHERE C_EMP=? AND C_CON=?"),
                             {QStringLiteral("001"), QStringLiteral("A")}).toInt(), 11);
    QVERIFY(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM FOLFUNCA WHERE F_EM=? AND F_GR=?"),
                            {QStringLiteral("001"), 2}).toInt() > 0);
    // The national holidays of this year and the next, Good Friday and Christmas among them.
    const int ano = QDate::currentDate().year();
    QCOMPARE(contagem(QStringLiteral("RECFERIA")), 26);
    for (const QDate& d : {demo::pascoa(ano).addDays(-2), QDate(ano + 1, 12, 25)})
        QCOMPARE(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM RECFERIA WHERE F_DA=?"), {d}).toInt(), 1);
}

void TstDemoData::pascoa_data()
{
    QTest::addColumn<QDate>("pascoa");
    QTest::newRow("2024") << QDate(2024, 3, 31);
    QTest::newRow("2026") << QDate(2026, 4, 5);
    QTest::newRow("2027") << QDate(2027, 3, 28);
    QTest::newRow("2038") << QDate(2038, 4, 25);
}

void TstDemoData::pascoa()
{
    QFETCH(QDate, pascoa);
    QCOMPARE(demo::pascoa(pascoa.year()), pascoa);
}

void TstDemoData::acessosDoBilheteiro()
{
    demo::preenche_dados_demo(QStringLiteral("1234"));
    const QString a = usuario(QStringLiteral("BILHETEIRO")).acessos;
    QCOMPARE(a.size(), 160);
    QString esperado(160, u'0');
    for (int p : {10, 11, 12, 21, 29, 30, 32, 34}) esperado[p - 1] = u'1';
    for (int p = 61; p <= 77; ++p) esperado[p - 1] = u'1';
    QCOMPARE(a, esperado);
    QCOMPARE(usuario(QStringLiteral("BILHETEIRO")).senha, QStringLiteral("0000001234"));
}

void TstDemoData::segundaCargaRecusada()
{
    demo::preenche_dados_demo(QStringLiteral("1234"));
    QVERIFY(!demo::banco_vazio());

    // Filling again anyway fails as a whole and leaves the first load as it was.
    QVERIFY_THROWS_EXCEPTION(db::DbError, demo::preenche_dados_demo(QStringLiteral("9999")));
    QCOMPARE(contagem(QStringLiteral("CTBEMPR2")), 2);
    QCOMPARE(contagem(QStringLiteral("USUARIOS")), 3);
    QCOMPARE(usuario(QStringLiteral("ADMIN")).senha, QStringLiteral("0000001234"));
}

void TstDemoData::senhaValida_data()
{
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("valida");
    QTest::newRow("curta") << QStringLiteral("1") << true;
    QTest::newRow("dez") << QStringLiteral("ABCDE12345") << true;
    QTest::newRow("vazia") << QString() << false;
    QTest::newRow("onze") << QStringLiteral("ABCDE123456") << false;
    QTest::newRow("espaço") << QStringLiteral("AB 12") << false;
}

void TstDemoData::senhaValida()
{
    QFETCH(QString, senha);
    QFETCH(bool, valida);
    QCOMPARE(demo::senha_valida(senha), valida);
}

BIL_DB_TEST_MAIN(TstDemoData)
#include "tst_demo_data.moc"
