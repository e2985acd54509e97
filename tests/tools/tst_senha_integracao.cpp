// The web service password tool: without the key file it says first that a new key would be one the
// other workstations do not hold, and from a pipe makes it only with --cria-chave.
#include "trips/cliente_integracao.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
struct Saida {
    int status = -1;
    QString erro;
};

// The tool on `ini`, the password given through a pipe.
Saida roda(const QStringList& argumentos, const QByteArray& entrada)
{
    QProcess p;
    p.start(QStringLiteral(BIL_SENHA_INTEGRACAO), argumentos);
    p.write(entrada);
    p.closeWriteChannel();
    if (!p.waitForFinished(20000)) return {};
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
}

QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class TstSenhaIntegracao : public QObject {
    Q_OBJECT

private slots:
    void chave_nova_so_com_a_opcao()
    {
        QTemporaryDir pasta;
        const QString ini = pasta.filePath(u"bilheteria.INI"_s);
        const QByteArray antes = "[Integracao]\nEndereco=http://h/x\n";
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(antes);
        f.close();
        const QString chave = pasta.filePath(u"bilheteria.key"_s);
        const QString aviso = Cofre(chave).aviso_de_chave_nova();

        Saida s = roda({ini}, "Segredo#1\n");
        QCOMPARE(s.status, 1);
        QVERIFY2(s.erro.startsWith(aviso + u'\n'), qPrintable(s.erro));
        QVERIFY(s.erro.contains(u"Nada foi gravado"_s));
        QVERIFY(!QFile::exists(chave));
        QCOMPARE(conteudo(ini), antes);

        s = roda({u"--cria-chave"_s, ini}, "Segredo#1\n");
        QCOMPARE(s.status, 0);
        QVERIFY2(s.erro.startsWith(aviso), qPrintable(s.erro));
        QCOMPARE(integracao::configuracao_do_ini(QSettings(ini, QSettings::IniFormat)).senha, u"Segredo#1"_s);

        // With the key there, nothing is said about it.
        s = roda({ini}, "outra\n");
        QCOMPARE(s.status, 0);
        QVERIFY2(!s.erro.contains(u"chave"_s), qPrintable(s.erro));
        QCOMPARE(integracao::configuracao_do_ini(QSettings(ini, QSettings::IniFormat)).senha, u"outra"_s);
    }
};

QTEST_GUILESS_MAIN(TstSenhaIntegracao)
#include "tst_senha_integracao.moc"
