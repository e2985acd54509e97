// The embedded database's file locks: nothing in the process but the connection may open the
// database's files (a descriptor closed anywhere drops every lock of the process on the file, and
// another process closing the database then deletes the -wal that this one still writes into), and
// when the locks are lost all the same the connection is reopened before anything is written.
#include "common/db/database.h"
#include "common/db/db_error.h"
#include "common/db/query.h"
#include "common/db/transaction.h"
#include "common/db/travas_sqlite.h"
#include "common/forms/escolha_de_arquivo.h"
#include "support/scripted_messages.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <unistd.h>

namespace {
int linhas()
{
    return db::valor_unico(QStringLiteral("SELECT COUNT(*) FROM T_TRAVA")).toInt();
}

void grava(int valor)
{
    db::Transaction t;
    db::executa(QStringLiteral("INSERT INTO T_TRAVA (X) VALUES (?)"), {valor});
    t.commit();
}

// What a file dialog sniffing types or any stray reader does: opens the file and closes it again.
void abre_e_fecha_arquivos_do_banco(const QString& banco)
{
    for (const char* sufixo : {"", "-wal", "-shm"}) {
        QFile arquivo(banco + QLatin1String(sufixo));
        if (arquivo.open(QIODevice::ReadOnly)) arquivo.read(16);
    }
}

// Another process reads the database and closes it: as the last user it checkpoints and deletes
// the -wal, unless this process still holds its locks.
void outro_processo_le(const QString& banco)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {banco, QStringLiteral("SELECT COUNT(*) FROM T_TRAVA;")});
    QVERIFY2(sqlite.waitForFinished(20000), "sqlite3 não terminou");
    QCOMPARE(sqlite.exitCode(), 0);
}
}  // namespace

class TstTravasSqlite : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> pasta_;
    QString banco_;

    void abre()
    {
        db::ConnectionSettings s;
        s.protocol = QStringLiteral("sqlite");
        s.database = banco_;
        QString erro;
        QVERIFY2(db::Database::open(s, &erro, db::Abertura::CriaArquivo), qPrintable(erro));
    }

    // Closes the program's connection and counts what really reached the file.
    int linhas_depois_de_reabrir()
    {
        db::Database::close();
        abre();
        return linhas();
    }

private slots:
    void init()
    {
        pasta_ = std::make_unique<QTemporaryDir>();
        banco_ = pasta_->filePath(QStringLiteral("bilheteria.db"));
        abre();
        db::executa(QStringLiteral("CREATE TABLE T_TRAVA (X INTEGER)"));
        grava(1);
        QVERIFY(!db::Database::arquivos_em_risco());
    }

    void cleanup() { db::Database::close(); }

    void dialogo_na_pasta_do_banco_nao_abre_seus_arquivos()
    {
        std::unique_ptr<QFileDialog> dialogo(novo_dialogo_de_arquivo(nullptr, QStringLiteral("Abrir"),
                                                                     QStringLiteral("Todos os arquivos (*)"), false));
        dialogo->setViewMode(QFileDialog::Detail);  // the Type column asks every file's type too
        QSignalSpy carregou(dialogo.get(), &QFileDialog::directoryEntered);
        auto* arquivos = dialogo->findChild<QFileSystemModel*>();
        QVERIFY(arquivos);
        QSignalSpy lista(arquivos, &QFileSystemModel::directoryLoaded);
        dialogo->setDirectory(pasta_->path());
        dialogo->show();
        QTRY_VERIFY(!lista.isEmpty());
        // Let the model's thread fetch every icon and type it wants.
        QTest::qWait(300);
        const QModelIndex raiz = arquivos->index(pasta_->path());
        QVERIFY(arquivos->rowCount(raiz) >= 2);  // the database and its -wal and -shm are there...
        auto* vista = dialogo->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
        QVERIFY(vista);
        QCOMPARE(vista->model()->rowCount(vista->rootIndex()), 0);  // ...but not offered
        dialogo->reject();

        QVERIFY(!db::Database::arquivos_em_risco());
        outro_processo_le(banco_);
        grava(2);
        QCOMPARE(linhas_depois_de_reabrir(), 2);
    }

    void escolher_o_proprio_banco_e_recusado()
    {
        ScriptedMessages mensagens;
        for (const QString& nome : {banco_, banco_ + QStringLiteral("-wal")}) {
            const auto anterior = define_escolha_de_arquivo([&](QWidget*, const QString&, const QString&) { return nome; });
            QCOMPARE(escolhe_arquivo(nullptr, QStringLiteral("Abrir"), QStringLiteral("(*)")), QString());
            QCOMPARE(escolhe_arquivo_para_gravar(nullptr, QStringLiteral("Salvar"), QStringLiteral("(*)")), QString());
            define_escolha_de_arquivo(anterior);
        }
        QCOMPARE(mensagens.texts().size(), 4);
        QVERIFY(mensagens.texts().constFirst().contains(QStringLiteral("banco de dados")));
        QVERIFY(!db::Database::arquivos_em_risco());
    }

    void nomes_dos_arquivos_do_banco()
    {
        const QString outro = pasta_->filePath(QStringLiteral("VENDAS.TXT"));
        QFile(outro).open(QIODevice::WriteOnly);
        QVERIFY(QFile::link(banco_, pasta_->filePath(QStringLiteral("atalho.db"))));
        QCOMPARE(::link(QFile::encodeName(banco_).constData(),
                        QFile::encodeName(pasta_->filePath(QStringLiteral("outro_nome.db"))).constData()), 0);
        struct Caso { QString caminho; bool do_banco; };
        const QList<Caso> casos{
            {banco_, true},
            {banco_ + QStringLiteral("-wal"), true},
            {banco_ + QStringLiteral("-shm"), true},
            {banco_ + QStringLiteral("-journal"), true},
            {pasta_->filePath(QStringLiteral("sub/../bilheteria.db")), true},
            {pasta_->filePath(QStringLiteral("atalho.db")), true},
            {pasta_->filePath(QStringLiteral("outro_nome.db")), true},
            {outro, false},
            {pasta_->filePath(QStringLiteral("bilheteria.db.bak")), false},
            {QString(), false},
        };
        QDir(pasta_->path()).mkdir(QStringLiteral("sub"));
        for (const Caso& caso : casos) QVERIFY2(db::e_arquivo_do_banco(caso.caminho, banco_) == caso.do_banco, qPrintable(caso.caminho));
    }

    // Locks lost all the same (here by the test itself): the next write reopens the connection
    // first, whether or not another process has deleted the -wal meanwhile.
    void travas_perdidas_reabrem_a_conexao_antes_de_gravar_data()
    {
        QTest::addColumn<bool>("outro_processo");
        QTest::newRow("sozinho") << false;
        QTest::newRow("outro processo fecha o banco") << true;
    }
    void travas_perdidas_reabrem_a_conexao_antes_de_gravar()
    {
        QFETCH(bool, outro_processo);
        abre_e_fecha_arquivos_do_banco(banco_);
        QVERIFY(db::situacao_dos_arquivos(banco_).trava_perdida);
        if (outro_processo) {
            outro_processo_le(banco_);
            QVERIFY(db::Database::arquivos_em_risco());
        }
        grava(2);
        QVERIFY(!db::Database::arquivos_em_risco());
        outro_processo_le(banco_);
        grava(3);
        QCOMPARE(linhas_depois_de_reabrir(), 3);
    }

    // Lost in the middle of an operation: its commit is refused, nothing of it stored, and the
    // next operation goes through on a new connection.
    void commit_sem_travas_e_recusado()
    {
        ScriptedMessages mensagens;
        try {
            db::Transaction t;
            db::executa(QStringLiteral("INSERT INTO T_TRAVA (X) VALUES (2)"));
            abre_e_fecha_arquivos_do_banco(banco_);
            t.commit();
            QFAIL("gravou sem as travas do banco");
        } catch (const db::DbError& erro) {
            QCOMPARE(erro.falha(), db::Falha::ConexaoPerdida);
        }
        outro_processo_le(banco_);
        grava(3);
        QCOMPARE(linhas_depois_de_reabrir(), 2);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TstTravasSqlite tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_travas_sqlite.moc"
