// Start-up: configuration file, formats, the fatal cases and the parameters grid.
#include "common/db/database.h"
#include "common/db/query.h"
#include "common/db/schema.h"
#include "common/generic.h"
#include "common/session.h"
#include "shell/configuracao.h"
#include "shell/inicio.h"
#include "shell/u_MenuPrinc.h"
#include "support/scripted_messages.h"
#include "trips/cliente_integracao.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Runs start-up against configuration files and SQLite databases made in a temporary folder, and
// checks the exit status, the messages shown and whether a connection stays open. escreve_ini()
// both writes the file and points the program at it; a case then calls Configuracao::le() for
// parsing alone, or inicia_aplicacao() for the whole path to the menu. Cases that need an embedded
// database make it first with cria_banco(), which leaves it closed for start-up to open. The
// configuration path and the connection outlive a case, so cleanup() closes the connection and
// empties the folder.
class TstInicio : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // An embedded database file as the database tools leave it: empty, or with the schema.
    QString cria_banco(const QString& nome, bool comEsquema)
    {
        db::ConnectionSettings s;
        s.protocol = u"sqlite"_s;
        s.database = dir_.filePath(nome);
        QString erro;
        // CriaArquivo asks for the file to be made. A failure only prints a warning here, so it
        // shows up later as a failed check in the calling case.
        if (!db::Database::open(s, &erro, db::Abertura::CriaArquivo)) qWarning("%s", qPrintable(erro));
        if (comEsquema) db::cria_esquema();
        db::Database::close();
        return s.database;
    }

    void escreve_ini(const QString& conteudo)
    {
        QFile f(dir_.filePath(u"BILHETERIA.INI"_s));
        // A failed QVERIFY returns from this helper only; the calling case carries on with
        // whatever path was set before.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo.toUtf8());
        // Only the name is handed over at this point. The text is flushed when f is destroyed on
        // return, which is before the caller can start reading it.
        define_caminho_ini(f.fileName());
    }

private slots:
    // Qt Test calls this after every row of a data-driven case too, so rows cannot see each
    // other's files.
    void cleanup()
    {
        // The connection goes first, because some systems refuse to delete a file that is still
        // open.
        db::Database::close();
        // Each case starts from an empty folder.
        for (const QFileInfo& f : QDir(dir_.path()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            f.isDir() ? QDir(f.filePath()).removeRecursively() : QFile::remove(f.filePath());
    }

    void arquivo_ausente_encerra()
    {
        ScriptedMessages mensagens;
        // The path is set without writing anything, so the file is really absent. That case has
        // status 1, an unreadable file 2 and an unusable database 3.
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
        // With no keys given, both date formats fall back to dd/mm/yyyy, the port to 0, the
        // printer code to empty and the skin to off.
        QTest::newRow("sem Mascaras") << u"[DataBase]\nProtocolo=sqlite\n"_s << u"dd/mm/yyyy"_s << u"dd/mm/yyyy"_s << 0
                                      << QString() << false;
        // Blanks around the key and the value are dropped, so " 1433 " gives 1433. The code
        // #27+"E" becomes the escape character followed by E, wrapped in single quotes.
        QTest::newRow("porta e códigos") << u"[DataBase]\nPorta = 1433 \n[Impressao]\nNormal=#27+\"E\"\n[Mascaras]\nSkin=1\n"_s
                                         << u"dd/mm/yyyy"_s << u"dd/mm/yyyy"_s << 1433
                                         << u"'"_s + QChar(27) + u"E'"_s << true;
        // A bare 27 is not taken as a character code and gives an empty string, without making the
        // file invalid. Skin=S does not count as on.
        QTest::newRow("código sem #") << u"[Impressao]\nNormal=27\n[Mascaras]\nSkin=S\n"_s << u"dd/mm/yyyy"_s
                                      << u"dd/mm/yyyy"_s << 0 << QString() << false;
        // The storage format loses its time part, from "mm/dd/yyyy hh:nn" to "mm/dd/yyyy", while
        // the display format is only trimmed and keeps its two-digit year.
        QTest::newRow("gravação cortada") << u"[Mascaras]\nData_gravacao=mm/dd/yyyy hh:nn\nData_display= dd/mm/yy \n"_s
                                          << u"mm/dd/yyyy"_s << u"dd/mm/yy"_s << 0 << QString() << false;
    }

    void espera_bloqueio_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("segundos");  // 0: refused
        // An absent key and a blank one both mean the default of 10 seconds.
        QTest::newRow("ausente") << QString() << 10;
        QTest::newRow("em branco") << u"Espera_bloqueio=  "_s << 10;
        QTest::newRow("trinta") << u"Espera_bloqueio=30"_s << 30;
        // Zero is itself refused as a wait, which is why 0 can mark the refused rows without
        // clashing with a valid result.
        QTest::newRow("zero") << u"Espera_bloqueio=0"_s << 0;
        QTest::newRow("texto") << u"Espera_bloqueio=dez"_s << 0;
    }

    void espera_bloqueio()
    {
        QFETCH(QString, valor);
        QFETCH(int, segundos);
        // The row supplies the whole line, key included, so an empty value leaves a blank line and
        // the key is truly missing.
        escreve_ini(u"[DataBase]\nProtocolo=sqlite\n"_s + valor + u"\n"_s);
        QString erro;
        const auto c = Configuracao::le(&erro);
        if (segundos == 0) {
            QVERIFY(!c);
            // The error must name the key, so that the user knows which line of the file to
            // correct.
            QVERIFY2(erro.contains(u"Espera_bloqueio"_s), qPrintable(erro));
        } else {
            QVERIFY2(c, qPrintable(erro));
            QCOMPARE(c->conexao.espera_bloqueio, segundos);
        }
    }

    void configuracao_ilegivel_tem_mensagem_propria()
    {
        // A folder in the file's place: there, but no file can be read from it (even by root).
        ScriptedMessages mensagens;
        QVERIFY(QDir(dir_.path()).mkpath(u"ILEGIVEL.INI"_s));
        define_caminho_ini(dir_.filePath(u"ILEGIVEL.INI"_s));
        const Inicio inicio = inicia_aplicacao();
        QVERIFY(!inicio.menu);
        QCOMPARE(inicio.status, 2);
        QCOMPARE(mensagens.texts().size(), 1);
        // Only the start of the message is fixed; the case leaves open what follows it.
        QVERIFY2(mensagens.last().startsWith(u"Não foi possível ler o arquivo de configuração "_s), qPrintable(mensagens.last()));
        QVERIFY(!db::Database::isOpen());
    }

    void banco_embutido_inutilizavel_data()
    {
        QTest::addColumn<QString>("banco");  // what Banco_de_Dados names
        QTest::addColumn<bool>("somenteLeitura");
        // One letter away from the dados.db that the case creates, so a good database sits beside
        // the wrong name and must not be picked up in its place.
        QTest::newRow("caminho digitado errado") << u"dadoss.db"_s << false;
        QTest::newRow("caminho vazio") << QString() << false;
        QTest::newRow("pasta") << u"."_s << false;
        QTest::newRow("arquivo somente leitura") << u"dados.db"_s << true;
    }

    void banco_embutido_inutilizavel()
    {
        QFETCH(QString, banco);
        QFETCH(bool, somenteLeitura);
        // The database is complete, with its schema, so the read-only row is refused for its
        // permissions and not for missing tables.
        const QString arquivo = cria_banco(u"dados.db"_s, true);
        if (somenteLeitura) QVERIFY(QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        ScriptedMessages mensagens;
        escreve_ini(u"[DataBase]\nProtocolo=sqlite\nBanco_de_Dados="_s + banco + u"\n"_s);
        const Inicio inicio = inicia_aplicacao();
        // Write permission comes back before the checks, since a failed QVERIFY leaves the
        // function at once and cleanup() still has to delete the file.
        QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(!inicio.menu);
        QCOMPARE(inicio.status, 3);
        QCOMPARE(mensagens.texts(), QStringList{u"Falha em estabelecer conexão com o Servidor de Dados."_s});
        QVERIFY(!db::Database::isOpen());
        // Nothing was created in the mistyped place.
        QVERIFY(!QFileInfo::exists(dir_.filePath(u"dadoss.db"_s)));
    }

    void banco_sem_as_tabelas_nomeia_as_ausentes()
    {
        // The database of the company's other modules, without this program's tables.
        const QString arquivo = cria_banco(u"outros.db"_s, false);
        {
            db::ConnectionSettings s;
            s.protocol = u"sqlite"_s;
            s.database = arquivo;
            QVERIFY(db::Database::open(s));
            // One foreign table is enough to make the database not empty. Start-up must then
            // report what is missing, whereas an entirely empty file is given the schema, as
            // banco_embutido_vazio_recebe_o_esquema() checks.
            db::executa(u"CREATE TABLE USUARIOS (U_COD CHAR(10))"_s);
            db::Database::close();
        }
        ScriptedMessages mensagens;
        escreve_ini(u"[DataBase]\nProtocolo=sqlite\nBanco_de_Dados=outros.db\n"_s);
        const Inicio inicio = inicia_aplicacao();
        QVERIFY(!inicio.menu);
        QCOMPARE(mensagens.texts().size(), 1);
        QVERIFY2(mensagens.last().startsWith(u"Tabelas não encontradas no Banco de Dados: "_s), qPrintable(mensagens.last()));
        // One absent table stands for the list, so the case does not depend on the order or number
        // of the names.
        QVERIFY(mensagens.last().contains(u"RECLINHA"_s));
        QVERIFY(!db::Database::isOpen());
    }

    void configuracao()
    {
        QFETCH(QString, ini);
        escreve_ini(ini);
        QString erro;
        const auto c = Configuracao::le(&erro);
        QVERIFY2(c, qPrintable(erro));
        // QTEST compares with the column of that name in the current row, so the names here must
        // match those declared in configuracao_data().
        QTEST(c->fmt_gravacao, "gravacao");
        QTEST(c->formato_data, "apresentacao");
        QTEST(c->conexao.port, "porta");
        QTEST(c->codigo_normal, "normal");
        QTEST(c->skin, "skin");
        // No row sets a printer route, so PRN is the default in all of them.
        QCOMPARE(c->rota_impressora, u"PRN"_s);
    }

    void porta_invalida_nomeia_a_chave()
    {
        ScriptedMessages mensagens;
        // "54x" must be refused whole and not read as 54. The case asks for a non-zero status
        // without fixing which one.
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
        // The text is the same as for an unusable embedded file: the user sees one message for
        // both kinds of failed connection.
        QCOMPARE(mensagens.texts(), QStringList{u"Falha em estabelecer conexão com o Servidor de Dados."_s});
    }

    // The mail password's key (the session's) and the web service password's key (read from the
    // file by the import) are one file: a relative name is taken beside the configuration file.
    void chave_ao_lado_da_configuracao_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperada");  // "@" stands for the configuration file's folder
        QTest::newRow("padrão") << QString() << u"@/bilheteria.key"_s;
        QTest::newRow("relativa") << u"Chave=chaves/estacao.key"_s << u"@/chaves/estacao.key"_s;
        QTest::newRow("absoluta") << u"Chave=/etc/bilheteria/estacao.key"_s << u"/etc/bilheteria/estacao.key"_s;
    }
    void chave_ao_lado_da_configuracao()
    {
        QFETCH(QString, valor);
        QFETCH(QString, esperada);
        escreve_ini(u"[DataBase]\nProtocolo=sqlite\n[Seguranca]\n"_s + valor + u"\n"_s);
        // The mark is replaced at run time because the temporary folder's name is not known when
        // the rows are built; the absolute row has no mark and stays as it is.
        esperada.replace(u'@', QFileInfo(dir_.path()).absoluteFilePath());
        QString erro;
        const auto c = Configuracao::le(&erro);
        QVERIFY2(c, qPrintable(erro));
        QCOMPARE(c->chave_cofre, esperada);
        // The import finds the key by reading the file again on its own, so both routes are held
        // to the same path. If they differed, the two passwords would be encrypted under different
        // key files.
        QCOMPARE(integracao::cofre_do_ini(caminho_ini()).caminho(), esperada);
    }

    void senha_do_ambiente()
    {
        escreve_ini(u"[DataBase]\nSenha=arquivo\n"_s);
        // The file says "arquivo" and the environment "ambiente", so the result shows which one
        // wins.
        qputenv(variavel_senha_banco, "ambiente");
        QString erro;
        const auto c = Configuracao::le(&erro);
        // Removed before the comparison, because a failed QCOMPARE returns at once and the
        // variable would leak into the cases that follow.
        qunsetenv(variavel_senha_banco);
        QCOMPARE(c->conexao.password, u"ambiente"_s);
    }

    void banco_embutido_vazio_recebe_o_esquema()
    {
        cria_banco(u"dados.db"_s, false);
        ScriptedMessages mensagens;
        escreve_ini(u"[DataBase]\nProtocolo=sqlite\nBanco_de_Dados=dados.db\n[Mascaras]\nData_gravacao=mm/dd/yyyy\n"_s);
        const Inicio inicio = inicia_aplicacao();
        QVERIFY2(inicio.menu, qPrintable(mensagens.texts().join(u'|')));
        // The relative name in the file is resolved against the configuration file's folder, not
        // the working directory.
        QCOMPARE(db::Database::settings().database, dir_.filePath(u"dados.db"_s));
        QCOMPARE(db::versao_esquema(), db::versao_esquema_atual);
        // The storage format has to reach the session as well as the configuration, and it differs
        // from the default so that a missed copy would show.
        QCOMPARE(Session::current().fmt_gravacao, u"mm/dd/yyyy"_s);
        auto* para1 = inicio.menu->findChild<QTableWidget*>(u"para1"_s);
        QCOMPARE(para1->rowCount(), 17);
        // Column 0 holds the label, padded with trailing blanks, and column 1 the value; the
        // comparison includes the padding.
        QCOMPARE(para1->item(4, 0)->text(), u"Protocolo     "_s);
        QCOMPARE(para1->item(4, 1)->text(), u"sqlite"_s);
        QCOMPARE(para1->item(6, 1)->text(), u"0"_s);
        QCOMPARE(para1->item(11, 1)->text(), u"1 - Matricial"_s);
        // The cell holds the control character itself, not a printable spelling such as #12.
        QCOMPARE(para1->item(15, 1)->text(), QString(QChar(12)));
        auto* painel3 = inicio.menu->findChild<QLabel*>(u"painel3"_s);
        QVERIFY(painel3->text().startsWith(u"25/06/2019 ("_s));
    }
};

QTEST_MAIN(TstInicio)
#include "tst_inicio.moc"
