// Where the program looks for its configuration file: beside the executable in a build, the user's
// folder and then the workstation's when installed.
#include "common/local_da_configuracao.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TstLocalDaConfiguracao : public QObject {
    Q_OBJECT

private slots:
    void arquivoEscolhido_data();
    void arquivoEscolhido();
};

void TstLocalDaConfiguracao::arquivoEscolhido_data()
{
    // Paths under a temporary folder: the executable's, and the files that exist there.
    QTest::addColumn<QString>("executavel");
    // Files that exist before the call, relative to the temporary folder. The executable itself is
    // not created; its path is just passed on.
    QTest::addColumn<QStringList>("existentes");
    QTest::addColumn<QString>("escolhido");
    // The expected file does not exist here and the workstation's does, so in a build the location
    // alone decides, not which files are present.
    QTest::newRow("compilação: ao lado do executável") << u"build/src/app/bilheteria"_s << QStringList{u"etc/bilheteria/bilheteria.INI"_s}
                                                      << u"build/src/app/bilheteria.INI"_s;
    QTest::newRow("instalado: do usuário antes da estação")
        << u"usr/bin/bilheteria"_s << QStringList{u"config/bilheteria/bilheteria.INI"_s, u"etc/bilheteria/bilheteria.INI"_s}
        << u"config/bilheteria/bilheteria.INI"_s;
    QTest::newRow("instalado: da estação") << u"usr/bin/bilheteria"_s << QStringList{u"etc/bilheteria/bilheteria.INI"_s}
                                           << u"etc/bilheteria/bilheteria.INI"_s;
    // With no file anywhere the function must still return a path, and it is the workstation's.
    QTest::newRow("instalado, nenhum: o da estação é o nomeado") << u"usr/bin/bilheteria"_s << QStringList{}
                                                                  << u"etc/bilheteria/bilheteria.INI"_s;
    QTest::newRow("instalado, com um ao lado: o ao lado")
        << u"opt/bil/bin/bilheteria"_s << QStringList{u"opt/bil/bin/bilheteria.INI"_s, u"config/bilheteria/bilheteria.INI"_s}
        << u"opt/bil/bin/bilheteria.INI"_s;
}

void TstLocalDaConfiguracao::arquivoEscolhido()
{
    QFETCH(QString, executavel);
    QFETCH(QStringList, existentes);
    QFETCH(QString, escolhido);
    // Removed with its contents at the end of each row, so files made for one row cannot sway the
    // next.
    QTemporaryDir raiz;
    const QDir d(raiz.path());
    for (const QString& f : existentes) {
        // Opening for writing creates the file but not its folders, so the folders come first. The
        // file stays empty: its presence is what counts.
        QVERIFY(d.mkpath(QFileInfo(f).path()));
        QFile arquivo(d.filePath(f));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
    }
    // The second and third members are base folders; the expected paths show that
    // "bilheteria/bilheteria.INI" is added below them.
    QCOMPARE(arquivo_de_configuracao({d.filePath(executavel), d.filePath(u"config"_s), d.filePath(u"etc"_s)}),
             d.filePath(escolhido));
}

QTEST_GUILESS_MAIN(TstLocalDaConfiguracao)
#include "tst_local_da_configuracao.moc"
