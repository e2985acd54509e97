/*
 * Shows help pages in a text browser and decides itself where a clicked link may lead. The
 * constructor builds the buttons, connects the browser's signals and loads the first page. A click
 * on a link goes through segue_link, while the contents button goes through mostra; both end in
 * the browser's setSource, so the history covers both.
 */
#include "shell/u_ajuda.h"
#include "common/message_service.h"
#include "shell/ajuda.h"
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// pasta_ comes from the first page and does not change afterwards, so links and the contents
// button stay tied to that folder.
TAjuda::TAjuda(const QString& arquivo, QWidget* parent)
    : QDialog(parent), pasta_(QFileInfo(arquivo).absolutePath())
{
    setObjectName(u"ajuda"_s);
    setWindowTitle(u"Ajuda - Sistema de Arrecadação e Bilheteria"_s);
    auto* barra = new QHBoxLayout;
    auto botao = [&](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        // Push buttons in a dialog are auto-default, so without this Enter could press one of
        // them.
        b->setAutoDefault(false);
        barra->addWidget(b);
        return b;
    };
    QPushButton* conteudo = botao(u"conteudo"_s, u"&Conteúdo"_s);
    voltar_ = botao(u"voltar"_s, u"&Voltar"_s);
    avancar_ = botao(u"avancar"_s, u"&Avançar"_s);
    barra->addStretch();
    QPushButton* fechar = botao(u"fechar"_s, u"&Fechar"_s);

    pagina_ = new QTextBrowser(this);
    pagina_->setObjectName(u"pagina"_s);
    // Links are followed here, so that one to a missing page is told instead of showing nothing.
    pagina_->setOpenLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(pagina_, 1);

    connect(conteudo, &QPushButton::clicked, this, [this] { mostra(QDir(pasta_).filePath(ajuda::pagina_conteudo())); });
    connect(voltar_, &QPushButton::clicked, pagina_, &QTextBrowser::backward);
    connect(avancar_, &QPushButton::clicked, pagina_, &QTextBrowser::forward);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(pagina_, &QTextBrowser::anchorClicked, this, &TAjuda::segue_link);
    connect(pagina_, &QTextBrowser::historyChanged, this, &TAjuda::atualiza_botoes);
    connect(pagina_, &QTextBrowser::sourceChanged, this, [this] {
        setWindowTitle(pagina_->documentTitle().isEmpty() ? u"Ajuda"_s : u"Ajuda - "_s + pagina_->documentTitle());
    });

    resize(720, 560);
    // Comes after the connections, so that the first page sets the window title too.
    mostra(arquivo);
    pagina_->setFocus();
}

void TAjuda::mostra(const QString& arquivo)
{
    pagina_->setSource(QUrl::fromLocalFile(arquivo));
    atualiza_botoes();
}

QString TAjuda::arquivo_atual() const { return pagina_->source().toLocalFile(); }

void TAjuda::segue_link(const QUrl& link)
{
    // A relative link is resolved against the page shown: from /ajuda/a.html, "b.html#x" gives
    // /ajuda/b.html with fragment x.
    const QUrl alvo = pagina_->source().resolved(link);
    if (!alvo.isLocalFile()) {
        mostra_aviso(u"A ajuda abre apenas as suas próprias páginas:\n"_s + link.toString());
        return;
    }
    // Only the pages of the help folder, whatever the link says.
    const QString arquivo = QFileInfo(alvo.toLocalFile()).absoluteFilePath();
    // The added slash matters: with folder /x/ajuda, a page in /x/ajuda2 would otherwise pass the
    // prefix test.
    if (!arquivo.startsWith(QDir(pasta_).absolutePath() + u'/') || !QFileInfo(arquivo).isFile()) {
        mostra_aviso(u"Página de ajuda não encontrada:\n"_s + arquivo);
        return;
    }
    QUrl destino = QUrl::fromLocalFile(arquivo);
    // The URL rebuilt from the file path has no fragment, so it is copied back to reach the
    // anchor.
    destino.setFragment(alvo.fragment());
    pagina_->setSource(destino);
}

void TAjuda::atualiza_botoes()
{
    voltar_->setEnabled(pagina_->isBackwardAvailable());
    avancar_->setEnabled(pagina_->isForwardAvailable());
}
