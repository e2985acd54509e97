// Drivers' and vehicles' attendance from the tracking system's trips: the codes made of its
// numbers, the working time of a trip (whole, past a day), the records of the company in the
// filter on every server, the report's CSV against its reference file, and a database without
// the tracking system's table.
#include "boarding/frequencia_gps.h"
#include "common/session.h"
#include "demo/demo_embarque.h"
#include "shell/inicio.h"
#include "shell/linha_de_comando.h"
#include "support/fixtures.h"
#include "support/referencia_csv.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

// QTest::addColumn and QFETCH carry their values in a QVariant, so a Filtro has to be a known
// metatype before registrosDoFiltro_data can use it as a column.
Q_DECLARE_METATYPE(frequencia_gps::Filtro)

namespace {

// Filter of company "001". The fields are filled by position: period, then first and last vehicle,
// then first and last driver. An argument left out is a null date or string and leaves that end of
// the range open, so filtro() alone lists all six trips of viagens().
frequencia_gps::Filtro filtro(const QDate& d1 = {}, const QDate& d2 = {}, const QString& c1 = {},
                              const QString& c2 = {}, const QString& m1 = {}, const QString& m2 = {})
{
    return {u"001"_s, d1, d2, c1, c2, m1, m2};
}

// Every moment falls in March 2026, so a test gives only day and time: em(2, 14, 30) is 2 March at
// 14:30.
QDateTime em(int dia, int hora, int minuto = 0)
{
    return QDateTime(QDate(2026, 3, dia), QTime(hora, minuto));
}

// The records as "line|vehicle|driver|working time".
QStringList resumo(const QList<frequencia_gps::Registro>& registros)
{
    // A code the report could not resolve stays as an empty piece between the bars. "007|123||" is
    // a trip with line and vehicle known, but no driver and no working time.
    QStringList r;
    for (const frequencia_gps::Registro& g : registros)
        r << QStringList{g.linha, g.carro, g.motorista, frequencia_gps::carga_horaria(g.saida, g.chegada)}.join(u'|');
    return r;
}

}  // namespace

// The trips are not part of prepara(): each test that needs them calls viagens(), which also
// creates the tracking table. That leaves semATabelaDoRastreamento() able to check a database
// without the table, provided nothing from the earlier tests remains in it.
class TstFrequenciaGps : public TesteBanco {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> pasta_;

    void prepara() override
    {
        // Replacing the pointer deletes the previous directory and its files. Two tests write to
        // the same "frequencia.csv", and the last one requires that the file does not exist.
        pasta_ = std::make_unique<QTemporaryDir>();
        fixture::insere(u"CTBEMPR2"_s, {{u"E_CO"_s, u"001"_s}, {u"E_NO"_s, u"VIAÇÃO SERRA AZUL LTDA"_s}});
        // The user that relatorio() names on the command line. It gives user and password in lower
        // case, while the row holds them in capitals and padded, so the report also depends on
        // that matching.
        fixture::insere(u"USUARIOS"_s, {{u"U_COD"_s, u"ANA       "_s},
                                        {u"U_NOM"_s, u"ANA"_s},
                                        {u"U_SEN"_s, u"00000SENHA"_s},
                                        {u"U_LIB"_s, u"S"_s},
                                        {u"U_SI13"_s, QString(160, u'1')},
                                        {u"U_NUM"_s, 1}});
        // Line "003" exists only under company "002", so a trip on it must come out with no line.
        // The other two descriptions also fix the order of the report: BELO HORIZONTE comes before
        // ITABIRA.
        fixture::linha(u"001"_s, u"012"_s, u"ITABIRA - NOVA ERA"_s);
        fixture::linha(u"001"_s, u"007"_s, u"BELO HORIZONTE - SABARÁ"_s);
        fixture::linha(u"002"_s, u"003"_s, u"LINHA DA OUTRA EMPRESA"_s);
        const auto carro = [](const QString& emp, const QString& cod, const QString& placa, const QString& con) {
            fixture::insere(u"MANCARRO"_s,
                            {{u"C_EMP"_s, emp}, {u"C_COD"_s, cod}, {u"C_PLA"_s, placa}, {u"C_CON"_s, con}});
        };
        // The tracking system's fleet number carries one more digit in front: 9123 is vehicle
        // "123". Of the fleet numbers used in viagens(), 9124 leads to a vehicle of company "002"
        // and 9150 to a sold one, so both are expected blank.
        carro(u"001"_s, u"123"_s, u"HBR1A07"_s, u"A"_s);
        carro(u"001"_s, u"150"_s, u"GXK1B14"_s, u"V"_s);  // sold
        carro(u"002"_s, u"124"_s, u"PUM2C21"_s, u"A"_s);
        const auto motorista = [](const QString& emp, const QString& cod, const QString& nome) {
            fixture::insere(u"FREFUNCI"_s, {{u"F_EMP"_s, emp}, {u"F_COD"_s, cod}, {u"F_NOM"_s, nome}});
        };
        // Driver codes have six digits with zeros on the left, while the trips carry the bare
        // number: 45 must find "000045". Number 77 exists only in company "002".
        motorista(u"001"_s, u"000123"_s, u"ANTÔNIO MARCOS DA SILVA"_s);
        motorista(u"001"_s, u"000045"_s, u"JOÃO BATISTA FERREIRA"_s);
        motorista(u"002"_s, u"000077"_s, u"MARCOS VINÍCIUS ALMEIDA"_s);
        registra_formularios();
    }

    // Six trips, with the numbers written as loosely as the report must accept them: blanks before
    // or after, no leading zeros, or no number at all. The table has to be created before the
    // first trip is registered.
    void viagens()
    {
        demo::cria_tabela_rastreamento();
        using demo::registra_viagem_gps;
        // The plain case, everything found: 06:00 to 14:30 becomes "012|123|000123|08:30:00".
        registra_viagem_gps(u"123"_s, u"9123"_s, u"12"_s, em(2, 6), em(2, 14, 30));
        // Past midnight, a vehicle of the other company.
        registra_viagem_gps(u"45"_s, u"9124 "_s, u"12"_s, em(2, 22), em(3, 0, 30));
        // A day and two hours.
        registra_viagem_gps(u" 123"_s, u"9123"_s, u"07"_s, em(3, 5), em(4, 7));
        // Nothing of the company: another company's driver, a line it does not have, a sold vehicle; the arrival
        // written before the start.
        registra_viagem_gps(u"77"_s, u"9150"_s, u"03"_s, em(4, 8), em(4, 7, 45));
        // A driver number that is no number, no arrival yet.
        registra_viagem_gps(u"ABC"_s, u"9123"_s, u"07"_s, em(3, 10), QDateTime());
        // Outside the period of the filter below.
        registra_viagem_gps(u"123"_s, u"9123"_s, u"12"_s, em(10, 6), em(10, 9));
    }

    // Runs the report through the same steps as the command line, interpreting the arguments and
    // then generating, and returns the exit code, 0 on success. Each entry of campos is a
    // "field=value" pair and gets its own --set.
    int relatorio(const QString& arquivo, const QStringList& campos)
    {
        QStringList args{u"bilheteria"_s, u"--report"_s, u"rec_FrequenciaGPS"_s, u"--empresa"_s, u"001"_s,
                         u"--usuario"_s,  u"ana"_s};
        for (const QString& c : campos) args << u"--set"_s << c;
        // The output option comes from the file's suffix: "frequencia.csv" adds --csv followed by
        // the path.
        args << u"--"_s + QFileInfo(arquivo).suffix() << arquivo;
        QString erro;
        const auto pedido = linha_de_comando::interpreta(args, &erro);
        // Arguments that do not parse are a mistake in the test itself, so the run stops here with
        // the parser's text instead of dereferencing an empty request below.
        if (!pedido) qFatal("%s", qPrintable(erro));
        return linha_de_comando::gera(*pedido, u"senha"_s);
    }

private slots:
    void codigosDosNumerosDoRastreamento()
    {
        using namespace frequencia_gps;
        // The first character is dropped and trailing blanks are ignored. A fleet number of one
        // digit leaves no code.
        const QList<std::pair<QString, QString>> carros{
            {u"9123"_s, u"123"_s}, {u"9123   "_s, u"123"_s}, {u"9"_s, u""_s}, {u""_s, u""_s}};
        for (const auto& [frota, carro] : carros) QCOMPARE(codigo_do_carro(frota), carro);
        // Only a non-negative number becomes a code, padded to six digits; letters, a minus sign
        // or an empty text give an empty code rather than zeros.
        const QList<std::pair<QString, QString>> motoristas{{u"123"_s, u"000123"_s},    {u" 45 "_s, u"000045"_s},
                                                            {u"000123"_s, u"000123"_s}, {u"ABC"_s, u""_s},
                                                            {u"-1"_s, u""_s},           {u""_s, u""_s}};
        for (const auto& [numero, codigo] : motoristas) QCOMPARE(codigo_do_motorista(numero), codigo);
        QCOMPARE(codigo_da_linha(u"12"_s), u"012"_s);
        QCOMPARE(codigo_da_linha(u" "_s), QString());
    }

    void cargaHoraria_data()
    {
        QTest::addColumn<QDateTime>("saida");
        QTest::addColumn<QDateTime>("chegada");
        QTest::addColumn<QString>("carga");
        QTest::newRow("mesmo dia") << em(2, 6) << em(2, 14, 30) << u"08:30:00"_s;
        // Hours do not wrap at 24: 06:00 to 08:00 of the next day is 24 + 2 = "26:00:00".
        QTest::newRow("um dia e duas horas") << em(2, 6) << em(3, 8) << u"26:00:00"_s;
        QTest::newRow("passa da meia-noite") << em(2, 23, 50) << em(3, 0, 10) << u"00:20:00"_s;
        // The length is taken without its sign, so swapped times give the same result as the row
        // above them in the right order.
        QTest::newRow("chegada antes da saída") << em(3, 8) << em(2, 6) << u"26:00:00"_s;
        // 3725 seconds are 3600 + 120 + 5, hence one hour, two minutes and five seconds.
        QTest::newRow("com segundos") << em(2, 6) << em(2, 6).addSecs(3725) << u"01:02:05"_s;
        // A trip still running has an empty working time, not "00:00:00".
        QTest::newRow("sem chegada") << em(2, 6) << QDateTime() << QString();
    }
    void cargaHoraria()
    {
        QFETCH(QDateTime, saida);
        QFETCH(QDateTime, chegada);
        QFETCH(QString, carga);
        QCOMPARE(frequencia_gps::carga_horaria(saida, chegada), carga);
    }

    void registrosDoFiltro_data()
    {
        QTest::addColumn<frequencia_gps::Filtro>("filtro");
        QTest::addColumn<QStringList>("esperado");
        const QString todos_012_1 = u"012|123|000123|08:30:00"_s;
        // An unknown line has no description and sorts first. Inside a line an empty driver comes
        // before a known one, and trips of the same line and driver follow their start: 2 March,
        // then 10 March.
        QTest::newRow("sem filtro: todos, a linha desconhecida primeiro")
            << filtro() << QStringList{u"|||00:15:00"_s,          u"007|123||"_s, u"007|123|000123|26:00:00"_s,
                                       u"012||000045|02:30:00"_s, todos_012_1,    u"012|123|000123|03:00:00"_s};
        // The start of the trip decides, and both end days count. The trip from 22:00 on the 2nd
        // to 00:30 on the 3rd stays out; the one that starts on the 4th is in.
        QTest::newRow("período") << filtro(QDate(2026, 3, 3), QDate(2026, 3, 4))
                                 << QStringList{u"|||00:15:00"_s, u"007|123||"_s, u"007|123|000123|26:00:00"_s};
        // An empty driver code would compare below "000100", yet trips without a known driver must
        // not appear once a driver limit is given.
        QTest::newRow("só o motorista final")
            << filtro({}, {}, {}, {}, {}, u"000100"_s) << QStringList{u"012||000045|02:30:00"_s};
        QTest::newRow("só o motorista inicial")
            << filtro({}, {}, {}, {}, u"000100"_s)
            << QStringList{u"007|123|000123|26:00:00"_s, todos_012_1, u"012|123|000123|03:00:00"_s};
        // Driver 000045 also left on 2 March, but that trip has no vehicle of the company and so
        // falls outside the vehicle range.
        QTest::newRow("veículos") << filtro(QDate(2026, 3, 2), QDate(2026, 3, 2), u"100"_s, u"123"_s)
                                  << QStringList{todos_012_1};
    }
    void registrosDoFiltro()
    {
        // From here on the name means the fetched value and hides the helper function filtro().
        QFETCH(frequencia_gps::Filtro, filtro);
        QFETCH(QStringList, esperado);
        viagens();
        // Sorted as the report groups them: the line's description, then the driver's number.
        QCOMPARE(resumo(frequencia_gps::registros(filtro)), esperado);
    }

    void csvDeReferencia_data()
    {
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QString>("referencia");
        QTest::newRow("todos") << QStringList() << u"rec_frequencia_gps.csv"_s;
        QTest::newRow("período") << QStringList{u"dteData1=02/03/2026"_s, u"dteData2=03/03/2026"_s}
                                 << u"rec_frequencia_gps_periodo.csv"_s;
    }
    void csvDeReferencia()
    {
        QFETCH(QStringList, campos);
        // This string shares its name with the namespace. Lookup before "::" ignores variables, so
        // referencia::arquivo(referencia) still calls the namespace's function and passes the
        // string.
        QFETCH(QString, referencia);
        viagens();
        const QString saida = pasta_->filePath(u"frequencia.csv"_s);
        QCOMPARE(relatorio(saida, campos), 0);
        // The time of issue differs on every run, so a fixed mark takes its place before the
        // comparison. The check below makes sure the mark was really put in, and shows the start
        // of the CSV if not.
        const QByteArray obtido = referencia::com_marca_da_emissao(referencia::conteudo(saida));
        QVERIFY2(obtido.contains(referencia::marca_da_emissao), obtido.left(200).constData());
        referencia::compara(obtido, referencia::arquivo(referencia));
        QVERIFY(mensagens().texts().isEmpty());
    }

    void semATabelaDoRastreamento()
    {
        // Precondition of the test: with the table left over, the report would succeed and the
        // checks below would test nothing.
        QVERIFY(!frequencia_gps::tabela_existe());
        const QString saida = pasta_->filePath(u"frequencia.csv"_s);
        QVERIFY(relatorio(saida, {}) != 0);
        QVERIFY(!QFile::exists(saida));
        // Exactly one message is expected, so neither a second warning nor a raw database error
        // may accompany it.
        QCOMPARE(mensagens().texts(), QStringList{frequencia_gps::mensagem_tabela_ausente()});
    }
};

BIL_DB_TEST_MAIN(TstFrequenciaGps)
#include "tst_frequencia_gps.moc"
