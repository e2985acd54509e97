// Start-up: configuration file, formats, the fatal cases and the parameters grid.
#include "common/db/database.h"
#include "common/db/schema.h"
#include "common/generic.h"
#include "common/session.h"
#include "shell/configuracao.h"
#include "shell/inicio.h"
#include "shell/u_MenuPrinc.h"
#include "support/scripted_messages.h"
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TstInicio : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    void escreve_ini(const QString& conteudo)
    {
        QFile f(dir_.filePath(u"BILHETERIA.INI"_s));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo.toUtf8());
        define_caminho_ini(f.fileName());
    }

private slots:
    void cleanup() { db::Database::close(); }

    void arquivo_ausente_encerra()
    {
        ScriptedMessages mensagens;
        define_caminho_ini(dir_.filePath(u"NAOEXISTE.INI"_s));
        const Inicio inicio = inicia_aplicacao();
        QVERIFY(!inicio.menu);
        QCOMPARE(inicio.status, 1);
        QCOMPARE(mensagens.texts(), QStringList{u"Parâmetros de Configuração não encontrado."_s});
        QVERIFY(!db::Database::isOpen());
    }

    void configuracao_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("gravacao");
        QTest::addColumn<QString>("apresentacao");
        QTest::addColumn<int>("porta");
        QTest::addColumn<QString>("normal");
        QTest::addColumn<bool>("skin");
        QTest::newRow("sem Mascaras") << u"[DataBase]\nProtocolo=sqlite\n"_s << u"dd/mm/yyyy"_s << u"dd/mm/yyyy"_s << 0
                                      << QString() << false;
        QTest::newRow("porta e códigos") << u"[DataBase]\nPorta = 1433 \n[Impressao]\nNormal=#27+\"E\"\n[Mascaras]\nSkin=1\n"_s
                                         << u"dd/mm/yyyy"_s << u"dd/mm/yyyy"_s << 1433
                                         << u"'"_s + QChar(27) + u"E'"_s << true;
        QTest::newRow("código sem #") << u"[Impressao]\nNormal=27\n[Mascaras]\nSkin=S\n"_s << u"dd/mm/yyyy"_s
                                      << u"dd/mm/yyyy"_s << 0 << QString() << false;
        QTest::newRow("gravação cortada") << u"[Mascaras]\nData_gravacao=mm/dd/yyyy hh:nn\nData_display= dd/mm/yy \n"_s
                                          << u"mm/dd/yyyy"_s << u"dd/mm/yy"_s << 0 << QString() << false;
    }

    void configuracao()
    {
        QFETCH(QString, ini);
        escreve_ini(ini);
        QString erro;
        const auto c = Configuracao::le(&erro);
        QVERIFY2(c, qPrintable(erro));
        QTEST(c->fmt_gravacao, "gravacao");
        QTEST(c->formato_data, "apresentacao");
        QTEST(c->conexao.port, "porta");
        QTEST(c->codigo_normal, "normal");
        QTEST(c->skin, "skin");
        QCOMPARE(c->rota_impressora, u"PRN"_s);
    }

    void porta_invalida_nomeia_a_chave()
    {
        ScriptedMessages mensagens;
        escreve_ini(u"[DataBase]\nProtocolo=sqlite\nPorta=54x\n"_s);
        const Inicio inicio = inicia_aplicacao();
        QVERIFY(!inicio.menu);
        QVERIFY(inicio.status != 0);
        QVERIFY(mensagens.last().contains(u"Porta"_s));
        QVERIFY(!db::Database::isOpen());
    }

    void servidor_fora_do_ar()
    {
        ScriptedMessages mensagens;
        // Nothing listens on port 1 of the loopback.
        escreve_ini(u"[DataBase]\nProtocolo=postgresql\nHost=127.0.0.1\nPorta=1\nBanco_de_Dados=x\nUsuario=u\n"_s);
        const Inicio inicio = inicia_aplicacao();
        QVERIFY(!inicio.menu);
        QVERIFY(inicio.status != 0);
        QCOMPARE(mensagens.texts(), QStringList{u"Falha em estabelecer conexão com o Servidor de Dados."_s});
    }

    void senha_do_ambiente()
    {
        escreve_ini(u"[DataBase]\nSenha=arquivo\n"_s);
        qputenv(variavel_senha_banco, "ambiente");
        QString erro;
        const auto c = Configuracao::le(&erro);
        qunsetenv(variavel_senha_banco);
        QCOMPARE(c->conexao.password, u"ambiente"_s);
    }

    void banco_embutido_vazio_recebe_o_esquema()
    {
        ScriptedMessages mensagens;
        escreve_ini(u"[DataBase]\nProtocolo=sqlite\nBanco_de_Dados=dados.db\n[Mascaras]\nData_gravacao=mm/dd/yyyy\n"_s);
        const Inicio inicio = inicia_aplicacao();
        QVERIFY2(inicio.menu, qPrintable(mensagens.texts().join(u'|')));
        QCOMPARE(db::Database::settings().database, dir_.filePath(u"dados.db"_s));
        QCOMPARE(db::versao_esquema(), db::versao_esquema_atual);
        QCOMPARE(Session::current().fmt_gravacao, u"mm/dd/yyyy"_s);
        auto* para1 = inicio.menu->findChild<QTableWidget*>(u"para1"_s);
        QCOMPARE(para1->rowCount(), 17);
        QCOMPARE(para1->item(4, 0)->text(), u"Protocolo     "_s);
        QCOMPARE(para1->item(4, 1)->text(), u"sqlite"_s);
        QCOMPARE(para1->item(6, 1)->text(), u"0"_s);
        QCOMPARE(para1->item(11, 1)->text(), u"1 - Matricial"_s);
        QCOMPARE(para1->item(15, 1)->text(), QString(QChar(12)));
        auto* painel3 = inicio.menu->findChild<QLabel*>(u"painel3"_s);
        QVERIFY(painel3->text().startsWith(u"25/06/2019 ("_s));
    }
};

QTEST_MAIN(TstInicio)
#include "tst_inicio.moc"
