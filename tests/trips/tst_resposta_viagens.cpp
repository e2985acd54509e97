// The fleet-tracking service's reply (ViagensRealizadasCSV): the lines shown for it, one fixture
// file per case, and each shown line read into a departure or refused.
#include "trips/resposta_viagens.h"
#include <QFile>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
QString resposta_do_fixture(const QString& arquivo)
{
    // Opened without the Text flag, so line breaks reach the decoder as they are in the file on
    // every platform. A fixture that is not found gives an empty name, which fails to open and
    // aborts the run.
    QFile f(QFINDTESTDATA(u"../fixtures/escala/"_s + arquivo));
    if (!f.open(QIODevice::ReadOnly)) qFatal("fixture %s não encontrado", qPrintable(arquivo));
    return escala::decodifica(f.readAll());
}

// A departure read, in one comparable text; "-" when the line holds none.
QString descreve(const std::optional<escala::Partida>& p)
{
    if (!p) return u"-"_s;
    // The vehicle and the remark stand in brackets so that blanks around them, or an empty value,
    // show up in the comparison.
    return QStringList{p->tipo, p->linha, p->sentido, p->hora, u'[' + p->carro + u']', p->motorista,
                       p->data.toString(u"dd/MM/yyyy"_s), u'[' + p->observacao + u']'}
        .join(u' ');
}

// The 16 fields of a shown line, with the ones a test changes (field number, 1-based -> text).
QString registro(const QMap<int, QString>& trocas = {})
{
    QStringList campos{u"1"_s, u"14/03/2025 06:30:00"_s, u"101"_s, u"A123"_s, u"1"_s, u"BH"_s, u"CONTAGEM"_s,
                       u"06:30"_s, u"07:40"_s, u"42"_s, u"38"_s, u"1234"_s, u"000123"_s, u"000777"_s, u"11"_s,
                       u"Saída normal"_s};
    // Keys count from 1 and the list from 0: key 5 replaces campos[4], the direction. A key must
    // lie between 1 and 16.
    for (auto t = trocas.cbegin(); t != trocas.cend(); ++t) campos[t.key() - 1] = t.value();
    return campos.join(u';');
}
}  // namespace

// Covers the reply in two steps: the text of a whole fixture is split into shown lines, and each
// shown line is read into a departure. The second step is also tested alone, on lines built by
// registro().
class TstRespostaViagens : public QObject {
    Q_OBJECT

private slots:
    void linhas_mostradas_data();
    void linhas_mostradas();
    void linha_lida_data();
    void linha_lida();
    void registro_incompleto_no_fim_data();
    void registro_incompleto_no_fim();
};

// An empty `linhas` means that the shown lines are not compared as text. `partidas` is compared in
// every case and has one entry for each shown line, so it also fixes how many lines there must be.
void TstRespostaViagens::linhas_mostradas_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QStringList>("partidas");
    // Fields 6 to 12, the same in every record of these fixtures.
    const QString cauda = u"BH;CONTAGEM;06:30;07:40;42;38;1234;"_s;
    QTest::newRow("três viagens, quebras de linha entre os registros")
        << u"resposta_viagens.txt"_s
        << QStringList{u"1;14/03/2025 06:30:00;101;A123;1;"_s + cauda + u"000123;000777;11;Saída normal"_s,
                       u"2;14/03/2025 07:15:00;7;B0207;2;"_s + cauda + u"456;000777;11;Saída normal"_s,
                       u"3;14/03/2025 08:00:00;101;A123;1;"_s + cauda + u"000123;000777;11;Atraso"_s}
        << QStringList{u"1 101 I 06:30 [123] 000123 14/03/2025 [Saída normal]"_s,
                       u"1 007 V 07:15 [020] 000456 14/03/2025 [Saída normal]"_s,
                       u"1 101 I 08:00 [123] 000123 14/03/2025 [Atraso]"_s};
    QTest::newRow("aspas ignoradas")
        << u"resposta_aspas.txt"_s
        << QStringList{u"1;14/03/2025 06:30:00;101;A123;1;"_s + cauda + u"000123;000777;11;Saída normal"_s}
        << QStringList{u"1 101 I 06:30 [123] 000123 14/03/2025 [Saída normal]"_s};
    QTest::newRow("resposta vazia") << u"resposta_vazia.txt"_s << QStringList() << QStringList();
    QTest::newRow("só o cabeçalho") << u"resposta_so_cabecalho.txt"_s << QStringList() << QStringList();
    QTest::newRow("último registro cortado: nem mostrado nem lido")
        << u"resposta_cortada.txt"_s
        << QStringList{u"1;14/03/2025 06:30:00;101;A123;1;"_s + cauda + u"000123;000777;11;Saída normal"_s}
        << QStringList{u"1 101 I 06:30 [123] 000123 14/03/2025 [Saída normal]"_s};
    // The vehicle shown has exactly 19 characters and the remark exactly 30. The cut does not
    // change the vehicle read, which is still 123.
    QTest::newRow("campos lidos até 19 caracteres, a observação até 30")
        << u"resposta_campos_longos.txt"_s
        << QStringList{u"1;14/03/2025 06:30:00;101;A123456789012345678;1;"_s + cauda
                       + u"000123;000777;11;Observação de um motorista mui"_s}
        << QStringList{u"1 101 I 06:30 [123] 000123 14/03/2025 [Observação de um motorista mui]"_s};
    // The six refused records still count as shown lines; only reading them gives "-". The seventh
    // proves that a bad record does not stop the ones after it, and that a departure keeps its own
    // date.
    QTest::newRow("data, hora, linha e motorista ilegíveis; outra data lida")
        << u"resposta_ilegivel.txt"_s << QStringList()
        << QStringList{u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s,
                       u"1 101 I 00:10 [123] 000123 15/03/2025 [Saída normal]"_s};
}

void TstRespostaViagens::linhas_mostradas()
{
    QFETCH(QString, arquivo);
    QFETCH(QStringList, linhas);
    QFETCH(QStringList, partidas);
    const QStringList mostradas = escala::linhas_da_resposta(resposta_do_fixture(arquivo));
    // Skipped for the cases that list no lines; the comparison of `lidas` below still fails if a
    // line is missing or extra.
    if (!linhas.isEmpty()) QCOMPARE(mostradas, linhas);
    QStringList lidas;
    for (const QString& linha : mostradas) lidas << descreve(escala::le_linha_da_resposta(linha));
    QCOMPARE(lidas, partidas);
}

void TstRespostaViagens::linha_lida_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QString>("partida");
    QTest::newRow("registro completo") << registro() << u"1 101 I 06:30 [123] 000123 14/03/2025 [Saída normal]"_s;
    QTest::newRow("sentido diferente de 1 é volta")
        << registro({{5, u"X"_s}}) << u"1 101 V 06:30 [123] 000123 14/03/2025 [Saída normal]"_s;
    QTest::newRow("linha de um dígito") << registro({{3, u"7"_s}}) << u"1 007 I 06:30 [123] 000123 14/03/2025 [Saída normal]"_s;
    // The first character is dropped and up to three are kept: A123 gives 123 and A1 gives just 1,
    // with no zeros added, unlike the line and the driver.
    QTest::newRow("veículo curto") << registro({{4, u"A1"_s}}) << u"1 101 I 06:30 [1] 000123 14/03/2025 [Saída normal]"_s;
    QTest::newRow("motorista completado com zeros")
        << registro({{13, u"12"_s}}) << u"1 101 I 06:30 [123] 000012 14/03/2025 [Saída normal]"_s;
    // A blank driver is padded to six zeros, not refused.
    QTest::newRow("motorista em branco")
        << registro({{13, u" "_s}}) << u"1 101 I 06:30 [123] 000000 14/03/2025 [Saída normal]"_s;
    QTest::newRow("observação de mais de 30 caracteres") << registro({{16, QString(45, u'x')}})
        << u"1 101 I 06:30 [123] 000123 14/03/2025 ["_s + QString(30, u'x') + u']';
    // The field has 34 characters. The blanks must go before the cut to 30, or two of them would
    // take the place of the last two letters.
    QTest::newRow("observação de 30 caracteres com brancos em volta")
        << registro({{16, u"  "_s + QString(30, u'y') + u"  "_s}})
        << u"1 101 I 06:30 [123] 000123 14/03/2025 ["_s + QString(30, u'y') + u']';
    QTest::newRow("CR e aspas dentro dos campos")
        << registro({{2, u"\"14/03/2025 06:30\r"_s}, {3, u"1\"01"_s}, {16, u"Saída\r\nnormal"_s}})
        << u"1 101 I 06:30 [123] 000123 14/03/2025 [Saída  normal]"_s;
    QTest::newRow("vazia") << QString() << u"-"_s;
    // section() counts from 0, so 0 to 14 keeps the first 15 fields and drops the remark.
    QTest::newRow("15 campos") << registro().section(u';', 0, 14) << u"-"_s;
    // The extra separator adds an empty 17th field, which is enough to refuse the line.
    QTest::newRow("17 campos") << registro() + u';' << u"-"_s;
    QTest::newRow("hora sem minutos") << registro({{2, u"14/03/2025 06"_s}}) << u"-"_s;
    QTest::newRow("linha negativa") << registro({{3, u"-1"_s}}) << u"-"_s;
    // Nineteen nines go past the largest signed 64-bit number, so the line must be refused rather
    // than wrap around to some other value.
    QTest::newRow("linha com 19 dígitos") << registro({{3, u"9999999999999999999"_s}}) << u"-"_s;
    // One character more than the six a driver is padded to: the line is refused, not cut.
    QTest::newRow("motorista de 7 caracteres") << registro({{13, u"1234567"_s}}) << u"-"_s;
}

void TstRespostaViagens::linha_lida()
{
    QFETCH(QString, linha);
    QFETCH(QString, partida);
    QCOMPARE(descreve(escala::le_linha_da_resposta(linha)), partida);
}

void TstRespostaViagens::registro_incompleto_no_fim_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("incompleto");
    // Only 6 of the 16 fields arrived. The same fixture above shows a single line, so the
    // remainder is reported here and left out there.
    QTest::newRow("cortado no meio do segundo registro") << u"resposta_cortada.txt"_s << u"2;14/03/2025 09:00:00;101;A123;1;BH"_s;
    QTest::newRow("só registros inteiros") << u"resposta_viagens.txt"_s << QString();
    QTest::newRow("resposta vazia") << u"resposta_vazia.txt"_s << QString();
}

// A reply cut short ends with part of a record: kept apart, so that it can be told, never read.
void TstRespostaViagens::registro_incompleto_no_fim()
{
    QFETCH(QString, arquivo);
    QFETCH(QString, incompleto);
    QCOMPARE(escala::le_resposta(resposta_do_fixture(arquivo)).incompleto, incompleto);
}

// No application object is created; the tests need only texts and files.
QTEST_APPLESS_MAIN(TstRespostaViagens)
#include "tst_resposta_viagens.moc"
