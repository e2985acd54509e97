// The timetable import form: the file chosen through the dialog, the question before taking over
// a date that has departures (both answers), the summary and the log; the web request's states
// and the web import, against a loopback SOAP server.
#include "support/test_database.h"
#include "common/db/query.h"
#include "common/fields/tdataedit.h"
#include "common/forms/escolha_de_arquivo.h"
#include "common/generic.h"
#include "support/fixtures.h"
#include "support/form_driver.h"
#include "support/servidor_soap.h"
#include "support/teste_banco.h"
#include "trips/u_dig_horarios2.h"
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace driver;

namespace {
const QDate dia(2025, 3, 14);

// A line of the import file: date, driver 0123, the time, line 101, vehicle 123, kind, direction.
QString linha_do_arquivo(const QString& hora, const QString& data = u"14/03/2025"_s, const QString& tipo = u"1"_s)
{
    return u"001"_s + data + u"0123    "_s + hora.leftJustified(5) + u"RODOVIARIA101   123  "_s + tipo + u'I';
}

QByteArray arquivo_de_fixture(const QString& nome)
{
    QFile f(QFINDTESTDATA(u"../fixtures/escala/"_s + nome));
    if (!f.open(QIODevice::ReadOnly)) qFatal("fixture %s não encontrado", qPrintable(nome));
    return f.readAll();
}

// The dialog answers `nome` (and keeps the filters it was offered) while the object lives.
class DialogoRespondido {
public:
    explicit DialogoRespondido(const QString& nome)
    {
        anterior_ = define_escolha_de_arquivo([this, nome](QWidget*, const QString&, const QString& filtros) {
            filtros_ = filtros;
            return nome;
        });
    }
    ~DialogoRespondido() { define_escolha_de_arquivo(anterior_); }
    QString filtros() const { return filtros_; }

private:
    EscolhaDeArquivo anterior_;
    QString filtros_;
};

// The configuration file names the loopback server while the object lives.
class IniDaIntegracao {
public:
    explicit IniDaIntegracao(const ServidorSoap& servidor, const QString& senha = u"segredo12345"_s)
    {
        const QString caminho = pasta_.filePath(u"bilheteria.INI"_s);
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly)) qFatal("configuração não gravada");
        f.write(u"[Integracao]\nEndereco=%1\nNamespace=%2\nSenha=%3\nEspera=5\n"_s
                    .arg(servidor.url().toString(), ServidorSoap::espaco_de_nomes, senha)
                    .toUtf8());
        f.close();
        define_caminho_ini(caminho);
    }
    QString pasta() const { return pasta_.path(); }
    ~IniDaIntegracao() { define_caminho_ini({}); }

private:
    QTemporaryDir pasta_;
};

// Every departure of company 001 on the date: time, kind, vehicle, service and remark.
QStringList partidas()
{
    db::Query q(u"SELECT H_HOR,H_TIP,H_CAR,H_SE1,H_OBS FROM BILHORAR WHERE H_EMP='001' AND H_DAT=? ORDER BY H_HOR,H_TIP"_s);
    q.add(dia).exec();
    QStringList linhas;
    while (q.next())
        linhas << QStringList{q.text(u"H_HOR"_s), q.text(u"H_TIP"_s), q.text(u"H_CAR"_s), q.text(u"H_SE1"_s),
                              q.text(u"H_OBS"_s)}
                      .join(u'|');
    return linhas;
}

const QString pergunta = u"Já existe lançamento efetuado nesta data\nDeseja sobrepor"_s;
}  // namespace

class TstDigHorarios2 : public TesteBanco {
    Q_OBJECT

    QTemporaryDir pasta;

    // An import file of the test's own, named in lower case (used as chosen, never upper-cased).
    QString arquivo(const QStringList& linhas)
    {
        const QString caminho = pasta.filePath(u"escala do dia.imp"_s);
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly)) qFatal("arquivo não gravado");
        f.write((linhas.join(u"\r\n"_s) + u"\r\n"_s).toLatin1());
        return caminho;
    }

    void prepara() override
    {
        // Typed by hand: the 06:30 departure as normal with its service number, an extra at 11:00.
        for (const auto& [hora, tipo] : {std::pair{u"06:30"_s, u"1"_s}, std::pair{u"11:00"_s, u"2"_s}})
            fixture::insere(u"BILHORAR"_s, {{u"H_EMP"_s, u"001"_s}, {u"H_TIP"_s, tipo}, {u"H_LIN"_s, u"101"_s},
                                            {u"H_SEN"_s, u"I"_s}, {u"H_HOR"_s, hora}, {u"H_CAR"_s, u"999"_s},
                                            {u"H_MOT"_s, u"000999"_s}, {u"H_SE1"_s, 77}, {u"H_DAT"_s, dia},
                                            {u"H_OBS"_s, u"digitada"_s}});
    }

private slots:
    void arquivo_importado_com_resumo_e_log_data();
    void arquivo_importado_com_resumo_e_log();
    void arquivo_nao_localizado();
    void arquivo_grande_demais_nao_e_carregado();
    void linha_enorme_recusada_depressa();
    void troca_de_origem_limpa_o_que_foi_lido();
    void internet_sem_o_dia_digitado();
    void internet_importa_o_dia();
    void internet_que_falha_nao_apaga_nada();
    void internet_sem_o_arquivo_de_chave_diz_a_causa();
    void internet_com_o_ultimo_registro_cortado();
    void internet_interrompida_devolve_o_dia();
};

void TstDigHorarios2::arquivo_importado_com_resumo_e_log_data()
{
    QTest::addColumn<bool>("sobrepor");
    QTest::newRow("OK em Deseja sobrepor") << true;
    QTest::newRow("Cancel em Deseja sobrepor") << false;
}

void TstDigHorarios2::arquivo_importado_com_resumo_e_log()
{
    QFETCH(bool, sobrepor);
    const QStringList linhas{linha_do_arquivo(u"06:30"_s), linha_do_arquivo(u"07:00"_s, u"14/03/2025"_s, u"2"_s),
                             linha_do_arquivo(u"07:30"_s, u"31/02/2025"_s), linha_do_arquivo(u"7:45"_s),
                             linha_do_arquivo(u"08:00"_s, u"15/03/2025"_s)};
    const QString nome = arquivo(linhas);
    DialogoRespondido dialogo(nome);
    const QStringList antes = partidas();

    Tdig_horarios2 f;
    mostra(&f);
    digita(campo(&f, u"dat1"_s), u"14032025"_s);
    campo<QToolButton>(&f, u"help"_s)->click();
    QCOMPARE(campo<QLineEdit>(&f, u"arquivo"_s)->text(), nome);
    for (const QString& filtro : {u"(*.IMP"_s, u"(*.TXT"_s, u"(*)"_s}) QVERIFY2(dialogo.filtros().contains(filtro), qPrintable(dialogo.filtros()));
    QCOMPARE(campo<QPlainTextEdit>(&f, u"lido"_s)->toPlainText(), linhas.join(u'\n'));

    mensagens().answer({sobrepor});
    auto* importar = campo<QPushButton>(&f, u"Incluir"_s);
    QCOMPARE(importar->text(), u"&Importar"_s);
    QVERIFY(importar->isEnabled());
    importar->click();

    QCOMPARE(mensagens().entries.first().text, pergunta);
    QVERIFY(mensagens().entries.first().question);
    if (!sobrepor) {
        QCOMPARE(mensagens().texts().size(), 1);
        QCOMPARE(partidas(), antes);
        return;
    }
    QCOMPARE(mensagens().last(), u"Importação realizada com sucesso !\n\n"
                                 "     Registros Lidos: 5\n"
                                 "Datas incoerente: 1\n"
                                 "Registros fora da data: 1\n"
                                 "Horários não identificado: 1\n"
                                 "Horários substituídos: 1\n"
                                 "     Registros Gravados: 2"_s);
    // 06:30 takes the file's vehicle and keeps its service number and remark; the hand-typed
    // extra stays.
    QCOMPARE(partidas(), (QStringList{u"06:30|1|123|77|digitada"_s, u"07:00|2|123|0|"_s, u"11:00|2|999|77|digitada"_s}));
    auto* paginas = campo<QTabWidget>(&f, u"paginas"_s);
    QCOMPARE(paginas->tabText(paginas->currentIndex()), u"Log"_s);
    QCOMPARE(campo<QPlainTextEdit>(&f, u"log"_s)->toPlainText(),
             linhas[2] + u" <data incompativel>\n"_s + linhas[3] + u" <hora não reconhecida>"_s);
    QCOMPARE(campo<QProgressBar>(&f, u"status"_s)->value(), 5);
}

void TstDigHorarios2::arquivo_nao_localizado()
{
    const QString nome = arquivo({linha_do_arquivo(u"07:00"_s)});
    Tdig_horarios2 f;
    mostra(&f);
    digita(campo(&f, u"dat1"_s), u"14032025"_s);
    redigita(campo(&f, u"arquivo"_s), nome + u".antigo"_s);
    campo<QPushButton>(&f, u"Incluir"_s)->click();
    QCOMPARE(mensagens().texts(), QStringList{u"Arquivo "_s + nome + u".antigo não localizado"_s});
    QCOMPARE(partidas().size(), 2);
}

void TstDigHorarios2::arquivo_grande_demais_nao_e_carregado()
{
    // A file chosen by mistake (a disk image, a backup) is refused before it is read into memory.
    const QString nome = arquivo({linha_do_arquivo(u"07:00"_s)});
    QFile f(nome);
    QVERIFY(f.resize(65LL * 1024 * 1024));  // sparse: no time spent writing it
    Tdig_horarios2 f2;
    mostra(&f2);
    digita(campo(&f2, u"dat1"_s), u"14032025"_s);
    redigita(campo(&f2, u"arquivo"_s), nome);
    campo<QPushButton>(&f2, u"Incluir"_s)->click();
    QCOMPARE(mensagens().texts(), QStringList{u"Erro carregando arquivo "_s + nome});
    QCOMPARE(partidas().size(), 2);
}

void TstDigHorarios2::linha_enorme_recusada_depressa()
{
    // A file without line breaks in the middle (20 MB on one line) between two departures: the
    // long line is refused and logged by its beginning, the departures are imported.
    const QString nome = pasta.filePath(u"sem quebras.imp"_s);
    {
        QFile f(nome);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(linha_do_arquivo(u"07:00"_s).toLatin1() + "\r\n");
        f.write(QByteArray(20 * 1024 * 1024, 'x'));
        f.write("\r\n" + linha_do_arquivo(u"07:30"_s).toLatin1() + "\r\n");
    }
    DialogoRespondido dialogo(nome);
    QElapsedTimer relogio;
    relogio.start();
    Tdig_horarios2 f;
    mostra(&f);
    digita(campo(&f, u"dat1"_s), u"14032025"_s);
    campo<QToolButton>(&f, u"help"_s)->click();
    const QStringList mostradas = campo<QPlainTextEdit>(&f, u"lido"_s)->toPlainText().split(u'\n');
    QCOMPARE(mostradas.size(), 3);
    QVERIFY(mostradas[1].size() <= 4097);
    mensagens().answer({true});
    campo<QPushButton>(&f, u"Incluir"_s)->click();
    QVERIFY2(relogio.elapsed() < 5000, qPrintable(QString::number(relogio.elapsed())));
    QCOMPARE(mensagens().last(), u"Importação realizada com sucesso !\n\n"
                                 "     Registros Lidos: 3\n"
                                 "Linhas longas demais: 1\n"
                                 "     Registros Gravados: 2"_s);
    QCOMPARE(campo<QPlainTextEdit>(&f, u"log"_s)->toPlainText(),
             QString(80, u'x') + u"... <linha com mais de 4096 caracteres>"_s);
    QCOMPARE(partidas().size(), 4);
}

void TstDigHorarios2::troca_de_origem_limpa_o_que_foi_lido()
{
    DialogoRespondido dialogo(arquivo({linha_do_arquivo(u"07:00"_s)}));
    Tdig_horarios2 f;
    mostra(&f);
    digita(campo(&f, u"dat1"_s), u"14032025"_s);
    auto* help = campo<QToolButton>(&f, u"help"_s);
    auto* btnInternet = campo<QToolButton>(&f, u"btnInternet"_s);
    QCOMPARE(help->toolTip(), u"Localizar Arquivo (*.IMP)"_s);
    QCOMPARE(btnInternet->toolTip(), u"Localizar na Internet"_s);
    QVERIFY(help->isEnabled() && !btnInternet->isEnabled());
    help->click();
    QVERIFY(!campo<QPlainTextEdit>(&f, u"lido"_s)->toPlainText().isEmpty());

    campo<QRadioButton>(&f, u"radInternet"_s)->click();
    QVERIFY(!help->isEnabled() && btnInternet->isEnabled());
    QVERIFY(campo<QLineEdit>(&f, u"arquivo"_s)->text().isEmpty());
    QVERIFY(campo<QPlainTextEdit>(&f, u"lido"_s)->toPlainText().isEmpty());
    // Nothing read from the web yet: nothing is deleted, asked or written.
    campo<QPushButton>(&f, u"Incluir"_s)->click();
    QCOMPARE(mensagens().texts(), QStringList{u"Atenção !  Não há horários desta data nos dados da internet."_s});
    QCOMPARE(partidas().size(), 2);
}

void TstDigHorarios2::internet_sem_o_dia_digitado()
{
    ServidorSoap servidor(ServidorSoap::Resposta::boa(QString::fromUtf8(arquivo_de_fixture(u"resposta_viagens.txt"_s))));
    IniDaIntegracao ini(servidor);
    Tdig_horarios2 f;
    mostra(&f);
    campo<QRadioButton>(&f, u"radInternet"_s)->click();
    campo<QToolButton>(&f, u"btnInternet"_s)->click();
    QCOMPARE(mensagens().texts(), QStringList{u"Preencha o campo data!"_s});
    QCOMPARE(QApplication::focusWidget(), campo(&f, u"dat1"_s));
    QVERIFY(servidor.pedidos().isEmpty());
    QVERIFY(!campo<QPushButton>(&f, u"Incluir"_s)->isEnabled());
}

void TstDigHorarios2::internet_importa_o_dia()
{
    ServidorSoap::Resposta resposta = ServidorSoap::Resposta::boa(QString::fromUtf8(arquivo_de_fixture(u"resposta_viagens.txt"_s)));
    resposta.atraso_ms = 300;
    ServidorSoap servidor(resposta);
    IniDaIntegracao ini(servidor);
    Tdig_horarios2 f;
    mostra(&f);
    digita(campo(&f, u"dat1"_s), u"14032025"_s);
    campo<QRadioButton>(&f, u"radInternet"_s)->click();
    auto* estado = campo<QLineEdit>(&f, u"edtStatusInternet"_s);
    auto* barra = campo<QProgressBar>(&f, u"status"_s);
    barra->setValue(barra->maximum());  // as a previous import leaves it
    QString durante;
    int maximo_durante = -1;
    QTimer::singleShot(100, &f, [&] {
        durante = estado->text();
        maximo_durante = barra->maximum();
    });
    campo<QToolButton>(&f, u"btnInternet"_s)->click();
    QCOMPARE(durante, u"Aguarde..."_s);
    // Busy while the service answers (no count to show), empty once it has.
    QCOMPARE(maximo_durante, 0);
    QCOMPARE(barra->value(), barra->minimum());
    QVERIFY(barra->maximum() > 0);
    QCOMPARE(estado->text(), u"Ok!"_s);
    QCOMPARE(servidor.pedidos().size(), 1);
    // Every record after the header, one per line.
    QCOMPARE(campo<QPlainTextEdit>(&f, u"lido"_s)->toPlainText().split(u'\n').size(), 3);

    mensagens().answer({true});
    campo<QPushButton>(&f, u"Incluir"_s)->click();
    QCOMPARE(mensagens().texts(),
             (QStringList{pergunta, u"Importação realizada com sucesso !\n\n     Registros Lidos: 3\n     Registros Gravados: 3"_s}));
    // The date's departures, the hand-typed extra included, are the reply's.
    QCOMPARE(partidas(), (QStringList{u"06:30|1|123|0|Saída normal"_s, u"07:15|1|020|0|Saída normal"_s,
                                      u"08:00|1|123|0|Atraso"_s}));
}

void TstDigHorarios2::internet_que_falha_nao_apaga_nada()
{
    ServidorSoap servidor(ServidorSoap::Resposta::erro_http(500));
    IniDaIntegracao ini(servidor);
    Tdig_horarios2 f;
    mostra(&f);
    digita(campo(&f, u"dat1"_s), u"14032025"_s);
    campo<QRadioButton>(&f, u"radInternet"_s)->click();
    campo<QToolButton>(&f, u"btnInternet"_s)->click();
    QCOMPARE(campo<QLineEdit>(&f, u"edtStatusInternet"_s)->text(), u"Não foi possível obter os dados da internet!"_s);
    // The message names the cause.
    QCOMPARE(mensagens().texts().size(), 1);
    QVERIFY2(mensagens().last().startsWith(u"Não foi possível obter os dados da internet!\n\n"_s)
                 && mensagens().last().contains(u"erro HTTP 500"_s),
             qPrintable(mensagens().last()));
    QVERIFY(campo<QPlainTextEdit>(&f, u"lido"_s)->toPlainText().isEmpty());
    mensagens().clear();
    campo<QPushButton>(&f, u"Incluir"_s)->click();
    QCOMPARE(mensagens().texts(), QStringList{u"Atenção !  Não há horários desta data nos dados da internet."_s});
    QCOMPARE(partidas().size(), 2);
}

void TstDigHorarios2::internet_sem_o_arquivo_de_chave_diz_a_causa()
{
    // The password was protected on another workstation; this one has no key file. The user is told
    // that, not a network failure, and nothing is asked to the service.
    ServidorSoap servidor(ServidorSoap::Resposta::boa(QString::fromUtf8(arquivo_de_fixture(u"resposta_viagens.txt"_s))));
    IniDaIntegracao ini(servidor, u"$b1$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"_s);
    Tdig_horarios2 f;
    mostra(&f);
    digita(campo(&f, u"dat1"_s), u"14032025"_s);
    campo<QRadioButton>(&f, u"radInternet"_s)->click();
    campo<QToolButton>(&f, u"btnInternet"_s)->click();
    QCOMPARE(campo<QLineEdit>(&f, u"edtStatusInternet"_s)->text(), u"Não foi possível obter os dados da internet!"_s);
    const QString chave = ini.pasta() + u"/bilheteria.key"_s;
    QVERIFY2(mensagens().last().contains(u"O arquivo de chave "_s + chave + u" não existe nesta estação de trabalho"_s),
             qPrintable(mensagens().last()));
    QVERIFY(servidor.pedidos().isEmpty());
}

void TstDigHorarios2::internet_com_o_ultimo_registro_cortado()
{
    // The reply ends in the middle of its second trip: that part is logged, neither shown nor read.
    ServidorSoap servidor(ServidorSoap::Resposta::boa(QString::fromUtf8(arquivo_de_fixture(u"resposta_cortada.txt"_s))));
    IniDaIntegracao ini(servidor);
    Tdig_horarios2 f;
    mostra(&f);
    digita(campo(&f, u"dat1"_s), u"14032025"_s);
    campo<QRadioButton>(&f, u"radInternet"_s)->click();
    campo<QToolButton>(&f, u"btnInternet"_s)->click();
    QCOMPARE(campo<QPlainTextEdit>(&f, u"lido"_s)->toPlainText().split(u'\n').size(), 1);
    QCOMPARE(campo<QPlainTextEdit>(&f, u"log"_s)->toPlainText(),
             u"2;14/03/2025 09:00:00;101;A123;1;BH <registro incompleto no fim da resposta: não lido>"_s);
    mensagens().answer({true});
    campo<QPushButton>(&f, u"Incluir"_s)->click();
    QCOMPARE(mensagens().last(), u"Importação realizada com sucesso !\n\n     Registros Lidos: 1\n     Registros Gravados: 1"_s);
}

void TstDigHorarios2::internet_interrompida_devolve_o_dia()
{
    // Sair pressed while the web import runs: the import had already deleted the date's departures
    // to replace them; stopped, they are all back and the form stays open.
    ServidorSoap servidor(ServidorSoap::Resposta::boa(QString::fromUtf8(arquivo_de_fixture(u"resposta_viagens.txt"_s))));
    IniDaIntegracao ini(servidor);
    Tdig_horarios2 f;
    mostra(&f);
    digita(campo(&f, u"dat1"_s), u"14032025"_s);
    campo<QRadioButton>(&f, u"radInternet"_s)->click();
    campo<QToolButton>(&f, u"btnInternet"_s)->click();
    const QStringList antes = partidas();
    mensagens().answer({true});
    // Reaches the form at the run's first step, when the bar is painted.
    QTimer::singleShot(0, campo<QPushButton>(&f, u"Sair"_s), &QPushButton::click);
    campo<QPushButton>(&f, u"Incluir"_s)->click();
    QCOMPARE(mensagens().texts(), QStringList{pergunta});
    QCOMPARE(partidas(), antes);
    QVERIFY(f.isVisible());
    QCOMPARE(campo<QProgressBar>(&f, u"status"_s)->value(), 0);
}

BIL_DB_TEST_MAIN(TstDigHorarios2)
#include "tst_dig_horarios2.moc"
