/*
 * Points descriptor 2 at a temporary file while `trabalho` runs, flushing stderr before each
 * switch so that buffered text lands on the right side.
 */
#include "support/erro_padrao.h"
#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

QString erro_padrao_de(const std::function<void()>& trabalho)
{
    QTemporaryFile arquivo;
    if (!arquivo.open()) return {};
    std::fflush(stderr);
    const int original = dup(STDERR_FILENO);
    dup2(arquivo.handle(), STDERR_FILENO);
    trabalho();
    std::fflush(stderr);
    dup2(original, STDERR_FILENO);
    close(original);
    arquivo.seek(0);
    return QString::fromUtf8(arquivo.readAll());
}
