// The timetable import file read line by line, one fixture file per case: what each line
// becomes, what goes to the log, and that nothing stray (line ends, quotes, tabs) reaches a field.
#include "trips/arquivo_escala.h"
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// The date handed to the line reader throughout these tests. Fixture lines expected to be
// departures carry 14/03/2025, while a valid date before or after it is expected as "outra data",
// with nothing in the log.
const QDate dia(2025, 3, 14);

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new reason left out here. A value without a case gives an empty text, which matches none of the
// expected ones.
QString nome(escala::Leitura l)
{
    switch (l) {
    case escala::Leitura::Partida: return u"partida"_s;
    case escala::Leitura::SemVeiculo: return u"sem veículo"_s;
    case escala::Leitura::DataIncoerente: return u"data incoerente"_s;
    case escala::Leitura::OutraData: return u"outra data"_s;
    case escala::Leitura::HoraNaoReconhecida: return u"hora não reconhecida"_s;
    case escala::Leitura::LongaDemais: return u"longa demais"_s;
    }
    return {};
}

// A line read, in one comparable text: the departure's fields or the reason it was not one.
QString descreve(const escala::LinhaLida& lida)
{
    if (lida.leitura != escala::Leitura::Partida) return nome(lida.leitura);
    const escala::Partida& p = lida.partida;
    // The brackets make blanks visible in the vehicle and the remark: "[123]" and "[123 ]" compare
    // as different, and an empty remark still shows as "[]".
    return QStringList{p.tipo, p.linha, p.sentido, p.hora, u'[' + p.carro + u']', p.motorista,
                       p.data.toString(u"dd/MM/yyyy"_s), u'[' + p.observacao + u']'}
        .join(u' ');
}

QStringList linhas_do_fixture(const QString& arquivo)
{
    // QFINDTESTDATA gives an empty path when the fixture is not found, so the open below fails and
    // qFatal ends the run. QVERIFY would not do here, since it returns without a value and this
    // function must return a list.
    const QString caminho = QFINDTESTDATA(u"../fixtures/escala/"_s + arquivo);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) qFatal("fixture %s não encontrado", qPrintable(arquivo));
    return escala::le_arquivo(f).linhas;
}

// Taken by value because QBuffer reads through a pointer to the array: this copy lives until the
// lines have been taken, so callers can pass a temporary.
QStringList linhas_dos_bytes(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return escala::le_arquivo(buffer).linhas;
}

// A departure line of the date with `resto` after its last position.
QString partida_com(const QString& resto)
{
    // These are 49 characters, the number linha_longa_demais_data subtracts to pad a line exactly
    // to the bound. A change of length here moves those cases off the bound.
    return u"00114/03/20250123    06:30RODOVIARIA101   123  1I"_s + resto;
}
}  // namespace

class TstArquivoEscala : public QObject {
    Q_OBJECT

private slots:
    void linhas_data();
    void linhas();
    void log_das_rejeicoes();
    void fins_de_linha_data();
    void fins_de_linha();
    void decodificacao();
    void linha_longa_demais_data();
    void linha_longa_demais();
    void linha_enorme_lida_depressa();
};

void TstArquivoEscala::linhas_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("lidas");
    QTest::newRow("partidas: normal e extra, ida e volta, códigos com brancos")
        << u"partidas.IMP"_s
        << QStringList{u"1 101 I 06:30 [123] 000123 14/03/2025 []"_s, u"1 101 V 07:15 [207] 000456 14/03/2025 []"_s,
                       u"2 007 I 08:00 [31] 000123 14/03/2025 []"_s,
                       // a direction other than "I" or "V" is outward; a kind other than "1" is extra
                       u"1 101 I 09:45 [123] 000012 14/03/2025 []"_s, u"2 101 V 10:00 [123] 000123 14/03/2025 []"_s};
    QTest::newRow("data que não é data")
        << u"data_incoerente.IMP"_s << QStringList(3, u"data incoerente"_s);
    QTest::newRow("hora curta, impossível, não numérica ou em branco")
        << u"hora_nao_reconhecida.IMP"_s << QStringList(4, u"hora não reconhecida"_s);
    QTest::newRow("campo do veículo em branco, linha vazia ou curta antes dele")
        << u"sem_veiculo.IMP"_s << QStringList(5, u"sem veículo"_s);
    QTest::newRow("dia seguinte e dia anterior") << u"outra_data.IMP"_s << QStringList(2, u"outra data"_s);
    // The middle line is refused for its time. log_das_rejeicoes takes the same line, index 1, so
    // the order of lines in this fixture matters to both tests.
    QTest::newRow("aspas e tabulação nos campos")
        << u"aspas.IMP"_s
        << QStringList{u"1 007 I 06:30 [12] 000123 14/03/2025 []"_s, u"hora não reconhecida"_s,
                       u"1 101 I 06:30 [123] 000012 14/03/2025 []"_s};
    // Positions past the end of a line count as blank. A line that stops before the type is
    // therefore an extra, outward departure ("2", "I"), and one that stops after type "1" is
    // normal and outward.
    QTest::newRow("linhas que acabam antes do tipo ou do sentido")
        << u"linhas_curtas.IMP"_s
        << QStringList{u"2 101 I 06:30 [123] 000123 14/03/2025 []"_s, u"2 101 I 07:00 [123] 000123 14/03/2025 []"_s,
                       u"1 101 I 08:00 [123] 000123 14/03/2025 []"_s, u"sem veículo"_s};
    QTest::newRow("CR LF, LF, CR sozinho e nenhuma quebra no fim")
        << u"fins_de_linha.IMP"_s
        << QStringList{u"1 101 I 06:30 [123] 000123 14/03/2025 []"_s, u"1 101 I 07:00 [123] 000123 14/03/2025 []"_s,
                       u"1 101 I 08:00 [123] 000123 14/03/2025 []"_s, u"1 101 I 09:00 [123] 000123 14/03/2025 []"_s};
    QTest::newRow("acentos Latin-1 fora dos campos")
        << u"latin1.IMP"_s
        << QStringList{u"1 101 I 06:30 [123] 000123 14/03/2025 []"_s, u"1 101 I 07:00 [123] 000123 14/03/2025 []"_s};
}

void TstArquivoEscala::linhas()
{
    QFETCH(QString, arquivo);
    QFETCH(QStringList, lidas);
    QStringList obtidas;
    for (const QString& linha : linhas_do_fixture(arquivo)) obtidas << descreve(escala::le_linha_do_arquivo(linha, dia));
    // The whole list is compared, so a line lost or added by the reader fails the case as surely
    // as a wrong field.
    QCOMPARE(obtidas, lidas);
}

void TstArquivoEscala::log_das_rejeicoes()
{
    // Only an incoherent date and an unrecognised time go to the log: the line as read (its line
    // break gone, stray characters as blanks) and the reason.
    const QStringList datas = linhas_do_fixture(u"data_incoerente.IMP"_s);
    const escala::LinhaLida data = escala::le_linha_do_arquivo(datas.first(), dia);
    QCOMPARE(data.log, datas.first() + u" <data incompativel>"_s);
    const QStringList horas = linhas_do_fixture(u"hora_nao_reconhecida.IMP"_s);
    QCOMPARE(escala::le_linha_do_arquivo(horas.first(), dia).log, horas.first() + u" <hora não reconhecida>"_s);
    const QString com_aspas = linhas_do_fixture(u"aspas.IMP"_s).at(1);
    QCOMPARE(escala::le_linha_do_arquivo(com_aspas, dia).log,
             QString(com_aspas).replace(u'"', u' ') + u" <hora não reconhecida>"_s);

    // A departure, a line without a vehicle and a line of another date leave the log empty. The
    // loop has no data rows to name the failing case, hence the line itself as the message.
    for (const QString& arquivo : {u"outra_data.IMP"_s, u"sem_veiculo.IMP"_s, u"partidas.IMP"_s})
        for (const QString& linha : linhas_do_fixture(arquivo))
            QVERIFY2(escala::le_linha_do_arquivo(linha, dia).log.isEmpty(), qPrintable(linha));
}

void TstArquivoEscala::fins_de_linha_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("linhas");
    QTest::newRow("vazio") << QString() << QStringList();
    // A break ends a line instead of separating two: one break alone is one empty line, and the
    // final "\n" in the cases below adds none.
    QTest::newRow("uma quebra só") << u"\r\n"_s << QStringList{QString()};
    QTest::newRow("sem quebra no fim") << u"a\r\nb"_s << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("CR LF, LF e CR") << u"a\r\nb\nc\rd\n"_s << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    QTest::newRow("linha vazia no meio") << u"a\n\nb\n"_s << QStringList{u"a"_s, QString(), u"b"_s};
    // CR followed by LF is one break, but the reverse is not: "\n" ends "a", then "\r" ends an
    // empty line before "b".
    QTest::newRow("LF CR são duas quebras") << u"a\n\rb"_s << QStringList{u"a"_s, QString(), u"b"_s};
}

void TstArquivoEscala::fins_de_linha()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, linhas);
    QCOMPARE(linhas_dos_bytes(texto.toLatin1()), linhas);
}

void TstArquivoEscala::linha_longa_demais_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QString>("lida");
    const int maximo = escala::maximo_da_linha;
    // 49 characters plus maximo - 49 blanks make exactly maximo, which is still accepted. One
    // blank more is refused in the next case, so trailing blanks count towards the length.
    QTest::newRow("no limite") << partida_com(QString(maximo - 49, u' ')) << u"1 101 I 06:30 [123] 000123 14/03/2025 []"_s;
    QTest::newRow("um caractere além") << partida_com(QString(maximo - 48, u' ')) << u"longa demais"_s;
    QTest::newRow("acentos além do limite") << partida_com(QString(maximo, u'ç')) << u"longa demais"_s;
    // A blank line within the bound would be "sem veículo"; the length is judged first.
    QTest::newRow("sem veículo, além do limite") << QString(maximo + 1, u' ') << u"longa demais"_s;
}

// A line longer than the bound is refused whatever it holds; the log shows its beginning only.
void TstArquivoEscala::linha_longa_demais()
{
    QFETCH(QString, linha);
    QFETCH(QString, lida);
    const QStringList linhas = linhas_dos_bytes(linha.toUtf8() + "\r\n" + partida_com({}).toLatin1());
    QCOMPARE(linhas.size(), 2);
    // The reader may shorten a long line, but has to keep one character past the bound, or
    // le_linha_do_arquivo could not tell that it was too long.
    QVERIFY(linhas[0].size() <= escala::maximo_da_linha + 1);
    const escala::LinhaLida lido = escala::le_linha_do_arquivo(linhas[0], dia);
    QCOMPARE(descreve(lido), lida);
    // In the accented case 31 "ç" fall within the 80 characters shown. They match only if the
    // shortened line is still decoded as UTF-8, since Latin-1 would turn each into two characters.
    if (lido.leitura == escala::Leitura::LongaDemais)
        QCOMPARE(lido.log, linha.left(80) + u"... <linha com mais de 4096 caracteres>"_s);
    // The line after the long one must come out whole, with none of the dropped characters running
    // into it.
    QCOMPARE(descreve(escala::le_linha_do_arquivo(linhas[1], dia)), u"1 101 I 06:30 [123] 000123 14/03/2025 []"_s);
}

// A 20 MB line without a break is read at once and kept short; the lines after it are whole.
void TstArquivoEscala::linha_enorme_lida_depressa()
{
    QElapsedTimer relogio;
    // The clock also covers building the 20 MB of test bytes, so the 3000 ms below are for that
    // and the reading together.
    relogio.start();
    const QStringList linhas =
        linhas_dos_bytes(partida_com({}).toLatin1() + '\n' + QByteArray(20 * 1024 * 1024, 'x') + '\n' + partida_com({}).toLatin1());
    QCOMPARE(linhas.size(), 3);
    QCOMPARE(linhas[1], QString(escala::maximo_da_linha + 1, u'x'));
    QCOMPARE(linhas[2], partida_com({}));
    QVERIFY2(relogio.elapsed() < 3000, qPrintable(QString::number(relogio.elapsed())));
}

void TstArquivoEscala::decodificacao()
{
    // Valid UTF-8 is read as UTF-8 (its byte order mark dropped); anything else as Latin-1, one
    // character per byte, so that positions hold.
    QCOMPARE(escala::decodifica("S\xc3\xa3o"), u"São"_s);
    QCOMPARE(escala::decodifica("\xef\xbb\xbfS\xc3\xa3o"), u"São"_s);
    QCOMPARE(escala::decodifica("S\xe3o"), u"São"_s);
    QCOMPARE(escala::decodifica("\xc3"), QString(QChar(0xc3)));
    // The explicit length is needed to get the zero byte into the array, as a plain literal would
    // end at it. Decoding must keep it as a character, or later positions would shift.
    QCOMPARE(escala::decodifica(QByteArray("a\0b", 3)).size(), 3);
}

QTEST_APPLESS_MAIN(TstArquivoEscala)
#include "tst_arquivo_escala.moc"
