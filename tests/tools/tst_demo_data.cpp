// The demo data: companies, users with their access strings and passwords, the rows the forms read
// from the other modules, and the refusal to fill a database twice.
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "demo/demo_data.h"
#include "demo/demo_calendario.h"
#include "demo/demo_horarios.h"
#include "trips/horarios.h"
#include "trips/importacao_vendas.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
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

class TstDemoData : public TesteBanco {
    Q_OBJECT

private slots:
    void preencheBancoVazio();
    void linhasSecoesEGruposConsistentes_data();
    void linhasSecoesEGruposConsistentes();
    void horariosDaSemana();
    void acessosDoBilheteiro();
    void segundaCargaRecusada();
    void arquivoDeVendasDaDemo();
    void pascoa_data();
    void pascoa();
    void senhaValida_data();
    void senhaValida();
};

void TstDemoData::preencheBancoVazio()
{
    QVERIFY(demo::banco_vazio());

    demo::preenche_dados_demo(QStringLiteral("abc12"));
    banco().reopen();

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
                               "BILAGRUS", "RECLOCAL", "BILTIPOP", "FREFUNCI", "BILHORAR"})
        QVERIFY2(contagem(QString::fromLatin1(tabela)) > 0, tabela);
    // Only active vehicles are offered; one sold bus stays out of the look-up.
    QCOMPARE(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM MANCARRO WHERE C_EMP=? AND C_CON=?"),
                             {QStringLiteral("001"), QStringLiteral("A")}).toInt(), 11);
    QVERIFY(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM FOLFUNCA WHERE F_EM=? AND F_GR=?"),
                            {QStringLiteral("001"), 2}).toInt() > 0);
    // Every employee's function is registered by the employee's own company; every condition exists.
    QCOMPARE(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM FREFUNCI WHERE NOT EXISTS (SELECT 1 FROM FOLFUNCA "
                                            "WHERE F_EM=F_EMP AND F_CO=F_FUN) OR NOT EXISTS (SELECT 1 FROM FOLCONDI "
                                            "WHERE C_CO=F_CON)")).toInt(), 0);
    // The national holidays of this year and the next, Good Friday and Christmas among them.
    const int ano = QDate::currentDate().year();
    QCOMPARE(contagem(QStringLiteral("RECFERIA")), 26);
    for (const QDate& d : {demo::pascoa(ano).addDays(-2), QDate(ano + 1, 12, 25)})
        QCOMPARE(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM RECFERIA WHERE F_DA=?"), {d}).toInt(), 1);
}

void TstDemoData::linhasSecoesEGruposConsistentes_data()
{
    // Each statement counts the rows that break one rule of the demo data; all must count none.
    QTest::addColumn<QString>("violacoes");
    const QString latest = QStringLiteral("(SELECT MAX(S_DAT) FROM BILSECAO)");
    QTest::newRow("código de linha em duas empresas")
        << QStringLiteral("SELECT COUNT(*) FROM RECLINHA a, RECLINHA b WHERE a.L_COD=b.L_COD AND a.L_EMP<>b.L_EMP");
    QTest::newRow("associação sem linha")
        << QStringLiteral("SELECT COUNT(*) FROM BILASSOL WHERE NOT EXISTS (SELECT 1 FROM RECLINHA WHERE L_COD=AL_LIN)");
    QTest::newRow("associação sem seção vigente")
        << QStringLiteral("SELECT COUNT(*) FROM BILASSOL WHERE NOT EXISTS (SELECT 1 FROM BILSECAO WHERE S_COD=AL_SEC AND S_DAT=%1)")
               .arg(latest);
    QTest::newRow("linha sem seções")
        << QStringLiteral("SELECT COUNT(*) FROM RECLINHA WHERE NOT EXISTS (SELECT 1 FROM BILASSOL WHERE AL_LIN=L_COD)");
    QTest::newRow("seção sem linha")
        << QStringLiteral("SELECT COUNT(*) FROM BILSECAO WHERE NOT EXISTS (SELECT 1 FROM BILASSOL WHERE AL_SEC=S_COD)");
    QTest::newRow("alocação em linha inexistente")
        << QStringLiteral("SELECT COUNT(*) FROM BILSECAO WHERE S_LINHA<>'   ' AND NOT EXISTS "
                          "(SELECT 1 FROM RECLINHA WHERE L_COD=S_LINHA)");
    QTest::newRow("alocada a linha que não serve")
        << QStringLiteral("SELECT COUNT(*) FROM BILSECAO WHERE S_LINHA<>'   ' AND NOT EXISTS "
                          "(SELECT 1 FROM BILASSOL WHERE AL_LIN=S_LINHA AND AL_SEC=S_COD)");
    QTest::newRow("grupo com linha inexistente")
        << QStringLiteral("SELECT COUNT(*) FROM BILAGRUL WHERE NOT EXISTS (SELECT 1 FROM RECLINHA WHERE L_COD=AGL_LIN)");
    QTest::newRow("grupo com seção inexistente")
        << QStringLiteral("SELECT COUNT(*) FROM BILAGRUS WHERE NOT EXISTS (SELECT 1 FROM BILSECAO WHERE S_COD=AGS_SEC AND S_DAT=%1)")
               .arg(latest);
    QTest::newRow("linha fora dos grupos")
        << QStringLiteral("SELECT COUNT(*) FROM RECLINHA WHERE NOT EXISTS (SELECT 1 FROM BILAGRUL WHERE AGL_LIN=L_COD)");
    QTest::newRow("seção fora dos grupos")
        << QStringLiteral("SELECT COUNT(*) FROM BILSECAO WHERE NOT EXISTS (SELECT 1 FROM BILAGRUS WHERE AGS_SEC=S_COD)");
    QTest::newRow("série sem seus grupos")
        << QStringLiteral("SELECT COUNT(*) FROM BILTALAO WHERE NOT EXISTS (SELECT 1 FROM BILAGRUL WHERE AGL_COD=T_AGL) "
                          "OR NOT EXISTS (SELECT 1 FROM BILAGRUS WHERE AGS_COD=T_AGS) OR T_QTD<1 OR T_QTD>100");
    QTest::newRow("empresa sem parâmetros ou série desconhecida")
        << QStringLiteral("SELECT COUNT(*) FROM CTBEMPR2 WHERE NOT EXISTS (SELECT 1 FROM BILPARAM, BILTALAO "
                          "WHERE P_EMP=E_CO AND T_COD=P_SER_A)");
    QTest::newRow("conta dos parâmetros fora do plano")
        << QStringLiteral("SELECT COUNT(*) FROM BILPARAM WHERE NOT EXISTS (SELECT 1 FROM CPGCONTA WHERE C_EM='001' "
                          "AND C_CO=P_REC1) OR NOT EXISTS (SELECT 1 FROM CPGCONTA WHERE C_EM='001' AND C_CO=P_DES8)");
    QTest::newRow("responsável do estoque desconhecido")
        << QStringLiteral("SELECT COUNT(*) FROM BILPARAM WHERE NOT EXISTS (SELECT 1 FROM FREFUNCI WHERE F_COD=P_RES "
                          "AND F_EMP=P_EMP)");
    QTest::newRow("horário sem motorista da empresa")
        << QStringLiteral("SELECT COUNT(*) FROM BILHORAR WHERE NOT EXISTS (SELECT 1 FROM FREFUNCI, FOLFUNCA "
                          "WHERE F_COD=H_MOT AND F_EMP=H_EMP AND F_EM=F_EMP AND F_CO=F_FUN AND F_GR=2)");
    QTest::newRow("horário sem veículo em serviço da empresa")
        << QStringLiteral("SELECT COUNT(*) FROM BILHORAR WHERE NOT EXISTS (SELECT 1 FROM MANCARRO "
                          "WHERE C_EMP=H_EMP AND C_COD=H_CAR AND C_CON='A')");
    QTest::newRow("horário em linha de outra empresa")
        << QStringLiteral("SELECT COUNT(*) FROM BILHORAR WHERE NOT EXISTS (SELECT 1 FROM RECLINHA "
                          "WHERE L_EMP=H_EMP AND L_COD=H_LIN)");
    QTest::newRow("serviço repetido na empresa e data")
        << QStringLiteral("SELECT COUNT(*) FROM BILHORAR a, BILHORAR b WHERE a.H_EMP=b.H_EMP AND a.H_DAT=b.H_DAT "
                          "AND a.H_SE1=b.H_SE1 AND (a.H_TIP<>b.H_TIP OR a.H_LIN<>b.H_LIN OR a.H_SEN<>b.H_SEN "
                          "OR a.H_HOR<>b.H_HOR)");
    QTest::newRow("horário fora do padrão do cadastro")
        << QStringLiteral("SELECT COUNT(*) FROM BILHORAR WHERE H_SE1<=0 OR H_SE2<>H_SE1 OR H_SE3<>H_SE1 "
                          "OR H_SE4<>H_SE1 OR H_UTI<>'S' OR H_SAB<>'S' OR H_DOM<>'S' OR H_FER<>'S'");
    QTest::newRow("bilheteria sem funcionário responsável")
        << QStringLiteral("SELECT COUNT(*) FROM BILAGENT WHERE A_TIP='B' AND NOT EXISTS (SELECT 1 FROM FREFUNCI "
                          "WHERE F_COD=A_FUN)");
}

void TstDemoData::linhasSecoesEGruposConsistentes()
{
    QFETCH(QString, violacoes);
    demo::preenche_dados_demo(QStringLiteral("1234"));
    QCOMPARE(db::valor_unico(violacoes).toInt(), 0);
    // Both companies have lines of their own.
    for (const QString& empresa : {QStringLiteral("001"), QStringLiteral("002")})
        QVERIFY(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM RECLINHA WHERE L_EMP=?"), {empresa}).toInt() > 0);
}

void TstDemoData::horariosDaSemana()
{
    const QDate hoje = QDate::currentDate();
    demo::preenche_dados_demo(QStringLiteral("1234"));
    const auto conta = [](const QString& condicao, const QVariantList& valores) {
        return db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM BILHORAR WHERE ") + condicao, valores).toInt();
    };
    // Every day of the week around today has normal departures in both companies, in both
    // directions; weekdays more than Sundays.
    QCOMPARE(demo::primeiro_dia_dos_horarios(hoje), hoje.addDays(-3));
    QCOMPARE(demo::ultimo_dia_dos_horarios(hoje), hoje.addDays(3));
    for (QDate d = hoje.addDays(-3); d <= hoje.addDays(3); d = d.addDays(1))
        for (const QString& empresa : {QStringLiteral("001"), QStringLiteral("002")})
            for (const QString& sentido : {QStringLiteral("I"), QStringLiteral("V")})
                QVERIFY2(conta(QStringLiteral("H_EMP=? AND H_DAT=? AND H_TIP='1' AND H_SEN=?"), {empresa, d, sentido}) > 0,
                         qPrintable(d.toString(Qt::ISODate) + empresa + sentido));
    QCOMPARE(conta(QStringLiteral("H_DAT<? OR H_DAT>?"), {hoje.addDays(-3), hoje.addDays(3)}), 0);
    QDate domingo = hoje.addDays(-3), util = domingo;
    while (domingo.dayOfWeek() != Qt::Sunday) domingo = domingo.addDays(1);
    while (horarios::tipo_do_dia(util) != QStringLiteral("Dia Útil")) util = util.addDays(1);
    QVERIFY(conta(QStringLiteral("H_DAT=?"), {util}) > conta(QStringLiteral("H_DAT=?"), {domingo}));
    // A few extra departures: on the week's Friday in both companies.
    QDate sexta = hoje.addDays(-3);
    while (sexta.dayOfWeek() != Qt::Friday) sexta = sexta.addDays(1);
    for (const QString& empresa : {QStringLiteral("001"), QStringLiteral("002")})
        QVERIFY(conta(QStringLiteral("H_EMP=? AND H_DAT=? AND H_TIP='2'"), {empresa, sexta}) > 0);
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

// The sample sales file shows every counter, and its accepted sales name the demo's lines of company
// 001 and the sales system's codes of its ticket offices and agencies.
void TstDemoData::arquivoDeVendasDaDemo()
{
    demo::preenche_dados_demo(QStringLiteral("1234"));
    const QString caminho = QFINDTESTDATA("../../tools/demo/VENDAS_14032025.TXT");
    QVERIFY(!caminho.isEmpty());
    const QDate competencia(2025, 3, 14);
    const vendas::Resultado r = vendas::processa_arquivo(caminho, competencia);
    const vendas::Contadores& c = r.contadores;
    QCOMPARE((QList<int>{c.lidos, c.aceitos, c.rejeitados, c.canceladas, c.outras_datas}), (QList<int>{22, 16, 2, 2, 2}));

    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    while (!arquivo.atEnd()) {
        const vendas::Registro lido = vendas::le_registro(QString::fromLatin1(arquivo.readLine()), competencia);
        if (lido.situacao != vendas::Situacao::Aceita) continue;
        QVERIFY2(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM RECLINHA WHERE L_EMP='001' AND L_COD=?"),
                                 {lido.venda.linha}).toInt() == 1, qPrintable(lido.venda.linha));
        QVERIFY2(db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM BILAGENT WHERE A_SRVP=?"), {lido.venda.agencia}).toInt() == 1,
                 qPrintable(QString::number(lido.venda.agencia)));
    }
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
