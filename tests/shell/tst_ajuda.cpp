// Help pages and F1, the about box and the update command.
#include "common/db/database.h"
#include "common/forms/formularios.h"
#include "common/generic.h"
#include "common/session.h"
#include "shell/ajuda.h"
#include "shell/configuracao.h"
#include "shell/inicio.h"
#include "shell/menu_principal.h"
#include "shell/u_MenuPrinc.h"
#include "shell/u_ajuda.h"
#include "shell/versao.h"
#include "support/form_driver.h"
#include "support/modelo_demo.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "support/teste_banco.h"
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

using namespace Qt::StringLiterals;
using driver::campo;

namespace {
const QString pasta_do_programa = QStringLiteral(BIL_PASTA_DO_PROGRAMA);

// The page the help window shows when it opens (it is closed at once), or "" when none opened.
// `acao` is what opens it.
QString pagina_aberta(const std::function<void()>& acao)
{
    QString vista;
    auto* espera = new QTimer;
    espera->setInterval(10);
    QObject::connect(espera, &QTimer::timeout, [&vista, espera] {
        if (auto* janela = qobject_cast<TAjuda*>(QApplication::activeModalWidget())) {
            vista = QFileInfo(janela->arquivo_atual()).fileName();
            espera->stop();
            janela->reject();
        }
    });
    espera->start();
    acao();
    espera->stop();
    delete espera;
    return vista;
}

// Menu items that open a form (a look-up included), with the number of their name ("menu203").
QList<QPair<int, const ItemMenu*>> itens_que_abrem_formularios()
{
    QList<QPair<int, const ItemMenu*>> itens;
    static const QRegularExpression numerado(u"^menu(\\d+)$"_s);
    for (const ItemMenu& i : itens_menu_principal()) {
        if (i.acao != ItemMenu::Acao::AbreFormulario && i.acao != ItemMenu::Acao::AbreConsulta) continue;
        const auto m = numerado.match(i.nome);
        itens << qMakePair(m.hasMatch() ? m.captured(1).toInt() : 0, &i);
    }
    return itens;
}
}

class TstAjuda : public TesteBanco {
    Q_OBJECT
public:
    // The forms open on a site's rows (the sales import, for one, needs the company's parameters).
    TstAjuda() : TesteBanco(modelo_demo(u"1234"_s)) {}

private:
    std::unique_ptr<TMenuPrinc> menu_;
    QTemporaryDir temp_;

    void prepara() override
    {
        ajuda::define_pasta_do_programa(pasta_do_programa);
        define_caminho_ini(temp_.filePath(u"bilheteria.INI"_s));
        QFile::remove(caminho_ini());
        Session::current().limpa_login();
        Session::current().cod_empresa = u"001"_s;
        menu_ = std::make_unique<TMenuPrinc>(Configuracao{});
        driver::mostra(menu_.get());
    }

    void escreve_ini(const QString& conteudo)
    {
        QFile f(caminho_ini());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo.toUtf8());
    }

private slots:
    void initTestCase() { registra_formularios(); }

    void cleanup()
    {
        menu_.reset();
        TesteBanco::cleanup();
    }

    // Every page of the table is in the folder the build made, and every link between pages leads
    // to a page that is there.
    void paginas_e_links_existem()
    {
        const QDir pasta(ajuda::pasta());
        QCOMPARE(pasta.absolutePath(), QDir(pasta_do_programa + u"/help"_s).absolutePath());
        QStringList paginas{ajuda::pagina_conteudo(), ajuda::pagina_como_usar()};
        for (const ajuda::Topico& t : ajuda::topicos()) paginas << t.pagina;
        static const QRegularExpression link(u"href=\"([^\"#]+)"_s);
        for (const QString& p : pasta.entryList({u"*.html"_s})) {
            QFile f(pasta.filePath(p));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(f.readAll());
            for (const auto& m : link.globalMatch(html)) paginas << m.captured(1);
        }
        for (const QString& p : paginas) QVERIFY2(pasta.exists(p), qPrintable(p));
    }

    // A form the menu opens has a page; a numbered item's number leads to the same page.
    void formularios_do_menu_tem_pagina()
    {
        int numerados = 0;
        for (const auto& [numero, item] : itens_que_abrem_formularios()) {
            if (!formulario_disponivel(item->formulario)) continue;  // not in this version yet
            const QString pagina = ajuda::pagina_do_formulario(item->formulario);
            QVERIFY2(!pagina.isEmpty(), qPrintable(item->formulario));
            if (numero == 0) continue;
            ++numerados;
            QVERIFY2(ajuda::pagina_do_contexto(numero) == pagina, qPrintable(item->nome));
        }
        QVERIFY(numerados > 20);
    }

    // F1 on each form of the table that this version has opens that form's page, whatever control
    // has the focus; a control carrying a context number opens that number's page.
    void f1_abre_a_pagina_do_formulario()
    {
        int abertos = 0;
        for (const ajuda::Topico& t : ajuda::topicos()) {
            if (!formulario_disponivel(t.formulario)) continue;
            std::unique_ptr<QDialog> form(cria_formulario(t.formulario, menu_.get()));
            driver::mostra(form.get());
            QWidget* foco = QApplication::focusWidget();
            if (!foco || foco->window() != form.get()) foco = form.get();
            mensagens().clear();
            QCOMPARE(pagina_aberta([&] { QTest::keyClick(foco, Qt::Key_F1); }), t.pagina);
            QVERIFY2(mensagens().entries.isEmpty(), qPrintable(mensagens().texts().join(u'|')));
            ++abertos;
        }
        QVERIFY(abertos >= 30);

        std::unique_ptr<QDialog> linhas(cria_formulario(u"cad_linhas"_s, menu_.get()));
        driver::mostra(linhas.get());
        QWidget* foco = QApplication::focusWidget();
        foco->setProperty("contexto_ajuda", 2015);
        QCOMPARE(pagina_aberta([&] { QTest::keyClick(foco, Qt::Key_F1); }), u"cad_funcionarios.html"_s);
    }

    void menu_help_abre_conteudo_e_como_usar()
    {
        QCOMPARE(pagina_aberta([&] { menu_->item(u"Contedo1"_s)->trigger(); }), ajuda::pagina_conteudo());
        QCOMPARE(pagina_aberta([&] { menu_->item(u"ComoUsaroHelp1"_s)->trigger(); }), ajuda::pagina_como_usar());
        // The main form itself (the login panel) has no page of its own: F1 gives the contents.
        QWidget* foco = QApplication::focusWidget();
        QCOMPARE(pagina_aberta([&] { QTest::keyClick(foco ? foco : menu_.get(), Qt::Key_F1); }),
                 ajuda::pagina_conteudo());
    }

    // The window follows links, goes back and forward and back to the contents; a link to a page
    // that is missing or outside the folder is told and the page stays.
    void janela_navega()
    {
        const QDir pasta(ajuda::pasta());
        TAjuda janela(pasta.filePath(ajuda::pagina_conteudo()));
        driver::mostra(&janela);
        auto* pagina = campo<QTextBrowser>(&janela, u"pagina"_s);
        auto* voltar = campo<QPushButton>(&janela, u"voltar"_s);
        auto* avancar = campo<QPushButton>(&janela, u"avancar"_s);
        QVERIFY(!voltar->isEnabled());
        emit pagina->anchorClicked(QUrl(u"troca_senha.html"_s));
        QCOMPARE(QFileInfo(janela.arquivo_atual()).fileName(), u"troca_senha.html"_s);
        voltar->click();
        QCOMPARE(QFileInfo(janela.arquivo_atual()).fileName(), ajuda::pagina_conteudo());
        avancar->click();
        QCOMPARE(QFileInfo(janela.arquivo_atual()).fileName(), u"troca_senha.html"_s);
        campo<QPushButton>(&janela, u"conteudo"_s)->click();
        QCOMPARE(QFileInfo(janela.arquivo_atual()).fileName(), ajuda::pagina_conteudo());
        QVERIFY(mensagens().entries.isEmpty());

        for (const QString& alvo : {u"nao_existe.html"_s, u"../../../etc/passwd"_s, u"https://example.com/"_s}) {
            emit pagina->anchorClicked(QUrl(alvo));
            QCOMPARE(QFileInfo(janela.arquivo_atual()).fileName(), ajuda::pagina_conteudo());
        }
        QCOMPARE(mensagens().entries.size(), 3);
        QVERIFY(mensagens().texts().first().startsWith(u"Página de ajuda não encontrada:\n"_s));
    }

    void pasta_ou_pagina_ausente_e_avisada()
    {
        // No folder on disk: the copy built into the program.
        ajuda::define_pasta_do_programa(temp_.filePath(u"sem_ajuda"_s));
        QCOMPARE(pagina_aberta([&] { menu_->item(u"Contedo1"_s)->trigger(); }), ajuda::pagina_conteudo());
        QVERIFY(mensagens().entries.isEmpty());

        QVERIFY(QDir(temp_.path()).mkpath(u"so_conteudo/help"_s));
        QVERIFY(QFile::copy(QDir(pasta_do_programa + u"/help"_s).filePath(ajuda::pagina_conteudo()),
                            temp_.filePath(u"so_conteudo/help/"_s) + ajuda::pagina_conteudo()));
        ajuda::define_pasta_do_programa(temp_.filePath(u"so_conteudo"_s));
        QCOMPARE(pagina_aberta([&] { menu_->item(u"ComoUsaroHelp1"_s)->trigger(); }), QString());
        QCOMPARE(mensagens().last(), u"Página de ajuda não encontrada:\n"_s + temp_.filePath(u"so_conteudo/help/"_s)
                                         + ajuda::pagina_como_usar());
        QCOMPARE(pagina_aberta([&] { menu_->item(u"Contedo1"_s)->trigger(); }), ajuda::pagina_conteudo());
        QVERIFY(menu_->isVisible());
    }

    // Installed, the executable is in <prefix>/bin and the pages in <prefix>/share/bilheteria/help;
    // a folder beside the executable comes first, the copy built into the program last.
    void pasta_de_uma_instalacao()
    {
        const QString prefixo = temp_.filePath(u"usr"_s);
        QVERIFY(QDir().mkpath(prefixo + u"/bin"_s));
        QCOMPARE(ajuda::pasta(prefixo + u"/bin"_s), u":/ajuda"_s);  // the built-in copy
        QVERIFY(QDir().mkpath(prefixo + u"/share/bilheteria/help"_s));
        QCOMPARE(ajuda::pasta(prefixo + u"/bin"_s), prefixo + u"/share/bilheteria/help"_s);
        QVERIFY(QDir().mkpath(prefixo + u"/bin/help"_s));
        QCOMPARE(ajuda::pasta(prefixo + u"/bin"_s), prefixo + u"/bin/help"_s);
    }

    void sobre_mostra_o_que_esta_em_uso()
    {
        Session::current().nome_empresa = completa_brancos(u"EMPRESA UM"_s, 40);
        Session::current().cod_usuario = u"ADMIN"_s;
        QMap<QString, QString> visto;
        driver::quando_abrir(u"AboutBox"_s, [&visto](QDialog* d) {
            for (QLabel* l : d->findChildren<QLabel*>()) visto.insert(l->objectName(), l->text());
            d->reject();
        });
        menu_->item(u"Sobre1"_s)->trigger();
        const db::ConnectionSettings& c = banco().settings();
        QCOMPARE(visto.value(u"versao"_s), u"Versão "_s + versao_do_programa());
        QVERIFY(QRegularExpression(u"^\\d+\\.\\d+\\.\\d+$"_s).match(versao_do_programa()).hasMatch());
        QCOMPARE(visto.value(u"qt"_s), QString::fromLatin1(qVersion()));
        QCOMPARE(visto.value(u"protocolo"_s), c.protocol);
        QCOMPARE(visto.value(u"banco"_s), c.database);
        QCOMPARE(visto.value(u"servidor"_s),
                 c.host.isEmpty() ? u"local"_s : c.host + (c.port > 0 ? u":"_s + QString::number(c.port) : QString()));
        QCOMPARE(visto.value(u"configuracao"_s), caminho_ini());
        QCOMPARE(visto.value(u"empresa"_s), u"001 EMPRESA UM"_s);
        QCOMPARE(visto.value(u"usuario"_s), u"ADMIN"_s);
        QCOMPARE(visto.value(u"titulo"_s), u"Arrecadação - Rodoviária"_s);
        for (const QString& v : visto) QVERIFY(c.password.isEmpty() || !v.contains(c.password));
    }

    void atualizacao_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<MessageService::Kind>("tipo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem comando") << u"[DataBase]\nProtocolo=sqlite\n"_s << MessageService::Kind::Warning
                                     << u"Nenhum comando de atualização está configurado: informe-o na chave Comando "
                                        "da seção [Atualizacao] do arquivo de configuração\n%1"_s;
        QTest::newRow("programa ausente") << u"[Atualizacao]\nComando=/nao/existe/atualizador --sistema\n"_s
                                          << MessageService::Kind::Warning
                                          << u"O aplicativo de atualização não foi encontrado, por favor entre em "
                                             "contato com o administrador do sistema.\n/nao/existe/atualizador"_s;
        QTest::newRow("comando falha") << u"[Atualizacao]\nComando=sh -c \"echo sem rede >&2; exit 3\"\n"_s
                                       << MessageService::Kind::Warning
                                       << u"A atualização terminou com erro (código 3).\n\nsem rede"_s;
        // No shell between the file and the program: quotes group words, nothing is expanded.
        QTest::newRow("sem shell") << u"[atualizacao]\ncomando = echo \"dois  espaços\" $HOME *; true\n"_s
                                   << MessageService::Kind::Information
                                   << u"Atualização concluída. Uma nova versão instalada vale a partir da próxima "
                                      "vez que o sistema for aberto.\n\ndois  espaços $HOME *; true"_s;
    }

    void atualizacao()
    {
        QFETCH(QString, ini);
        QFETCH(MessageService::Kind, tipo);
        QFETCH(QString, mensagem);
        escreve_ini(ini);
        menu_->item(u"VerificarAtualizao1"_s)->trigger();
        QCOMPARE(mensagens().entries.size(), 1);
        QCOMPARE(int(mensagens().entries.first().kind), int(tipo));
        QCOMPARE(mensagens().last(), mensagem.contains(u"%1"_s) ? mensagem.arg(caminho_ini()) : mensagem);
        // Before login too, and the program goes on.
        QVERIFY(!menu_->logado());
        QVERIFY(menu_->isVisible());
    }

    // A command that does not end is stopped from its busy indicator; the program goes on.
    void atualizacao_interrompida()
    {
        escreve_ini(u"[Atualizacao]\nComando=sleep 60\n"_s);
        QElapsedTimer tempo;
        tempo.start();
        driver::quando_abrir(u"aguarde_atualizacao"_s, [](QDialog* d) { d->findChild<QPushButton*>()->click(); });
        menu_->item(u"VerificarAtualizao1"_s)->trigger();
        QCOMPARE(mensagens().texts(), QStringList{u"A atualização foi interrompida."_s});
        QVERIFY(tempo.elapsed() < 20000);
        QVERIFY(menu_->isVisible());
    }
};

BIL_DB_TEST_MAIN(TstAjuda)
#include "tst_ajuda.moc"
