// The figures of a book in the situation and permanence look-ups: counts over the book's own
// quantity, the percentage cut exactly, the drawn cells and the whole days held.
#include "stock/situacao_taloes.h"
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace situacao_taloes;

namespace {
// A situation text of `tamanho` available tickets with the given numbers sold and cancelled first.
QString pas(int tamanho, int vendidos, int cancelados)
{
    return (QString(vendidos, u'V') + QString(cancelados, u'C')).leftJustified(tamanho, u'E');
}
}  // namespace

class TstSituacaoTaloes : public QObject {
    Q_OBJECT

private slots:
    void figuras_do_talao_data()
    {
        QTest::addColumn<QString>("pas");
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<QString>("vendido");
        QTest::addColumn<QString>("cancelado");
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<QString>("percentual");
        QTest::newRow("vendas e cancelamentos") << pas(50, 20, 3) << 50 << u"20"_s << u"3"_s << u"27"_s << u"46.0"_s;
        QTest::newRow("nada usado") << pas(50, 0, 0) << 50 << u" "_s << u" "_s << u"50"_s << u" "_s;
        QTest::newRow("só cancelados") << pas(50, 0, 2) << 50 << u" "_s << u"2"_s << u"48"_s << u"4.0"_s;
        QTest::newRow("todo vendido") << pas(50, 50, 0) << 50 << u"50"_s << u" "_s << u" "_s << u"100.0"_s;
        // A third: 33.3333 cut, one decimal shown; two thirds round up on the shown decimal.
        QTest::newRow("um terço") << pas(30, 10, 0) << 30 << u"10"_s << u" "_s << u"20"_s << u"33.3"_s;
        QTest::newRow("dois terços") << pas(30, 20, 0) << 30 << u"20"_s << u" "_s << u"10"_s << u"66.7"_s;
        // The book's own quantity: marks beyond it (a longer text) are not counted.
        QTest::newRow("texto maior que o talão") << pas(50, 25, 0) << 20 << u"20"_s << u" "_s << u" "_s << u"100.0"_s;
        QTest::newRow("talão de cem") << pas(100, 99, 1) << 100 << u"99"_s << u"1"_s << u" "_s << u"100.0"_s;
        QTest::newRow("sem bilhetes") << QString() << 0 << u" "_s << u" "_s << u" "_s << u" "_s;
    }
    void figuras_do_talao()
    {
        QFETCH(QString, pas);
        QFETCH(int, quantidade);
        const Figuras f = figuras(pas, quantidade);
        QTEST(texto_contagem(f.vendidos), "vendido");
        QTEST(texto_contagem(f.cancelados), "cancelado");
        QTEST(texto_contagem(f.saldo), "saldo");
        QTEST(texto_percentual(f), "percentual");
    }

    // The percentage is cut at four decimals before it is shown: 1/7 is 14.2857...%.
    void percentual_exato()
    {
        QCOMPARE(figuras(pas(7, 1, 0), 7).percentual, Money::fromUnits(142857));
        QCOMPARE(figuras(pas(3, 2, 0), 3).percentual, Money::fromUnits(666666));
    }

    void celula_de_cinco_caracteres() { QCOMPARE(texto_contagem(1234567), u"12345"_s); }

    void dias_data()
    {
        QTest::addColumn<QDateTime>("movimento");
        QTest::addColumn<QDate>("hoje");
        QTest::addColumn<QString>("dias");
        const QDate hoje(2026, 3, 10);
        QTest::newRow("nunca transferido") << QDateTime() << hoje << QString();
        QTest::newRow("hoje de manhã") << QDateTime(hoje, QTime(0, 0)) << hoje << u"0"_s;
        // Whole calendar days: late yesterday is one day, whatever the hour now.
        QTest::newRow("ontem à noite") << QDateTime(hoje.addDays(-1), QTime(23, 59)) << hoje << u"1"_s;
        QTest::newRow("virada de ano") << QDateTime(QDate(2025, 12, 31), QTime(8, 0)) << QDate(2026, 1, 2) << u"2"_s;
        QTest::newRow("fevereiro bissexto") << QDateTime(QDate(2028, 2, 28), QTime(12, 0)) << QDate(2028, 3, 1) << u"2"_s;
    }
    void dias()
    {
        QFETCH(QDateTime, movimento);
        QFETCH(QDate, hoje);
        QTEST(texto_dias(movimento, hoje), "dias");
    }
};

QTEST_GUILESS_MAIN(TstSituacaoTaloes)
#include "tst_situacao_taloes.moc"
