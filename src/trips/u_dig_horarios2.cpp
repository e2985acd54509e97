/*
 * Imports the timetable of one date from a file on disk or from the web service. Either source is
 * first read into linhas_, which is also what the user sees in "Arquivo lido"; importa() then
 * hands those lines to the import unit and shows its log and summary. The file is read again at
 * the moment of importing, while the web lines are imported as the last search left them.
 * Switching the source discards everything read so far, so lines of one origin are not imported as
 * the other.
 */
#include "trips/u_dig_horarios2.h"
#include "common/forms/controles_de_processo.h"
#include "common/db/db_error.h"
#include "common/fields/tdataedit.h"
#include "common/forms/escolha_de_arquivo.h"
#include "common/forms/protegido.h"
#include "common/generic.h"
#include "common/message_service.h"
#include "trips/arquivo_escala.h"
#include "trips/cliente_integracao.h"
#include "trips/importacao_escala.h"
#include "trips/resposta_viagens.h"
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The import files are ".IMP"; older exports were saved as ".TXT".
const QString filtros_do_arquivo =
    u"Arquivo de Escala (*.IMP *.imp);;Arquivo Texto (*.TXT *.txt);;Todos os arquivos (*)"_s;

// The trips of `dia` as the fleet-tracking service reports them; throws integracao::Falha.
QString viagens_do_dia(const QDate& dia)
{
    // The settings are read again on each request, so a change in the ini file applies without
    // reopening the form. The client lives just for this call.
    const QSettings ini(caminho_ini(), QSettings::IniFormat);
    integracao::Cliente cliente(integracao::configuracao_do_ini(ini));
    return cliente.viagens_realizadas_csv(dia);
}

QPlainTextEdit* pagina_de_texto(const QString& nome, QWidget* pai)
{
    auto* texto = new QPlainTextEdit(pai);
    texto->setObjectName(nome);
    texto->setReadOnly(true);
    // Without wrapping and in a fixed-width font, each line read stays one line on the screen and
    // its columns stay aligned.
    texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    texto->setFont(QFont(u"DejaVu Sans Mono"_s));
    return texto;
}

QToolButton* botao_de_busca(const QString& nome, const QString& dica, QWidget* pai)
{
    auto* botao = new QToolButton(pai);
    botao->setObjectName(nome);
    botao->setText(u"..."_s);
    botao->setToolTip(dica);
    return botao;
}
}  // namespace

Tdig_horarios2::Tdig_horarios2(QWidget* parent)
    : TFormProcesso(u"dig_horarios2"_s, u"Importação de Escala de Horários"_s, {.texto_processar = u"&Importar"_s},
                    parent)
{
    dat1 = campo_de_data(u"dat1"_s, 0);
    radArquivo = new QRadioButton(u"Arquivo:"_s, this);
    radArquivo->setObjectName(u"radArquivo"_s);
    radArquivo->setChecked(true);
    radInternet = new QRadioButton(u"Internet:"_s, this);
    radInternet->setObjectName(u"radInternet"_s);
    arquivo = new QLineEdit(this);
    arquivo->setObjectName(u"arquivo"_s);
    help = botao_de_busca(u"help"_s, u"Localizar Arquivo (*.IMP)"_s, this);
    edtStatusInternet = new QLineEdit(this);
    edtStatusInternet->setObjectName(u"edtStatusInternet"_s);
    edtStatusInternet->setReadOnly(true);
    edtStatusInternet->setFocusPolicy(Qt::NoFocus);
    btnInternet = botao_de_busca(u"btnInternet"_s, u"Localizar na Internet"_s, this);
    // Matches the file source being checked at the start; troca_origem() keeps both search buttons
    // in step from then on.
    btnInternet->setEnabled(false);

    paginas = new QTabWidget(this);
    paginas->setObjectName(u"paginas"_s);
    lido = pagina_de_texto(u"lido"_s, paginas);
    log = pagina_de_texto(u"log"_s, paginas);
    paginas->addTab(lido, u"Arquivo lido"_s);
    paginas->addTab(log, u"Log"_s);

    auto* origem = new QGroupBox(u" Escala (Origem) "_s, this);
    auto* grade = new QGridLayout(origem);
    grade->addWidget(new QLabel(u"Data:"_s, origem), 0, 0);
    grade->addWidget(dat1, 0, 1, Qt::AlignLeft);
    grade->addWidget(radArquivo, 1, 0);
    grade->addWidget(arquivo, 1, 1);
    grade->addWidget(help, 1, 2);
    grade->addWidget(radInternet, 2, 0);
    grade->addWidget(edtStatusInternet, 2, 1);
    grade->addWidget(btnInternet, 2, 2);
    grade->setColumnStretch(1, 1);

    corpo()->addWidget(origem);
    corpo()->addWidget(paginas, 1);
    corpo()->addWidget(barra());
    resize(640, 460);
    define_primeiro_campo(dat1);

    confere_ao_sair(dat1);
    connect(radArquivo, &QRadioButton::clicked, this, &Tdig_horarios2::troca_origem);
    connect(radInternet, &QRadioButton::clicked, this, &Tdig_horarios2::troca_origem);
    connect(help, &QToolButton::clicked, this, &Tdig_horarios2::helpClick);
    connect(btnInternet, &QToolButton::clicked, this, &Tdig_horarios2::btnInternetClick);
}

// Only the date is required here. An empty or wrong file name passes and is refused by
// carrega_arquivo() when the import starts.
bool Tdig_horarios2::pronto() const { return dat1->data().isValid(); }

void Tdig_horarios2::troca_origem()
{
    // The buttons' clicked signal also comes when the source already checked is clicked again, so
    // that clears the form too.
    arquivo->clear();
    edtStatusInternet->clear();
    mostra_lidas({});
    log->clear();
    help->setEnabled(radArquivo->isChecked());
    btnInternet->setEnabled(radInternet->isChecked());
}

void Tdig_horarios2::mostra_lidas(const QStringList& linhas)
{
    // The lines to import and the page are set together here and nowhere else, which keeps what is
    // imported equal to what is shown.
    linhas_ = linhas;
    lido->setPlainText(linhas.join(u'\n'));
}

namespace {
// 64 * 1024 * 1024 is 67,108,864 bytes; a file of exactly that size is still read. The LL suffix
// makes the product 64-bit.
constexpr qint64 maximo_do_arquivo = 64LL * 1024 * 1024;
}

bool Tdig_horarios2::carrega_arquivo(const QString& nome)
{
    // isFile() is false for an empty name and for a directory as well as for a missing file, so
    // the same message covers them.
    if (!QFileInfo(nome).isFile()) {
        mostra_aviso(u"Arquivo "_s + nome + u" não localizado"_s);
        return false;
    }
    // The size is tested before opening. A file that is too large or cannot be opened gets an
    // empty result with the error flag set, and so ends in the same message as a failed read. On
    // failure linhas_ keeps its former content: helpClick() empties it afterwards, processa() just
    // stops.
    QFile f(nome);
    // A day's timetable is a few hundred kilobytes; a file chosen by mistake must not fill the memory.
    const escala::ArquivoLido lido_do_arquivo =
        f.size() <= maximo_do_arquivo && f.open(QIODevice::ReadOnly) ? escala::le_arquivo(f) : escala::ArquivoLido{{}, true};
    if (lido_do_arquivo.erro) {
        mostra_erro(u"Erro carregando arquivo "_s + nome);
        return false;
    }
    mostra_lidas(lido_do_arquivo.linhas);
    paginas->setCurrentWidget(lido);
    return true;
}

void Tdig_horarios2::helpClick()
{
    const QString nome = escolhe_arquivo(this, u"Localizar Arquivo (*.IMP)"_s, filtros_do_arquivo);
    // A cancelled dialog gives an empty name and leaves the file, its lines and the log as they
    // were.
    if (nome.isEmpty()) return;
    arquivo->setText(nome);
    log->clear();
    if (!carrega_arquivo(nome)) mostra_lidas({});
    atualiza_botao();
}

void Tdig_horarios2::btnInternetClick()
{
    // The search has its own button and does not pass through processa(), so the date is checked
    // here too.
    if (!dat1->data().isValid()) {
        mostra_aviso(u"Preencha o campo data!"_s);
        dat1->setFocus();
        return;
    }
    // The former lines go before the request is made: if it fails, there is nothing left from an
    // earlier date to import.
    mostra_lidas({});
    log->clear();
    paginas->setCurrentWidget(lido);
    edtStatusInternet->setText(u"Aguarde..."_s);
    // setText() only schedules a redraw, which would wait for the event loop; repaint() draws the
    // notice before the request starts.
    edtStatusInternet->repaint();
    // Nothing to count while the service answers: the bar only shows that the form is waiting.
    barra()->setRange(0, 0);
    try {
        const escala::RespostaLida resposta = escala::le_resposta(viagens_do_dia(dat1->data()));
        mostra_lidas(resposta.linhas);
        // A record cut off at the end does not discard the answer: the complete lines stay ready
        // to import and the fragment is shown in the log.
        if (!resposta.incompleto.isEmpty()) {
            log->setPlainText(resposta.incompleto + u" <registro incompleto no fim da resposta: não lido>"_s);
            paginas->setCurrentWidget(log);
        }
        edtStatusInternet->setText(u"Ok!"_s);
    } catch (const integracao::Falha& falha) {
        const QString nao_obtidos = u"Não foi possível obter os dados da internet!"_s;
        edtStatusInternet->setText(nao_obtidos);
        // The cause (a missing key file is not a network failure) tells the user what to mend.
        mostra_aviso(nao_obtidos + u"\n\n"_s + falha.texto());
    }
    // Reached after success and after a Falha alike, since both leave the bar in the waiting state
    // set above.
    esvazia_barra();
    atualiza_botao();
}

// The name can be edited by hand after the dialog, so the file is loaded again from the text now
// in the field; if that fails, nothing is imported.
void Tdig_horarios2::processa()
{
    // The file as it is now on the disk, under the name shown.
    if (radArquivo->isChecked() && !carrega_arquivo(arquivo->text().trimmed())) return;
    log->clear();
    importa();
    dat1->setFocus();
}

void Tdig_horarios2::importa()
{
    // Passed to the import as a callback, so the import unit decides when the question has to be
    // asked.
    const auto sobrepor = [] {
        return MessageService::instance().ask(MessageService::Kind::Warning,
                                              u"Já existe lançamento efetuado nesta data\nDeseja sobrepor"_s);
    };
    importacao_escala::Resumo resumo;
    const bool internet = radInternet->isChecked();
    const bool ok = executa([&](const ProgressoNaBarra& progresso) {
        resumo = internet ? importacao_escala::importa_internet(linhas_, dat1->data(), sobrepor, progresso)
                          : importacao_escala::importa_arquivo(linhas_, dat1->data(), sobrepor, progresso);
    });
    // Failed, stopped, or the user would not overwrite the date: nothing of the import was kept.
    if (!ok || resumo.cancelada) return;
    if (resumo.nada_a_importar) {
        mostra_aviso(u"Atenção !  Não há horários desta data nos dados da internet."_s);
        return;
    }
    log->setPlainText(resumo.log.join(u'\n'));
    if (!resumo.log.isEmpty()) paginas->setCurrentWidget(log);
    mostra_informacao(importacao_escala::mensagem_do_resumo(resumo));
}
