// SIGTERM and SIGINT end the program and the report command on every server (Firebird's client
// library puts handlers of its own on both). The program runs as another process of this test,
// started from a configuration file naming the test database.
#include "support/test_database.h"
#include "common/entrada_sem_eco.h"
#include "common/generic.h"
#include "shell/inicio.h"
#include "shell/u_MenuPrinc.h"
#include "support/estacao_processo.h"
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// Roles: "<ini> janela" (the program with its main window and event loop) or "<ini> comando"
// (the report command's start, then waiting for the password on standard input). Each writes
// "pronto" once the signal would find it at work.
int papel(const QStringList& papel, const std::function<void(const QString&)>& escreve)
{
    define_caminho_ini(papel.value(0));
    if (papel.value(1) == u"comando") {
        Inicio inicio = inicia_aplicacao();
        if (!inicio.menu) return inicio.status;
        escreve(u"pronto"_s);
        entrada::le_linha_sem_eco("Senha: ");
        return 0;
    }
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TMenuPrinc*>(w) && w->isVisible()) {
                escreve(u"pronto"_s);
                vigia.stop();
            }
    });
    vigia.start(20);
    return executa_aplicacao(*qApp);
}

}  // namespace

class TstTermino : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> banco_;
    QTemporaryDir pasta_;

    QString configuracao()
    {
        const db::ConnectionSettings s = banco_->settings();
        QFile ini(pasta_.filePath(u"bilheteria.INI"_s));
        if (!ini.open(QIODevice::WriteOnly)) qFatal("configuração de teste");
        ini.write(u"[DataBase]\nProtocolo=%1\nHost=%2\nPorta=%3\nBanco_de_Dados=%4\nUsuario=%5\nSenha=%6\n"_s
                      .arg(s.protocol, s.host, s.port ? QString::number(s.port) : QString(), s.database, s.user, s.password)
                      .toUtf8());
        return ini.fileName();
    }

private slots:
    void initTestCase() { banco_ = std::make_unique<TestDatabase>(); }
    void cleanupTestCase() { banco_.reset(); }

    void terminaNoSinal_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<int>("sinal");
        QTest::newRow("janela, SIGTERM") << u"janela"_s << SIGTERM;
        QTest::newRow("janela, SIGINT") << u"janela"_s << SIGINT;
        QTest::newRow("comando, SIGTERM") << u"comando"_s << SIGTERM;
        QTest::newRow("comando, SIGINT") << u"comando"_s << SIGINT;
    }

    void terminaNoSinal()
    {
        QFETCH(QString, modo);
        QFETCH(int, sinal);
        EstacaoProcesso programa(*banco_, {configuracao(), modo});
        QCOMPARE(programa.proximaLinha(), u"pronto"_s);
        QVERIFY2(programa.interrompe(sinal, 5000), "o programa não terminou com o sinal");
        if (modo == u"janela") {
            // The windows closed and the event loop ended, as after leaving the program.
            QCOMPARE(programa.processo().exitStatus(), QProcess::NormalExit);
            QCOMPARE(programa.processo().exitCode(), 128 + sinal);
        } else {
            // The signal's default action, as any command-line program.
            QCOMPARE(programa.processo().exitStatus(), QProcess::CrashExit);
            QCOMPARE(programa.processo().exitCode(), sinal);
        }
    }
};

BIL_DB_TEST_MAIN_ESTACAO(TstTermino, papel)
#include "tst_termino.moc"
