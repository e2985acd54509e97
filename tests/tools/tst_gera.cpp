// The volume generator at a small scale: sizes by scale, every map row with its header, its
// departure, a registered line and a section of that line, the on-board ranges in the driver's
// books with the ledger marked to match, fewer passengers at weekends, and the refusal to fill a
// database twice.
#include "common/db/query.h"
#include "gera/gera.h"
#include "gera/rede.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QSet>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
qint64 numero(const QString& sql, const QVariantList& parametros = {})
{
    return db::valor_unico(sql, parametros).toLongLong();
}

// A month of a company of two lines: quick on every server.
gera::Opcoes pequena()
{
    gera::Opcoes o;
    o.escala = 0.01;
    o.inicio = QDate(2025, 3, 1);
    o.fim = QDate(2025, 3, 31);
    return o;
}
}  // namespace

class TstGera : public TesteBanco {
    Q_OBJECT

private slots:
    void tamanhoPorEscala_data();
    void tamanhoPorEscala();
    void redeEmEscalaCheia();
    void geraEmpresaConsistente();
    void segundaGeracaoRecusada();
};

void TstGera::tamanhoPorEscala_data()
{
    QTest::addColumn<double>("escala");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<int>("talaos");
    QTest::newRow("cheia") << 1.0 << 200 << 1000000;
    QTest::newRow("centésimo") << 0.01 << 2 << 10000;
    // Never less than one line and one book.
    QTest::newRow("mínima") << 0.000001 << 1 << 1;
}

void TstGera::tamanhoPorEscala()
{
    QFETCH(double, escala);
    QFETCH(int, linhas);
    QFETCH(int, talaos);
    const gera::Tamanho t = gera::tamanho(escala);
    QCOMPARE(t.linhas, linhas);
    QCOMPARE(t.secoes, 2 * linhas);
    QCOMPARE(t.talaos, talaos);
}

void TstGera::redeEmEscalaCheia()
{
    const gera::Rede r = gera::monta_rede(200, QDate(2025, 1, 1), QDate(2025, 12, 31));
    QCOMPARE(r.linhas.size(), 200);
    QCOMPARE(r.secoes.size(), 400);
    // Section codes fit the two-character column and never repeat.
    QSet<QString> codigos;
    for (const gera::Secao& s : r.secoes) {
        QCOMPARE(s.codigo.size(), 2);
        codigos << s.codigo;
    }
    QCOMPARE(codigos.size(), 400);
    int listadas = 0;
    for (const gera::Linha& l : r.linhas) listadas += l.listada ? 1 : 0;
    QCOMPARE(listadas, 175);
    // The July increase: a second validity, every paid fare above the first one.
    QCOMPARE(r.vigencias, (QList<QDate>{QDate(2025, 1, 1), QDate(2025, 7, 1)}));
    QCOMPARE(r.vigencia(QDate(2025, 6, 30)), 0);
    QCOMPARE(r.vigencia(QDate(2025, 7, 1)), 1);
    for (const gera::Secao& s : r.secoes)
        if (!s.gratuidade) QVERIFY2(s.ida[1].tarifa > s.ida[0].tarifa, qPrintable(s.codigo));
}

void TstGera::geraEmpresaConsistente()
{
    const std::optional<gera::Contagem> feito = gera::gera(pequena());
    QVERIFY(feito);
    const gera::Tamanho t = gera::tamanho(0.01);
    QCOMPARE(numero(u"SELECT COUNT(*) FROM RECLINHA WHERE L_EMP='001'"_s), qint64(t.linhas));
    QCOMPARE(feito->linhas, qint64(t.linhas));
    // Two validities do not fall in March: one set of sections.
    QCOMPARE(numero(u"SELECT COUNT(*) FROM BILSECAO"_s), qint64(t.secoes));
    QCOMPARE(numero(u"SELECT COUNT(*) FROM BILBILHE"_s), feito->talaos);
    QVERIFY(feito->talaos >= t.talaos);
    QCOMPARE(numero(u"SELECT COUNT(*) FROM BILHORAR"_s), feito->horarios);
    QCOMPARE(numero(u"SELECT COUNT(*) FROM BILMAPAV"_s), feito->mapas);
    QCOMPARE(numero(u"SELECT COUNT(*) FROM BILMAPAS"_s), feito->secoes_de_mapa);
    QCOMPARE(numero(u"SELECT COUNT(*) FROM BILMAPAT"_s), feito->faixas);
    // Nearly every departure has its map, and most maps more than one section.
    QVERIFY(feito->mapas > feito->horarios * 95 / 100 && feito->mapas < feito->horarios);
    QVERIFY(feito->secoes_de_mapa > feito->mapas);

    // Rows that lack what they refer to: none.
    const QStringList orfas{
        u"SELECT COUNT(*) FROM BILMAPAS S WHERE NOT EXISTS (SELECT 1 FROM BILMAPAV V WHERE V.V_EMP=S.S_EMP "
        "AND V.V_DAT=S.S_DAT AND V.V_HOR=S.S_HOR AND V.V_LIN=S.S_LIN AND V.V_SEN=S.S_SEN)"_s,
        u"SELECT COUNT(*) FROM BILMAPAS S WHERE NOT EXISTS (SELECT 1 FROM RECLINHA L WHERE L.L_EMP=S.S_EMP "
        "AND L.L_COD=S.S_LIN)"_s,
        u"SELECT COUNT(*) FROM BILMAPAS S WHERE NOT EXISTS (SELECT 1 FROM BILASSOL A WHERE A.AL_LIN=S.S_LIN "
        "AND A.AL_SEC=S.S_SEC)"_s,
        u"SELECT COUNT(*) FROM BILMAPAV V WHERE NOT EXISTS (SELECT 1 FROM BILMAPAS S WHERE V.V_EMP=S.S_EMP "
        "AND V.V_DAT=S.S_DAT AND V.V_HOR=S.S_HOR AND V.V_LIN=S.S_LIN AND V.V_SEN=S.S_SEN) AND V.V_VENDIDO>0"_s,
        u"SELECT COUNT(*) FROM BILMAPAV V WHERE NOT EXISTS (SELECT 1 FROM BILHORAR H WHERE H.H_EMP=V.V_EMP "
        "AND H.H_DAT=V.V_DAT AND H.H_HOR=V.V_HOR AND H.H_LIN=V.V_LIN AND H.H_SEN=V.V_SEN AND H.H_MOT=V.V_MOT)"_s,
        // Each end of an on-board range in a book its driver holds.
        u"SELECT COUNT(*) FROM BILMAPAT T WHERE NOT EXISTS (SELECT 1 FROM BILBILHE B WHERE B.B_EMP=T.T_EMP "
        "AND B.B_SER=T.T_SER AND B.B_INI<=T.T_INI AND B.B_FIN>=T.T_INI AND B.B_SIT='F' AND B.B_FUN=T.T_FUN)"_s,
        u"SELECT COUNT(*) FROM BILMAPAT T WHERE NOT EXISTS (SELECT 1 FROM BILBILHE B WHERE B.B_EMP=T.T_EMP "
        "AND B.B_SER=T.T_SER AND B.B_INI<=T.T_ENC AND B.B_FIN>=T.T_ENC AND B.B_SIT='F' AND B.B_FUN=T.T_FUN)"_s,
        // The fare of each map row is its section's under the validity of the day.
        u"SELECT COUNT(*) FROM BILMAPAS S WHERE NOT EXISTS (SELECT 1 FROM BILSECAO C WHERE C.S_COD=S.S_SEC "
        "AND ((S.S_SEN='I' AND C.S_I_TAR_A=S.S_AGE_TAR) OR (S.S_SEN='V' AND C.S_V_TAR_A=S.S_AGE_TAR)))"_s,
    };
    for (const QString& sql : orfas) QVERIFY2(numero(sql) == 0, qPrintable(sql));

    // On-board passengers, tickets in the ranges and tickets sold in the ledger agree.
    QCOMPARE(numero(u"SELECT SUM(S_TRA_PAS) FROM BILMAPAS"_s), feito->bilhetes_vendidos);
    QCOMPARE(numero(u"SELECT SUM(T_ENC-T_INI+1) FROM BILMAPAT"_s), feito->bilhetes_vendidos);
    db::Query pas(u"SELECT B_PAS FROM BILBILHE WHERE B_SIT='F'"_s);
    pas.exec();
    qint64 vendidos = 0;
    while (pas.next()) vendidos += pas.text(0).count(u'V');
    QCOMPARE(vendidos, feito->bilhetes_vendidos);
    QCOMPARE(numero(u"SELECT COUNT(*) FROM BILBILHE WHERE B_SIT='E' AND B_PAS LIKE '%V%'"_s), 0);

    // Weekends and holidays carry fewer passengers per trip than working days.
    db::Query dias(u"SELECT V_DAT, V_VENDIDO FROM BILMAPAV"_s);
    dias.exec();
    qint64 uteis = 0, mapas_uteis = 0, domingos = 0, mapas_domingos = 0;
    while (dias.next()) {
        const QDate d = dias.date(u"V_DAT"_s);
        if (d.dayOfWeek() == Qt::Sunday) {
            domingos += dias.integer(u"V_VENDIDO"_s);
            ++mapas_domingos;
        } else if (d.dayOfWeek() < Qt::Saturday && d != QDate(2025, 3, 3) && d != QDate(2025, 3, 4)) {  // Carnival
            uteis += dias.integer(u"V_VENDIDO"_s);
            ++mapas_uteis;
        }
    }
    QVERIFY(mapas_domingos > 0 && mapas_uteis > mapas_domingos);
    QVERIFY(uteis * mapas_domingos > domingos * mapas_uteis);
}

void TstGera::segundaGeracaoRecusada()
{
    QVERIFY(gera::gera(pequena()));
    const qint64 mapas = numero(u"SELECT COUNT(*) FROM BILMAPAV"_s);
    QVERIFY(!gera::gera(pequena()));
    QCOMPARE(numero(u"SELECT COUNT(*) FROM BILMAPAV"_s), mapas);
    QCOMPARE(numero(u"SELECT COUNT(*) FROM CTBEMPR2"_s), 1);
}

BIL_DB_TEST_MAIN(TstGera)
#include "tst_gera.moc"
