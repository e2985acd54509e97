// The shared helpers and the exact money type against the examples of their rules.
#include "common/generic.h"
#include "common/money.h"
#include "support/scripted_messages.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Checks text padding, confirmation questions, number masks, printer code strings, INI reading,
// file dates and fixed-point money against worked examples. Qt Test pairs a slot with the one of
// the same name plus _data: the _data slot fills a table and the plain slot runs once per row. The
// padding and mask tables hold finished results, so their plain slots only compare, while the
// printer and money tables hold input that the plain slot converts. The slots share no fields, but
// the INI path is set for the helpers as a whole and is cleared by the slot that sets it.
class TstGeneric : public QObject {
    Q_OBJECT
private slots:
    // The sign of the width picks the side: 3 pads "12" on the left to "012", -4 pads it on the
    // right to "1200". Zero padding never cuts, blank padding does.
    void zeros_e_brancos_data()
    {
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("zeros à esquerda") << completa_zeros(u"12"_s, 3) << u"012"_s;
        // Blanks are dropped before the zeros go in, not turned into zeros: " 1 2" becomes "12"
        // and then "0012", where a swap in place would give "0102".
        QTest::newRow("brancos internos") << completa_zeros(u" 1 2"_s, 4) << u"0012"_s;
        QTest::newRow("zeros à direita") << completa_zeros(u"12"_s, -4) << u"1200"_s;
        QTest::newRow("não corta") << completa_zeros(u"12345"_s, 3) << u"12345"_s;
        QTest::newRow("vazio") << completa_zeros(QString(), 3) << u"000"_s;
        QTest::newRow("0 1") << completa_zeros(u"0 1"_s, 3) << u"001"_s;
        QTest::newRow("n zero") << completa_zeros(u"5"_s, 0) << u"5"_s;
        QTest::newRow("senha") << completa_zeros(u"1234"_s, 10) << u"0000001234"_s;
        QTest::newRow("corta") << completa_brancos(u"ABC"_s, 2) << u"AB"_s;
        QTest::newRow("brancos") << completa_brancos(QString(), 3) << u"   "_s;
        QTest::newRow("completa") << completa_brancos(u"ADMIN"_s, 10) << u"ADMIN     "_s;
    }
    void zeros_e_brancos()
    {
        QFETCH(QString, resultado);
        QFETCH(QString, esperado);
        QCOMPARE(resultado, esperado);
    }

    void confirma_textos()
    {
        ScriptedMessages m;
        // Answers are used in the order of the calls, so the single false belongs to the second
        // question, "A".
        m.answer({true, false, true, true, true, true});
        QVERIFY(confirma(inclusao));
        QVERIFY(!confirma(u"A"_s));
        QVERIFY(confirma(exclusao));
        QVERIFY(confirma(u"M"_s));
        QVERIFY(confirma(u"G"_s));
        // An unknown code still asks, with an empty text, and still returns the user's answer.
        QVERIFY(confirma(u"X"_s));
        QCOMPARE(m.texts(), (QStringList{u"Você Confirma a Inclusão ?"_s, u"Você Confirma a Alteração ?"_s,
                                         u"Você Confirma a Exclusão ?"_s, u"Você Confirma a Movimentação ?"_s,
                                         u"Você Confirma a Gravação ?"_s, QString()}));
        QCOMPARE(m.entries.first().kind, MessageService::Kind::Information);
        QVERIFY(m.entries.first().question);
        confirma(u"i"_s);  // case-sensitive: "i" is not "I"
        QCOMPARE(m.last(), QString());
    }

    void meses()
    {
        QCOMPARE(nome_do_mes(u"09"_s), u"SETEMBRO"_s);
        QCOMPARE(nome_do_mes(u"12"_s), u"DEZEMBRO"_s);
        QCOMPARE(nome_do_mes(u"3"_s), u"MARÇO"_s);
        QCOMPARE(nome_do_mes(u"1"_s), u"JANEIRO"_s);
    }

    // Arguments are the value, the least width and the decimals. The width pads on the left and
    // never cuts: 1234.5 with 10 and 2 is the eight characters "1,234.50" after two blanks. Halves
    // round away from zero.
    void mascaras_data()
    {
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("milhar") << mascara_numero(1234.5, 10, 2) << u"  1,234.50"_s;
        QTest::newRow("inteiro") << mascara_numero(7, 6, 0) << u"     7"_s;
        QTest::newRow("negativo") << mascara_numero(-1234.567, 12, 2) << u"   -1,234.57"_s;
        QTest::newRow("meio") << mascara_numero(0.5, 3, 0) << u"  1"_s;
        QTest::newRow("milhões") << mascara_numero(Money::parse(u"1234567.891"_s).value(), 0, 3) << u"1,234,567.891"_s;
        QTest::newRow("não corta") << mascara_numero(123456.0, 3, 0) << u"123456"_s;
        // Without decimals there is no thousands separator, so a ticket number stays one run of
        // digits; the same rule gives "-98766" below.
        QTest::newRow("bilhete sem milhar") << mascara_numero(1234567, 10, 0) << u"   1234567"_s;
        QTest::newRow("dinheiro sem casas") << mascara_numero(Money::parse(u"-98765.5"_s).value(), 0, 0) << u"-98766"_s;
        // Rounding must go straight to the decimals asked for. Passing through four places first
        // would turn 1.00049 into 1.0005 and then 1.001; the next row would likewise go from
        // 0.04999 to 0.0500 and end as 0.1.
        QTest::newRow("arredonda uma vez") << mascara_numero(1.00049, 0, 3) << u"1.000"_s;
        QTest::newRow("arredonda uma vez 1") << mascara_numero(0.04999, 0, 1) << u"0.0"_s;
        // The double nearest to 2.675 lies slightly below it, so rounding the raw binary value
        // would give 2.67; the mask must follow the decimal number as written.
        QTest::newRow("meio de 2 casas") << mascara_numero(2.675, 0, 2) << u"2.68"_s;
        QTest::newRow("vai um") << mascara_numero(999999.996, 0, 2) << u"1,000,000.00"_s;
        // These values do not fit Money: 9.3e15 would need 9.3e19 ten-thousandths, and a qint64
        // ends near 9.2e18. The mask has to format them some other way instead of overflowing.
        QTest::newRow("além do dinheiro") << mascara_numero(1e20, 0, 0) << u"100000000000000000000"_s;
        QTest::newRow("além do dinheiro 2") << mascara_numero(-9.3e15, 0, 2) << u"-9,300,000,000,000,000.00"_s;
        QTest::newRow("simples além do dinheiro") << mascara_numero_simples(1e18, 0, 1) << u"1000000000000000000.0"_s;
        QTest::newRow("minúsculo") << mascara_numero(1e-7, 0, 4) << u"0.0000"_s;
        // Decimals outside 0 to 4 give no number at all, just blanks filling the width, here four.
        QTest::newRow("fora de 0..4") << mascara_numero(1.0, 4, 5) << u"    "_s;
        QTest::newRow("simples") << mascara_numero_simples(1234.5, 0, 2) << u"1234.50"_s;
        QTest::newRow("simples 4") << mascara_numero_simples(Money::parse(u"-0.00005"_s).value(), 0, 4) << u"-0.0001"_s;
        // A negative value that rounds to zero loses its sign, so "-0.00" is never printed for it.
        QTest::newRow("zero negativo") << mascara_numero(-0.001, 0, 2) << u"0.00"_s;
    }
    void mascaras()
    {
        QFETCH(QString, resultado);
        QFETCH(QString, esperado);
        QCOMPARE(resultado, esperado);
    }

    // A code string is a list of pieces joined by "+": "#" with a decimal character code, or text
    // in double quotes. Blanks around pieces are ignored, a blank string is valid and converts to
    // nothing, and ten pieces are the limit, as the last two rows show on either side of it.
    void codigos_impressora_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("convertido");
        QTest::newRow("E") << u"#27+\"E\""_s << true << QString(QChar(27)) + u"E"_s;
        QTest::newRow("com brancos") << u"#27 + #15"_s << true << QString(QChar(27)) + QChar(15);
        QTest::newRow("vazio") << u"  "_s << true << QString();
        QTest::newRow("só dígitos") << u"27"_s << false << QString();
        QTest::newRow("2a") << u"#2a"_s << false << QString();
        QTest::newRow("aspas abertas") << u"\"E"_s << false << QString();
        QTest::newRow("onze peças") << u"#1+#1+#1+#1+#1+#1+#1+#1+#1+#1+#1"_s << false << QString();
        QTest::newRow("dez peças") << u"#65+#65+#65+#65+#65+#65+#65+#65+#65+#65"_s << true << u"AAAAAAAAAA"_s;
    }
    void codigos_impressora()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(QString, convertido);
        QCOMPARE(valida_codigos_impressora(texto), valido);
        // Only valid strings are converted; what the conversion does with a refused one is not
        // fixed here.
        if (valido) QCOMPARE(converte_codigos_impressora(texto), convertido);
    }

    void ini_e_arquivo()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath(u"X.INI"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The blanks around the key and value test trimming, and the second Host shows that a key
        // is looked up in its own section only.
        f.write("[DataBase]\n  Host  =  servidor  \n[Outra]\nHost=errado\n");
        f.close();
        define_caminho_ini(f.fileName());
        QCOMPARE(le_ini(u"DataBase"_s, u"Host"_s), u"servidor"_s);
        // Section and key names match in any case.
        QCOMPARE(le_ini(u"database"_s, u"HOST"_s), u"servidor"_s);
        QCOMPARE(le_ini(u"DataBase"_s, u"Porta"_s), QString());
        QCOMPARE(le_ini(u"Nada"_s, u"Host"_s), QString());
        // A missing file reads like a missing key: an empty string, no error.
        define_caminho_ini(dir.filePath(u"NAO.INI"_s));
        QCOMPARE(le_ini(u"DataBase"_s, u"Host"_s), QString());
        // The path outlives this slot, so it must not go on pointing into the temporary folder,
        // which is deleted when dir goes out of scope.
        define_caminho_ini({});

        // A file that does not exist gets this fixed date, not an invalid QDateTime, so callers
        // can compare dates without checking first.
        QCOMPARE(data_do_arquivo(dir.filePath(u"NAO.INI"_s)), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
        const QDateTime escrita = data_do_arquivo(f.fileName());
        QVERIFY(qAbs(escrita.secsTo(QDateTime::currentDateTime())) < 60);
        // File times are kept in steps of two seconds, so the seconds are even whatever moment the
        // file was written; the check above leaves a minute of slack for it.
        QCOMPARE(escrita.time().second() % 2, 0);
    }

    // One unit is a ten-thousandth: "1234.5" is 12345000 units. A fifth decimal rounds half away
    // from zero, so "-2.34565", which is -23456.5 units, becomes -23457. The plain text drops
    // trailing zeros and adds a missing leading one.
    void dinheiro_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("unidades");
        QTest::addColumn<QString>("simples");
        QTest::newRow("inteiro") << u"7"_s << qint64(70000) << u"7"_s;
        QTest::newRow("decimal") << u"1234.5"_s << qint64(12345000) << u"1234.5"_s;
        QTest::newRow("negativo") << u"-0.0001"_s << qint64(-1) << u"-0.0001"_s;
        QTest::newRow("arredonda") << u"0.00005"_s << qint64(1) << u"0.0001"_s;
        QTest::newRow("arredonda negativo") << u"-2.34565"_s << qint64(-23457) << u"-2.3457"_s;
        QTest::newRow("sem inteiro") << u".25"_s << qint64(2500) << u"0.25"_s;
        QTest::newRow("grande") << u"99999999999.9999"_s << qint64(999999999999999) << u"99999999999.9999"_s;
    }
    void dinheiro()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, unidades);
        QFETCH(QString, simples);
        const auto m = Money::parse(texto);
        QVERIFY(m);
        QCOMPARE(m->units(), unidades);
        QCOMPARE(m->toPlainString(), simples);
    }

    void dinheiro_invalido()
    {
        // A comma is not a decimal separator here, and exponents are refused although a double
        // parser would take "1e5".
        for (const QString& t : {u""_s, u"-"_s, u"1.2.3"_s, u"1,5"_s, u"abc"_s, u"1e5"_s})
            QVERIFY2(!Money::parse(t), qPrintable(t));
    }

    void dinheiro_soma_exata()
    {
        // 0.1 ten thousand times: a double drifts, the fixed point does not.
        Money total;
        for (int i = 0; i < 10000; ++i) total += Money::parse(u"0.1"_s).value();
        QCOMPARE(total.toString(4), u"1000.0000"_s);
        // With true as second argument a half goes to the even neighbour, 2.5 to 2 and 3.5 to 4;
        // by default it goes away from zero, 2.5 to 3 and -2.5 to -3.
        QCOMPARE(Money::parse(u"2.5"_s)->rounded(0, true).toString(0), u"2"_s);
        QCOMPARE(Money::parse(u"3.5"_s)->rounded(0, true).toString(0), u"4"_s);
        QCOMPARE(Money::parse(u"2.5"_s)->rounded(0).toString(0), u"3"_s);
        QCOMPARE(Money::parse(u"-2.5"_s)->rounded(0).toString(0), u"-3"_s);
        QCOMPARE(Money::parse(u"10"_s)->dividedBy(3).toString(4), u"3.3333"_s);
        QCOMPARE(Money::parse(u"1.5"_s)->times(*Money::parse(u"1.085"_s)).toString(4), u"1.6275"_s);
        QCOMPARE(Money::fromVariant(QVariant(u"12.5"_s)).toString(2), u"12.50"_s);
        // 0.29 has no exact double, yet it must arrive as exactly 2900 units.
        QCOMPARE(Money::fromVariant(QVariant(0.29)).units(), qint64(2900));
    }
};

QTEST_MAIN(TstGeneric)
#include "tst_generic.moc"
