/*
 * Picks the path of the configuration file from the program's path by testing which candidates
 * exist.
 */
#include "common/local_da_configuracao.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString arquivo_de_configuracao(const LugaresDaConfiguracao& lugares)
{
    const QFileInfo exe(lugares.executavel);
    const QString nome = exe.completeBaseName();
    const QString ao_lado = QDir(exe.absolutePath()).filePath(nome + QStringLiteral(".INI"));
    // Outside "bin" this path is returned even when no such file exists.
    if (QFileInfo::exists(ao_lado) || QDir(exe.absolutePath()).dirName() != u"bin") return ao_lado;
    const QString do_usuario = QDir(lugares.pasta_do_usuario).filePath(nome + u'/' + nome + QStringLiteral(".INI"));
    // An empty folder would make do_usuario relative to the current directory, so it is ruled out
    // before the file counts.
    if (!lugares.pasta_do_usuario.isEmpty() && QFileInfo::exists(do_usuario)) return do_usuario;
    return QDir(lugares.pasta_do_sistema).filePath(nome + u'/' + nome + QStringLiteral(".INI"));
}

QString arquivo_de_configuracao()
{
    return arquivo_de_configuracao({QCoreApplication::applicationFilePath(),
                                    QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)});
}
