// The private runtime folder set before the application starts when XDG_RUNTIME_DIR is unset, so
// that Qt does not warn on every run.
#include "shell/pasta_de_execucao.h"
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Checks how garante_pasta_de_execucao() sets XDG_RUNTIME_DIR: it creates a private folder when
// the variable is unset, declines one that others can read, and leaves an existing value alone.
// init() restores the environment before each case, but the temporary folder is shared by all of
// them, so what one case leaves there reaches the next.
class TstPastaDeExecucao : public QObject {
    Q_OBJECT
    QTemporaryDir temporaria_;
    QString pasta() const { return temporaria_.filePath(u"bilheteria-runtime-%1"_s.arg(getuid())); }
    // Gives the permission bits, or -1 when the path cannot be read, which matches no real mode.
    static int modo(const QString& caminho)
    {
        struct stat estado {};
        return stat(QFile::encodeName(caminho).constData(), &estado) == 0 ? int(estado.st_mode & 0777) : -1;
    }

private slots:
    void init()
    {
        qputenv("TMPDIR", QFile::encodeName(temporaria_.path()));
        qunsetenv("XDG_RUNTIME_DIR");
    }

    void semAVariavelCriaUmaPastaPrivada()
    {
        garante_pasta_de_execucao();
        QCOMPARE(qEnvironmentVariable("XDG_RUNTIME_DIR"), pasta());
        QCOMPARE(modo(pasta()), 0700);
        // Set before the query below, which is when Qt would warn.
        QTest::failOnWarning(QRegularExpression(u"XDG_RUNTIME_DIR"_s));
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), pasta());
        // A second run uses the folder as it is.
        qunsetenv("XDG_RUNTIME_DIR");
        garante_pasta_de_execucao();
        QCOMPARE(qEnvironmentVariable("XDG_RUNTIME_DIR"), pasta());
    }

    void pastaAbertaAOutrosFicaDeLado()
    {
        QVERIFY(QDir().mkpath(pasta()));
        // Mode 0705: others may list and enter.
        QVERIFY(QFile::setPermissions(pasta(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                                   | QFile::ExeOther));
        garante_pasta_de_execucao();
        QVERIFY(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"));
        // Otherwise variavelDefinidaFica() would find this folder and fail.
        QVERIFY(QDir(pasta()).removeRecursively());
    }

    void variavelDefinidaFica()
    {
        qputenv("XDG_RUNTIME_DIR", "/run/user/4242");
        garante_pasta_de_execucao();
        QCOMPARE(qEnvironmentVariable("XDG_RUNTIME_DIR"), u"/run/user/4242"_s);
        QVERIFY(!QFileInfo::exists(pasta()));
    }
};

QTEST_GUILESS_MAIN(TstPastaDeExecucao)
#include "tst_pasta_de_execucao.moc"
