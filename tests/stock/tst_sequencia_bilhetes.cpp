// The utilisation line of a book and its sequence failure, over the book's own quantity.
#include "stock/sequencia_bilhetes.h"
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace bilhetes;

namespace {
// The printed line of the given cells: each cell separated from the next by a bar.
QString barras(const QString& celulas)
{
    QStringList l;
    for (QChar c : celulas) l << QString(c);
    return l.join(u'|');
}
QString repete(QChar c, int n) { return QString(n, c); }
}  // namespace

class TstSequenciaBilhetes : public QObject {
    Q_OBJECT
private slots:
    void utilizacao_data()
    {
        QTest::addColumn<QString>("pas");
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<QString>("celulas1");  // cells as printed, before the bars
        QTest::addColumn<QString>("celulas2");
        QTest::addColumn<bool>("falha");
        const QString e50 = repete(u'E', 50);
        const QString b44 = repete(u' ', 44);
        QTest::newRow("usado depois de dois disponiveis")
            << u"VVVEEV"_s + repete(u'E', 44) << 50 << u"VVV  V"_s + b44 << QString() << true;
        QTest::newRow("vendidos em ordem") << repete(u'V', 20) + repete(u'E', 30) << 50
                                           << repete(u'V', 20) + repete(u' ', 30) << QString() << false;
        QTest::newRow("todos disponiveis") << e50 << 50 << repete(u' ', 50) << QString() << false;
        QTest::newRow("cem bilhetes em duas linhas") << repete(u'V', 100) << 100 << repete(u'V', 50)
                                                     << repete(u'V', 50) << false;
        QTest::newRow("falha na segunda linha") << e50.left(49) + u"V"_s + u"E"_s + u"C"_s + repete(u'E', 48) << 100
                                                << repete(u' ', 49) + u"V"_s
                                                << u" C"_s + repete(u' ', 48) << true;
        QTest::newRow("falha entre as duas linhas") << repete(u'V', 49) + u"E"_s + u"B"_s + repete(u'E', 49) << 100
                                                    << repete(u'V', 49) + u" "_s << u"B"_s + repete(u' ', 49) << true;
        // The text may be shorter than the book: what is missing is still available.
        QTest::newRow("texto curto sem falha") << u"VVV"_s << 50 << u"VVV"_s + repete(u' ', 47) << QString() << false;
        QTest::newRow("texto curto terminado em disponivel")
            << u"VVE"_s << 50 << u"VV"_s + repete(u' ', 48) << QString() << false;
        QTest::newRow("texto curto com falha") << u"VEV"_s << 50 << u"V V"_s + repete(u' ', 47) << QString() << true;
        QTest::newRow("texto vazio") << QString() << 50 << repete(u' ', 50) << QString() << false;
        // A blank inside the text is a ticket without a situation: available.
        QTest::newRow("branco antes de um cancelado") << u" C"_s + repete(u'E', 48) << 50
                                                       << u" C"_s + repete(u' ', 48) << QString() << true;
        QTest::newRow("suspenso depois de disponivel") << u"VES"_s + repete(u'E', 47) << 50
                                                        << u"V S"_s + repete(u' ', 47) << QString() << true;
        // The book's own size, not the series': a 60-ticket book, and positions past a 50-ticket book.
        QTest::newRow("talao de sessenta") << repete(u'V', 55) + u"EEEEV"_s + repete(u'E', 40) << 60
                                           << repete(u'V', 50) << u"VVVVV    V"_s << true;
        QTest::newRow("alem do talao nao conta") << repete(u'V', 10) + repete(u'E', 40) + u"V"_s + repete(u'E', 49)
                                                 << 50 << repete(u'V', 10) + repete(u' ', 40) << QString() << false;
        QTest::newRow("so o primeiro usado") << u"V"_s + repete(u'E', 49) << 50 << u"V"_s + repete(u' ', 49)
                                             << QString() << false;
        QTest::newRow("so o ultimo usado") << repete(u'E', 49) + u"V"_s << 50 << repete(u' ', 49) + u"V"_s
                                           << QString() << true;
    }

    void utilizacao()
    {
        QFETCH(QString, pas);
        QFETCH(int, quantidade);
        QFETCH(QString, celulas1);
        QFETCH(QString, celulas2);
        QFETCH(bool, falha);
        const Utilizacao u = bilhetes::utilizacao(pas, quantidade);
        QCOMPARE(u.linha1, barras(celulas1));
        QCOMPARE(u.linha2, barras(celulas2));
        QCOMPARE(u.falha, falha);
    }

    void linha_impressa_literal()
    {
        // The exact text of a short book: bars between cells, none after the last.
        const Utilizacao u = bilhetes::utilizacao(u"VCE"_s, 4);
        QCOMPARE(u.linha1, u"V|C| | "_s);
        QVERIFY(!u.falha);
    }
};

QTEST_GUILESS_MAIN(TstSequenciaBilhetes)
#include "tst_sequencia_bilhetes.moc"
