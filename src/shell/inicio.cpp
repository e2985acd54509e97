/*
 * Brings the program up and turns each fatal case into an exit status. inicia_aplicacao sets the
 * session's defaults, reads the configuration, creates the main form, opens the database, creates
 * the schema and registers the forms, in that order. Its result carries either the main form or a
 * status with a message, so callers test `menu` to know whether to go on. executa_aplicacao wraps
 * it with the splash and the event loop, while the headless report command calls inicia_aplicacao
 * directly.
 */
#include "shell/inicio.h"
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/schema.h"
#include "common/forms/formularios.h"
#include "common/generic.h"
#include "common/message_service.h"
#include "common/session.h"
#include "shell/configuracao.h"
#include "shell/termino.h"
#include "shell/u_Apres.h"
#include "shell/u_MenuPrinc.h"
#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
// These values become the exit status of the process, so scripts can tell the cases apart.
enum Status { Ok = 0, SemConfiguracao = 1, ConfiguracaoInvalida = 2, SemConexao = 3, FalhaEsquema = 4 };

// The detail (a path, a driver's text or an SQL statement) goes to standard error alone; the
// user's message box shows just `mensagem`. The null menu in the result is what marks the failure.
Inicio falha(int status, const QString& mensagem, const QString& detalhe, MessageService::Kind tipo,
             const QString& titulo = {})
{
    std::fprintf(stderr, "%s\n", qPrintable(mensagem));
    if (!detalhe.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(detalhe));
    MessageService::instance().show(tipo, mensagem, titulo);
    return {nullptr, status, mensagem};
}

// The static keeps the name of the style in use at the first call. That call must come before
// anything else changes the style, or switching the theme off would return to the wrong one.
void aplica_tema(bool ligado)
{
    // The visual theme: a fixed palette on the Fusion style; off is the platform's own look.
    static const QString estiloOriginal = qApp->style()->name();
    if (!ligado) {
        qApp->setStyle(QStyleFactory::create(estiloOriginal));
        qApp->setPalette(qApp->style()->standardPalette());
        return;
    }
    qApp->setStyle(QStyleFactory::create(u"Fusion"_s));
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xe7, 0xe3, 0xe8));
    p.setColor(QPalette::Button, QColor(0xd6, 0xdc, 0xf0));
    p.setColor(QPalette::Highlight, QColor(0x1f, 0x3c, 0x88));
    qApp->setPalette(p);
}
}

void registra_formularios();

Inicio inicia_aplicacao()
{
    Session& s = Session::current();
    s.num_usuario = 0;
    s.fmt_gravacao = u"dd/mm/yyyy"_s;
    s.formato_data = u"dd/mm/yyyy"_s;
    // The site's files (the insurance table) live beside its configuration file: beside the
    // executable in a build, in the configuration folder when the program is installed.
    s.dir_sistema = QFileInfo(caminho_ini()).absolutePath();
    // Numbers use "." for decimals and "," for thousands throughout the application.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The theme goes on before the configuration is read, so that a message about a bad file is
    // already drawn with it; the file's own choice is applied afterwards.
    aplica_tema(true);

    QString erro;
    const auto configuracao = Configuracao::le(&erro);
    if (!configuracao) {
        // le() gives back only a text, so the file is looked for again to choose between status 1
        // with a plain message and status 2 with an error.
        const bool ausente = !QFileInfo::exists(caminho_ini());
        return falha(ausente ? SemConfiguracao : ConfiguracaoInvalida, erro, caminho_ini(),
                     ausente ? MessageService::Kind::Plain : MessageService::Kind::Error);
    }
    aplica_tema(configuracao->skin);
    s.fmt_gravacao = configuracao->fmt_gravacao;
    s.formato_data = configuracao->formato_data;
    s.chave_cofre = configuracao->chave_cofre;

    // The form is held by a unique_ptr, so the failure returns below destroy it without further
    // care.
    auto menu = std::make_unique<TMenuPrinc>(*configuracao);
    if (!db::Database::open(configuracao->conexao, &erro))
        return falha(SemConexao, u"Falha em estabelecer conexão com o Servidor de Dados."_s, erro,
                     MessageService::Kind::Error, u"Bilheteria"_s);
    termino::por_padrao();
    try {
        db::cria_esquema();
    } catch (const db::DbError& e) {
        // The connection is already open here, so it is closed before the failure is told.
        db::Database::close();
        return falha(FalhaEsquema, e.text(), e.statement(), MessageService::Kind::Error, u"Bilheteria"_s);
    }
    registra_formularios();
    return {std::move(menu), Ok, {}};
}

int executa_aplicacao(QApplication& app)
{
    app.setApplicationName(u"Sistema de Arrecadação e Bilheteria"_s);
    auto apres = std::make_unique<TApres>();
    apres->show();
    // The event loop is not running yet; without this call the splash might not be painted before
    // the start-up work blocks the thread.
    app.processEvents();

    Inicio inicio = inicia_aplicacao();
    apres.reset();
    if (!inicio.menu) return inicio.status;
    // Without a window manager (a virtual display) maximising does nothing: take the screen.
    if (QScreen* tela = QGuiApplication::primaryScreen()) inicio.menu->setGeometry(tela->availableGeometry());
    inicio.menu->showMaximized();
    termino::pelo_laco_de_eventos();
    // `inicio` owns the main form and lives until the loop returns, which keeps the window alive
    // meanwhile.
    return app.exec();
}
