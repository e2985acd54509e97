// The timetable import into BILHORAR: from the file (new departures inserted, the same departures
// taken over only after "Deseja sobrepor", nothing else touched) and from the fleet-tracking
// reply (the date replaced only when the reply holds departures of it); one refused insertion
// counted and logged while the rest stands; the summary's counts.
#include "support/test_database.h"
#include "common/db/query.h"
#include "common/db/insercao.h"
#include "support/fixtures.h"
#include "support/outra_estacao.h"
#include "support/teste_banco.h"
#include "trips/importacao_escala.h"
#include <QtTest>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;
using importacao_escala::Resumo;

namespace {
const QDate dia(2025, 3, 14);

// A line of the import file with the fields the tests change.
struct LinhaDoArquivo {
    QString hora = u"06:30"_s;
    QString linha = u"101"_s;
    QString tipo = u"1"_s;
    QString sentido = u"I"_s;
    QString carro = u"123"_s;
    QString motorista = u"0123"_s;
    QString data = u"14/03/2025"_s;

    QString texto() const
    {
        return u"001"_s + data.leftJustified(10) + motorista.leftJustified(4) + QString(4, u' ') + hora.leftJustified(5)
               + u"RODOVIARIA"_s + linha.leftJustified(3) + u"   "_s + carro.leftJustified(5) + tipo + sentido;
    }
};

// A shown line of the service's reply.
QString linha_da_internet(const QString& hora, const QString& linha = u"101"_s, const QString& sentido = u"1"_s,
                          const QString& data = u"14/03/2025"_s)
{
    return QStringList{u"1"_s, data + u' ' + hora + u":00"_s, linha, u"A123"_s, sentido, u"BH"_s, u"CONTAGEM"_s,
                       u"06:30"_s, u"07:40"_s, u"42"_s, u"38"_s, u"1234"_s, u"000321"_s, u"000777"_s, u"11"_s,
                       u"Saída normal"_s}
        .join(u';');
}

// A departure as typed in the timetable registry: service number in the four columns.
void partida_digitada(const QString& empresa, const QDate& data, const QString& tipo, const QString& hora,
                      const QString& carro = u"999"_s, const QString& sentido = u"I"_s)
{
    fixture::insere(u"BILHORAR"_s, {{u"H_EMP"_s, empresa}, {u"H_TIP"_s, tipo}, {u"H_LIN"_s, u"101"_s},
                                    {u"H_SEN"_s, sentido}, {u"H_HOR"_s, hora}, {u"H_CAR"_s, carro},
                                    {u"H_MOT"_s, u"000999"_s}, {u"H_UTI"_s, u"S"_s}, {u"H_SE1"_s, 123},
                                    {u"H_SAB"_s, u"S"_s}, {u"H_SE2"_s, 123}, {u"H_DOM"_s, u"S"_s},
                                    {u"H_SE3"_s, 123}, {u"H_FER"_s, u"S"_s}, {u"H_SE4"_s, 123},
                                    {u"H_DAT"_s, data}, {u"H_OBS"_s, u"digitada"_s}});
}

// Every departure of a company's date, one text per row in key order.
QStringList partidas(const QDate& data = dia, const QString& empresa = u"001"_s)
{
    db::Query q(u"SELECT * FROM BILHORAR WHERE H_EMP=? AND H_DAT=? ORDER BY H_LIN,H_SEN,H_HOR,H_TIP"_s);
    q.add(empresa).add(data).exec();
    QStringList linhas;
    while (q.next()) {
        QStringList campos;
        for (const char* c : {"H_TIP", "H_LIN", "H_SEN", "H_HOR", "H_CAR", "H_MOT", "H_UTI", "H_SE1", "H_SAB",
                              "H_SE2", "H_DOM", "H_SE3", "H_FER", "H_SE4", "H_OBS"})
            campos << q.text(QString::fromLatin1(c)).trimmed();
        linhas << campos.join(u'|');
    }
    return linhas;
}

QStringList arquivo(std::initializer_list<LinhaDoArquivo> linhas)
{
    QStringList textos;
    for (const LinhaDoArquivo& l : linhas) textos << l.texto();
    return textos;
}

// "Deseja sobrepor" answered `resposta`, the times it was asked counted.
struct Pergunta {
    bool resposta = true;
    int vezes = 0;
    importacao_escala::Sobrepor sobrepor()
    {
        return [this] {
            ++vezes;
            return resposta;
        };
    }
};
}  // namespace

class TstImportacaoEscala : public TesteBanco {
    Q_OBJECT

private slots:
    void arquivo_novo_e_repetido();
    void arquivo_sobre_partidas_digitadas_data();
    void arquivo_sobre_partidas_digitadas();
    void arquivo_contagens_e_mensagem();
    void arquivo_com_a_mesma_partida_duas_vezes();
    void partida_digitada_noutra_estacao_durante_a_importacao_data();
    void partida_digitada_noutra_estacao_durante_a_importacao();
    void internet_substitui_o_dia_data();
    void internet_substitui_o_dia();
    void internet_sem_partida_do_dia_data();
    void internet_sem_partida_do_dia();
    void insercao_recusada_nao_perde_as_outras();
};

void TstImportacaoEscala::arquivo_novo_e_repetido()
{
    const QStringList linhas = arquivo({{},
                                        {.hora = u"07:15"_s, .sentido = u"V"_s, .carro = u"207"_s},
                                        {.hora = u"08:00"_s, .tipo = u"2"_s},   // extra
                                        {.hora = u"09:45"_s, .sentido = u"X"_s}});  // outward
    Pergunta pergunta;
    QList<QPair<int, int>> passos;
    const Resumo primeira = importacao_escala::importa_arquivo(linhas, dia, pergunta.sobrepor(),
                                                               [&](int feitas, int total) { passos << qMakePair(feitas, total); });
    QCOMPARE(pergunta.vezes, 0);  // nothing on the date yet
    QCOMPARE(primeira.gravados, 4);
    QCOMPARE(passos, (QList<QPair<int, int>>{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    banco().reopen();
    const QStringList esperadas{u"1|101|I|06:30|123|000123||0||0||0||0|"_s, u"2|101|I|08:00|123|000123||0||0||0||0|"_s,
                                u"1|101|I|09:45|123|000123||0||0||0||0|"_s, u"1|101|V|07:15|207|000123||0||0||0||0|"_s};
    QCOMPARE(partidas(), esperadas);

    // The same file again: asked, and every departure found as it is.
    const Resumo segunda = importacao_escala::importa_arquivo(linhas, dia, pergunta.sobrepor());
    QCOMPARE(pergunta.vezes, 1);
    QCOMPARE(segunda.gravados, 0);
    QCOMPARE(segunda.ja_existentes, 4);
    banco().reopen();
    QCOMPARE(partidas(), esperadas);
}

void TstImportacaoEscala::arquivo_sobre_partidas_digitadas_data()
{
    QTest::addColumn<bool>("sobrepor");
    QTest::addColumn<QStringList>("depois");
    const QString digitada_0630 = u"1|101|I|06:30|999|000999|S|123|S|123|S|123|S|123|digitada"_s;
    const QString digitada_0800 = u"2|101|I|08:00|999|000999|S|123|S|123|S|123|S|123|digitada"_s;
    const QString digitada_1100 = u"2|101|I|11:00|999|000999|S|123|S|123|S|123|S|123|digitada"_s;
    QTest::newRow("Cancel: nada muda") << false << QStringList{digitada_0630, digitada_0800, digitada_1100};
    // OK: the file's kind, vehicle and driver; the typed service numbers, day flags and remark stay;
    // the departure the file does not name stays.
    QTest::newRow("OK: as mesmas partidas tomam o que o arquivo diz")
        << true
        << QStringList{u"1|101|I|06:30|123|000123|S|123|S|123|S|123|S|123|digitada"_s,
                       u"1|101|I|08:00|123|000123|S|123|S|123|S|123|S|123|digitada"_s, digitada_1100,
                       u"1|101|V|06:30|123|000123||0||0||0||0|"_s};
}

void TstImportacaoEscala::arquivo_sobre_partidas_digitadas()
{
    QFETCH(bool, sobrepor);
    QFETCH(QStringList, depois);
    partida_digitada(u"001"_s, dia, u"1"_s, u"06:30"_s);
    partida_digitada(u"001"_s, dia, u"2"_s, u"08:00"_s);  // an extra the file has as normal
    partida_digitada(u"001"_s, dia, u"2"_s, u"11:00"_s);  // not in the file
    const QStringList linhas = arquivo({{}, {.hora = u"08:00"_s}, {.sentido = u"V"_s}});

    Pergunta pergunta{sobrepor};
    const Resumo resumo = importacao_escala::importa_arquivo(linhas, dia, pergunta.sobrepor());
    QCOMPARE(pergunta.vezes, 1);
    QCOMPARE(resumo.cancelada, !sobrepor);
    QCOMPARE(resumo.gravados, sobrepor ? 3 : 0);
    QCOMPARE(resumo.substituidos, sobrepor ? 2 : 0);
    banco().reopen();
    QCOMPARE(partidas(), depois);
}

void TstImportacaoEscala::arquivo_contagens_e_mensagem()
{
    // Another company's departure on the date asks nothing and is not touched.
    partida_digitada(u"002"_s, dia, u"1"_s, u"06:30"_s);
    QStringList linhas = arquivo({{},
                                  {.hora = u"06:31"_s, .data = u"15/03/2025"_s},  // the next day
                                  {.hora = u"06:32"_s, .data = u"31/02/2025"_s},
                                  {.hora = u"6:33"_s},
                                  {.hora = u"07:00"_s, .carro = u""_s},  // no vehicle: skipped
                                  {.hora = u"07:30"_s}});
    Pergunta pergunta;
    const Resumo resumo = importacao_escala::importa_arquivo(linhas, dia, pergunta.sobrepor());
    QCOMPARE(pergunta.vezes, 0);
    QCOMPARE(importacao_escala::mensagem_do_resumo(resumo),
             u"Importação realizada com sucesso !\n\n"
             "     Registros Lidos: 6\n"
             "Datas incoerente: 1\n"
             "Registros fora da data: 1\n"
             "Horários não identificado: 1\n"
             "     Registros Gravados: 2"_s);
    QCOMPARE(resumo.log, (QStringList{linhas[2] + u" <data incompativel>"_s, linhas[3] + u" <hora não reconhecida>"_s}));
    QCOMPARE(partidas().size(), 2);
    QCOMPARE(partidas(dia, u"002"_s).size(), 1);

    // A file with nothing of the date writes nothing and asks nothing, but tells why.
    const Resumo nada = importacao_escala::importa_arquivo(arquivo({{.data = u"15/03/2025"_s}}), dia, pergunta.sobrepor());
    QCOMPARE(pergunta.vezes, 0);
    QCOMPARE(importacao_escala::mensagem_do_resumo(nada),
             u"Importação realizada com sucesso !\n\n     Registros Lidos: 1\nRegistros fora da data: 1\n"
             "     Registros Gravados: 0"_s);
}

void TstImportacaoEscala::arquivo_com_a_mesma_partida_duas_vezes()
{
    // The first line of a departure holds: a later one, as it is, with another vehicle or as an
    // extra, changes nothing, and each is counted and logged with the line that holds.
    const QStringList linhas = arquivo({{}, {.hora = u"07:00"_s}, {.carro = u"207"_s}, {}, {.tipo = u"2"_s}});
    Pergunta pergunta;
    const Resumo resumo = importacao_escala::importa_arquivo(linhas, dia, pergunta.sobrepor());
    QCOMPARE(pergunta.vezes, 0);
    QCOMPARE(resumo.gravados, 2);
    QCOMPARE(resumo.repetidos, 3);
    QCOMPARE(resumo.substituidos, 0);
    QCOMPARE(resumo.log, (QStringList{linhas[2] + u" <horário repetido: vale a linha 1>"_s,
                                      linhas[3] + u" <horário repetido: vale a linha 1>"_s,
                                      linhas[4] + u" <horário repetido: vale a linha 1>"_s}));
    QVERIFY(importacao_escala::mensagem_do_resumo(resumo).endsWith(
        u"\nHorários repetidos no arquivo: 3\n     Registros Gravados: 2"_s));
    banco().reopen();
    QCOMPARE(partidas(), (QStringList{u"1|101|I|06:30|123|000123||0||0||0||0|"_s, u"1|101|I|07:00|123|000123||0||0||0||0|"_s}));

    // Over a stored departure, after OK: the first line takes it over, the later one does not.
    const QStringList sobre = arquivo({{.carro = u"311"_s}, {.tipo = u"2"_s, .carro = u"412"_s}});
    const Resumo segunda = importacao_escala::importa_arquivo(sobre, dia, pergunta.sobrepor());
    QCOMPARE(pergunta.vezes, 1);
    QCOMPARE(segunda.substituidos, 1);
    QCOMPARE(segunda.repetidos, 1);
    banco().reopen();
    QCOMPARE(partidas().first(), u"1|101|I|06:30|311|000123||0||0||0||0|"_s);
}

void TstImportacaoEscala::partida_digitada_noutra_estacao_durante_a_importacao_data()
{
    QTest::addColumn<bool>("internet");
    QTest::newRow("arquivo") << false;
    QTest::newRow("internet") << true;
}

void TstImportacaoEscala::partida_digitada_noutra_estacao_durante_a_importacao()
{
    QFETCH(bool, internet);
    // Another workstation types the 06:30 departure and commits while the import runs. (Such a
    // departure is the one insertion of a file that a server can refuse.)
    auto escrito = std::make_shared<std::promise<void>>();
    auto outra = std::async(std::launch::async, [settings = banco().settings(), escrito]() -> QString {
        QString erro;
        {
            OutraEstacao estacao(settings);
            erro = estacao.erro_ao_abrir();
            if (erro.isEmpty()) erro = estacao.inicia();
            QVariantList valores;
            for (const db::ColumnDef& c : db::tabela(u"BILHORAR"_s)->columns) {
                const QHash<QString, QVariant> digitados{{u"H_EMP"_s, u"001"_s}, {u"H_TIP"_s, u"1"_s},
                                                         {u"H_LIN"_s, u"101"_s}, {u"H_SEN"_s, u"I"_s},
                                                         {u"H_HOR"_s, u"06:30"_s}, {u"H_CAR"_s, u"999"_s},
                                                         {u"H_MOT"_s, u"000999"_s}, {u"H_DAT"_s, dia}};
                valores << digitados.value(c.name, db::valor_neutro(c));
            }
            if (erro.isEmpty()) erro = estacao.executa(db::Insercao(u"BILHORAR"_s).sql(), valores);
            escrito->set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            if (erro.isEmpty()) erro = estacao.confirma();
        }
        return erro;
    });
    escrito->get_future().wait();

    const QStringList linhas = internet ? QStringList{linha_da_internet(u"06:30"_s), linha_da_internet(u"07:00"_s)}
                                        : arquivo({{}, {.hora = u"07:00"_s}});
    Pergunta pergunta;
    const Resumo resumo = internet ? importacao_escala::importa_internet(linhas, dia, pergunta.sobrepor())
                                   : importacao_escala::importa_arquivo(linhas, dia, pergunta.sobrepor());
    QCOMPARE(outra.get(), QString());
    // The date was empty when the import began: nobody was asked, so the typed departure stands
    // (the web import deletes nothing either). The embedded database queues the file import
    // behind the other workstation, which then finds the departure; otherwise the server refuses
    // the import's own insertion of it.
    QCOMPARE(pergunta.vezes, 0);
    QCOMPARE(resumo.gravados, 1);
    if (!internet && banco().protocol() == u"sqlite") {
        QCOMPARE(resumo.ja_existentes, 1);
    } else {
        QCOMPARE(resumo.nao_gravados, 1);
        QVERIFY2(resumo.log.value(0).startsWith(linhas[0] + u" <não gravado: "_s), qPrintable(resumo.log.value(0)));
    }
    banco().reopen();
    QStringList horas_e_carros;
    for (const QString& p : partidas()) horas_e_carros << p.section(u'|', 3, 4);
    QCOMPARE(horas_e_carros, (QStringList{u"06:30|999"_s, u"07:00|123"_s}));
}

void TstImportacaoEscala::internet_substitui_o_dia_data()
{
    QTest::addColumn<bool>("sobrepor");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TstImportacaoEscala::internet_substitui_o_dia()
{
    QFETCH(bool, sobrepor);
    partida_digitada(u"001"_s, dia, u"1"_s, u"06:30"_s);
    partida_digitada(u"001"_s, dia, u"2"_s, u"11:00"_s);  // an extra typed by hand
    partida_digitada(u"001"_s, dia.addDays(1), u"1"_s, u"06:30"_s);
    partida_digitada(u"002"_s, dia, u"1"_s, u"06:30"_s);
    const QStringList antes = partidas();
    // The view's lines: the header was dropped when they were shown; every one is read.
    const QStringList linhas{linha_da_internet(u"06:30"_s), u"   "_s, linha_da_internet(u"07:15"_s, u"7"_s, u"2"_s)};

    Pergunta pergunta{sobrepor};
    const Resumo resumo = importacao_escala::importa_internet(linhas, dia, pergunta.sobrepor());
    QCOMPARE(pergunta.vezes, 1);
    banco().reopen();
    if (!sobrepor) {
        QVERIFY(resumo.cancelada);
        QCOMPARE(partidas(), antes);
        return;
    }
    QCOMPARE(importacao_escala::mensagem_do_resumo(resumo),
             u"Importação realizada com sucesso !\n\n     Registros Lidos: 2\n     Registros Gravados: 2"_s);
    QCOMPARE(partidas(), (QStringList{u"1|007|V|07:15|123|000321|S|0|S|0|S|0|S|0|Saída normal"_s,
                                      u"1|101|I|06:30|123|000321|S|0|S|0|S|0|S|0|Saída normal"_s}));
    QCOMPARE(partidas(dia.addDays(1)).size(), 1);
    QCOMPARE(partidas(dia, u"002"_s).size(), 1);
}

void TstImportacaoEscala::internet_sem_partida_do_dia_data()
{
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<int>("nao_reconhecidos");
    QTest::addColumn<int>("fora_da_data");
    QTest::newRow("resposta vazia") << QStringList() << 0 << 0;
    QTest::newRow("só linhas em branco") << QStringList{QString(), u"  "_s} << 0 << 0;
    QTest::newRow("nenhuma linha legível")
        << QStringList{u"cabeçalho;sem;campos"_s, linha_da_internet(u"6:3"_s)} << 2 << 0;
    QTest::newRow("só viagens de outro dia")
        << QStringList{linha_da_internet(u"06:30"_s, u"101"_s, u"1"_s, u"15/03/2025"_s)} << 0 << 1;
}

void TstImportacaoEscala::internet_sem_partida_do_dia()
{
    QFETCH(QStringList, linhas);
    QFETCH(int, nao_reconhecidos);
    QFETCH(int, fora_da_data);
    partida_digitada(u"001"_s, dia, u"1"_s, u"06:30"_s);
    partida_digitada(u"001"_s, dia, u"2"_s, u"11:00"_s);
    const QStringList antes = partidas();
    Pergunta pergunta;
    bool progrediu = false;
    const Resumo resumo =
        importacao_escala::importa_internet(linhas, dia, pergunta.sobrepor(), [&](int, int) { progrediu = true; });
    QVERIFY(resumo.nada_a_importar);
    QCOMPARE(resumo.nao_reconhecidos, nao_reconhecidos);
    QCOMPARE(resumo.fora_da_data, fora_da_data);
    QCOMPARE(resumo.log.size(), nao_reconhecidos);
    QCOMPARE(pergunta.vezes, 0);
    QVERIFY(!progrediu);
    banco().reopen();
    QCOMPARE(partidas(), antes);
}

void TstImportacaoEscala::insercao_recusada_nao_perde_as_outras()
{
    // The same line, direction and time twice in the reply: the server refuses the second
    // insertion; it is counted and logged, and the departures around it are stored.
    const QString repetida = linha_da_internet(u"06:30"_s);
    const QStringList linhas{linha_da_internet(u"06:00"_s), repetida, repetida, linha_da_internet(u"07:00"_s)};
    Pergunta pergunta;
    const Resumo resumo = importacao_escala::importa_internet(linhas, dia, pergunta.sobrepor());
    QCOMPARE(resumo.gravados, 3);
    QCOMPARE(resumo.nao_gravados, 1);
    QCOMPARE(resumo.log.size(), 1);
    QVERIFY2(resumo.log.first().startsWith(repetida + u" <não gravado: "_s), qPrintable(resumo.log.first()));
    QVERIFY(resumo.log.first().endsWith(u'>'));
    QVERIFY(importacao_escala::mensagem_do_resumo(resumo).contains(u"\nRegistros não gravados: 1\n     Registros Gravados: 3"_s));
    banco().reopen();
    QStringList horas;
    for (const QString& p : partidas()) horas << p.section(u'|', 3, 3);
    QCOMPARE(horas, (QStringList{u"06:00"_s, u"06:30"_s, u"07:00"_s}));
}

BIL_DB_TEST_MAIN(TstImportacaoEscala)
#include "tst_importacao_escala.moc"
