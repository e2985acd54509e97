// The timetable import file read line by line, one fixture file per case: what each line
// becomes, what goes to the log, and that nothing stray (line ends, quotes, tabs) reaches a field.
#include "trips/arquivo_escala.h"
#include <QFile>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
const QDate dia(2025, 3, 14);

QString nome(escala::Leitura l)
{
    switch (l) {
    case escala::Leitura::Partida: return u"partida"_s;
    case escala::Leitura::SemVeiculo: return u"sem veículo"_s;
    case escala::Leitura::DataIncoerente: return u"data incoerente"_s;
    case escala::Leitura::OutraData: return u"outra data"_s;
    case escala::Leitura::HoraNaoReconhecida: return u"hora não reconhecida"_s;
    }
    return {};
}

// A line read, in one comparable text: the departure's fields or the reason it was not one.
QString descreve(const escala::LinhaLida& lida)
{
    if (lida.leitura != escala::Leitura::Partida) return nome(lida.leitura);
    const escala::Partida& p = lida.partida;
    return QStringList{p.tipo, p.linha, p.sentido, p.hora, u'[' + p.carro + u']', p.motorista,
                       p.data.toString(u"dd/MM/yyyy"_s), u'[' + p.observacao + u']'}
        .join(u' ');
}

QStringList linhas_do_fixture(const QString& arquivo)
{
    const QString caminho = QFINDTESTDATA(u"../fixtures/escala/"_s + arquivo);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) qFatal("fixture %s não encontrado", qPrintable(arquivo));
    return escala::linhas_do_arquivo(escala::decodifica(f.readAll()));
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
    QTest::newRow("aspas e tabulação nos campos")
        << u"aspas.IMP"_s
        << QStringList{u"1 007 I 06:30 [12] 000123 14/03/2025 []"_s, u"hora não reconhecida"_s,
                       u"1 101 I 06:30 [123] 000012 14/03/2025 []"_s};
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

    for (const QString& arquivo : {u"outra_data.IMP"_s, u"sem_veiculo.IMP"_s, u"partidas.IMP"_s})
        for (const QString& linha : linhas_do_fixture(arquivo))
            QVERIFY2(escala::le_linha_do_arquivo(linha, dia).log.isEmpty(), qPrintable(linha));
}

void TstArquivoEscala::fins_de_linha_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("linhas");
    QTest::newRow("vazio") << QString() << QStringList();
    QTest::newRow("uma quebra só") << u"\r\n"_s << QStringList{QString()};
    QTest::newRow("sem quebra no fim") << u"a\r\nb"_s << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("CR LF, LF e CR") << u"a\r\nb\nc\rd\n"_s << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    QTest::newRow("linha vazia no meio") << u"a\n\nb\n"_s << QStringList{u"a"_s, QString(), u"b"_s};
    QTest::newRow("LF CR são duas quebras") << u"a\n\rb"_s << QStringList{u"a"_s, QString(), u"b"_s};
}

void TstArquivoEscala::fins_de_linha()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, linhas);
    QCOMPARE(escala::linhas_do_arquivo(texto), linhas);
}

void TstArquivoEscala::decodificacao()
{
    // Valid UTF-8 is read as UTF-8 (its byte order mark dropped); anything else as Latin-1, one
    // character per byte, so that positions hold.
    QCOMPARE(escala::decodifica("S\xc3\xa3o"), u"São"_s);
    QCOMPARE(escala::decodifica("\xef\xbb\xbfS\xc3\xa3o"), u"São"_s);
    QCOMPARE(escala::decodifica("S\xe3o"), u"São"_s);
    QCOMPARE(escala::decodifica("\xc3"), QString(QChar(0xc3)));
    QCOMPARE(escala::decodifica(QByteArray("a\0b", 3)).size(), 3);
}

QTEST_APPLESS_MAIN(TstArquivoEscala)
#include "tst_arquivo_escala.moc"
