/*
 * Builds a per-user folder path in the temporary folder and exports it only once what exists there
 * has been checked.
 */
#include "shell/pasta_de_execucao.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

void garante_pasta_de_execucao()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const QByteArray pasta = QFile::encodeName(QDir::tempPath()) + "/bilheteria-runtime-" + QByteArray::number(getuid());
    mkdir(pasta.constData(), 0700);
    struct stat estado {};
    // lstat does not follow a symbolic link, so a link fails S_ISDIR.
    if (lstat(pasta.constData(), &estado) != 0 || !S_ISDIR(estado.st_mode) || estado.st_uid != getuid()
        || (estado.st_mode & 0077) != 0)
        return;
    qputenv("XDG_RUNTIME_DIR", pasta);
}
