/*
 * Shows a generated report page by page as a picture and offers navigation, zoom, printing and
 * saving. The constructor generates the document once, builds the widgets and connects them;
 * navigation and zoom only change the page number or the zoom factor and then redraw through
 * mostra_pagina(), which also refreshes the buttons. Saving writes the document on show, while
 * printing asks the generator for a fresh one and leaves the shown one as it is.
 */
#include "common/report/forms/janela_visualizacao.h"
#include "common/db/db_error.h"
#include "common/forms/escolha_de_arquivo.h"
#include "common/forms/protegido.h"
#include "common/message_service.h"
#include "common/report/forms/desenho.h"
#include "common/report/forms/impressao.h"
#include "common/report/forms/saida.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QEvent>
#include <algorithm>

namespace {
constexpr double dpi_da_tela = 96;
constexpr double zoom_minimo = 0.25, zoom_maximo = 4.0, passo_de_zoom = 1.25;

QPushButton* comando(QHBoxLayout* barra, QWidget* dono, const QString& nome, const QString& texto)
{
    auto* b = new QPushButton(texto, dono);
    b->setObjectName(nome);
    // In a dialog a push button is auto-default, so Enter would press one of these commands; this
    // turns that off.
    b->setAutoDefault(false);
    barra->addWidget(b);
    return b;
}
}

// documento_ is initialised by calling gerador_, so gerador_ must stay declared before it in the
// class. An exception from the generator leaves here, before any widget of the window is built.
JanelaVisualizacao::JanelaVisualizacao(Gerador gerador, QWidget* dono)
    : QDialog(dono), gerador_(std::move(gerador)), documento_(gerador_())
{
    setObjectName(QStringLiteral("visualizacao"));
    setWindowTitle(QStringLiteral("Visualização: %1").arg(documento_.titulo));
    setModal(true);

    auto* corpo = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    corpo->addLayout(barra);
    primeira_ = comando(barra, this, QStringLiteral("primeira"), QStringLiteral("|<"));
    anterior_ = comando(barra, this, QStringLiteral("anterior"), QStringLiteral("<"));
    posicao_ = new QLabel(this);
    posicao_->setObjectName(QStringLiteral("posicao"));
    barra->addWidget(posicao_);
    proxima_ = comando(barra, this, QStringLiteral("proxima"), QStringLiteral(">"));
    ultima_ = comando(barra, this, QStringLiteral("ultima"), QStringLiteral(">|"));
    barra->addSpacing(12);
    auto* diminui_ = comando(barra, this, QStringLiteral("diminui"), QStringLiteral("-"));
    auto* aumenta_ = comando(barra, this, QStringLiteral("aumenta"), QStringLiteral("+"));
    auto* ajusta = comando(barra, this, QStringLiteral("ajusta"), QStringLiteral("Largura da página"));
    barra->addStretch();
    auto* imprimir = comando(barra, this, QStringLiteral("imprimir"), QStringLiteral("&Imprimir"));
    auto* salvar = comando(barra, this, QStringLiteral("salvar"), QStringLiteral("&Salvar"));
    auto* fechar = comando(barra, this, QStringLiteral("fechar"), QStringLiteral("&Fechar"));

    rolagem_ = new QScrollArea(this);
    rolagem_->setAlignment(Qt::AlignHCenter);
    rolagem_->setBackgroundRole(QPalette::Dark);
    folha_ = new QLabel;
    folha_->setObjectName(QStringLiteral("folha"));
    // The label is made without a parent because the scroll area takes ownership of it here.
    rolagem_->setWidget(folha_);
    corpo->addWidget(rolagem_, 1);
    // Size changes of the visible area are delivered to the viewport, not to this window, hence
    // the filter.
    rolagem_->viewport()->installEventFilter(this);

    connect(primeira_, &QPushButton::clicked, this, [this] { vai_para(0); });
    // The handlers pass the page number unchecked: vai_para() brings it into range.
    connect(anterior_, &QPushButton::clicked, this, [this] { vai_para(pagina_ - 1); });
    connect(proxima_, &QPushButton::clicked, this, [this] { vai_para(pagina_ + 1); });
    connect(ultima_, &QPushButton::clicked, this, [this] { vai_para(int(documento_.paginas.size()) - 1); });
    connect(aumenta_, &QPushButton::clicked, this, &JanelaVisualizacao::aumenta);
    connect(diminui_, &QPushButton::clicked, this, &JanelaVisualizacao::diminui);
    connect(ajusta, &QPushButton::clicked, this, &JanelaVisualizacao::ajusta_largura);
    connect(imprimir, &QPushButton::clicked, this, &JanelaVisualizacao::imprime);
    connect(salvar, &QPushButton::clicked, this, &JanelaVisualizacao::salva);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);

    resize(900, 700);
    // Besides setting the first zoom, this draws the first page and sets the buttons' state.
    ajusta_largura();
}

void JanelaVisualizacao::vai_para(int pagina)
{
    // The inner max keeps the upper bound at 0 for a document without pages; std::clamp needs a
    // bound that is not below the lower one.
    pagina_ = std::clamp(pagina, 0, std::max(0, int(documento_.paginas.size()) - 1));
    mostra_pagina();
}

void JanelaVisualizacao::aumenta()
{
    // A zoom chosen by hand ends the fit to width, otherwise the next resize would undo it.
    ajustar_largura_ = false;
    // Steps multiply by 1.25 and stop at the limit: from 3.5 the result is 4.0, not 4.375.
    zoom_ = std::min(zoom_maximo, zoom_ * passo_de_zoom);
    mostra_pagina();
}

void JanelaVisualizacao::diminui()
{
    ajustar_largura_ = false;
    zoom_ = std::max(zoom_minimo, zoom_ / passo_de_zoom);
    mostra_pagina();
}

void JanelaVisualizacao::ajusta_largura()
{
    ajustar_largura_ = true;
    // Width of the paper in screen dots at zoom 1: 210 mm gives about 794, so 900 free dots lead
    // to a zoom of about 1.13.
    const double largura_em_pontos = documento_.largura_papel / 25.4 * dpi_da_tela;
    // From the area's own width, whether the scroll bar shows or not: the zoom does not swing when
    // the bar comes and goes.
    const int disponivel = rolagem_->width() - 2 * rolagem_->frameWidth()
                           - rolagem_->verticalScrollBar()->sizeHint().width() - 8;
    zoom_ = std::clamp(disponivel / largura_em_pontos, zoom_minimo, zoom_maximo);
    mostra_pagina();
}

bool JanelaVisualizacao::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == rolagem_->viewport() && evento->type() == QEvent::Resize && ajustar_largura_) ajusta_largura();
    // The event is passed on after the zoom is adjusted, so the viewport still handles its own
    // resize.
    return QDialog::eventFilter(objeto, evento);
}

void JanelaVisualizacao::mostra_pagina()
{
    // The page is rendered again at the zoomed resolution instead of stretching a picture, so text
    // stays sharp.
    const QImage imagem = relatorio::imagem_da_pagina(documento_, pagina_, dpi_da_tela * zoom_);
    folha_->setPixmap(QPixmap::fromImage(imagem));
    // The scroll area does not resize its widget by itself, so the label must take the picture's
    // size for the scroll bars to match.
    folha_->resize(imagem.size());
    atualiza_comandos();
}

void JanelaVisualizacao::atualiza_comandos()
{
    // An empty document counts as one page, matching its blank sheet: the label reads 1 of 1 and
    // all four navigation buttons are off.
    const int total = std::max(1, int(documento_.paginas.size()));
    posicao_->setText(QStringLiteral("Página %1 de %2").arg(pagina_ + 1).arg(total));
    primeira_->setEnabled(pagina_ > 0);
    anterior_->setEnabled(pagina_ > 0);
    proxima_->setEnabled(pagina_ + 1 < total);
    ultima_->setEnabled(pagina_ + 1 < total);
}

bool JanelaVisualizacao::imprime()
{
    bool impresso = false;
    // Running the generator inside the guard means a failure while generating is handled like the
    // rest of the command, and impresso stays false.
    protegido([&] { impresso = ServicoImpressao::instancia().imprime(gerador_()); });
    return impresso;
}

bool JanelaVisualizacao::salva()
{
    QString filtro;
    QString caminho = escolhe_arquivo_para_gravar(this, QStringLiteral("Salvar relatório"),
                                                  relatorio::filtros_de_gravacao(), &filtro);
    if (caminho.isEmpty()) return false;
    // A known extension typed by the user wins over the chosen filter. Otherwise the filter
    // decides, with PDF as the fallback, and its extension is appended: "vendas.txt" with the CSV
    // filter becomes "vendas.txt.csv".
    auto formato = relatorio::formato_do_caminho(caminho);
    if (!formato) {
        formato = relatorio::formato_do_filtro(filtro).value_or(relatorio::Formato::Pdf);
        caminho += u'.' + relatorio::extensao(*formato);
    }
    QString erro;
    if (!relatorio::exporta(documento_, *formato, caminho, &erro)) {
        mostra_erro(erro);
        return false;
    }
    return true;
}
