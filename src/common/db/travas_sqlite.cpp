#include "common/db/travas_sqlite.h"
#include <QFile>
#include <QFileInfo>
#include <array>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {
const std::array<QString, 4> companheiros{QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                          QStringLiteral("-journal")};

// The path the kernel shows for an open file: the absolute path with symbolic links resolved.
QString caminho_real(const QString& caminho)
{
    const QFileInfo info(caminho);
    const QString canonico = info.canonicalFilePath();  // realpath(): stats, never opens
    if (!canonico.isEmpty()) return canonico;
    const QString pasta = QFileInfo(info.absolutePath()).canonicalFilePath();
    return pasta.isEmpty() ? info.absoluteFilePath() : pasta + u'/' + info.fileName();
}

// What the process's descriptors show of the database's files.
struct Descritores {
    bool shm_aberto = false;  // the connection works in WAL mode: it maps the -shm
    bool removido = false;
};

Descritores descritores(const QString& banco)
{
    Descritores d;
    DIR* pasta = opendir("/proc/self/fd");
    if (!pasta) return d;
    const QByteArray shm = QFile::encodeName(banco + QStringLiteral("-shm"));
    QList<QByteArray> removidos;
    for (const QString& sufixo : companheiros)
        removidos.append(QFile::encodeName(banco + sufixo) + " (deleted)");
    char alvo[4096];
    while (const dirent* entrada = readdir(pasta)) {
        if (entrada->d_name[0] == '.') continue;
        const ssize_t n = readlinkat(dirfd(pasta), entrada->d_name, alvo, sizeof alvo - 1);
        if (n <= 0) continue;
        const QByteArray link(alvo, n);
        if (link == shm) d.shm_aberto = true;
        else if (removidos.contains(link)) d.removido = true;
    }
    closedir(pasta);
    return d;
}

// /proc/locks lines: "1: POSIX  ADVISORY  READ 1234 fe:00:10955447 128 128". The device is
// matched loosely (overlay file systems show another one than stat()); the inode and pid decide.
bool processo_tem_trava(ino_t inode)
{
    QFile travas(QStringLiteral("/proc/locks"));
    if (!travas.open(QIODevice::ReadOnly)) return true;  // cannot tell: do not raise an alarm
    const QByteArray pid = QByteArray::number(qint64(getpid()));
    const QByteArray sufixo = ':' + QByteArray::number(quint64(inode));
    // A /proc file shows size 0: read it whole rather than up to its "end".
    const QList<QByteArray> linhas = travas.readAll().split('\n');
    for (const QByteArray& linha : linhas) {
        const QList<QByteArray> campos = linha.simplified().split(' ');
        // "N:", "POSIX", "ADVISORY", "READ", pid, device:inode, start, end (a blocked waiter has "->" first)
        const qsizetype base = campos.size() > 1 && campos.at(1) == "->" ? 1 : 0;
        if (campos.size() < base + 6 || campos.at(base + 1) != "POSIX") continue;
        if (campos.at(base + 4) == pid && campos.at(base + 5).endsWith(sufixo)) return true;
    }
    return false;
}
}  // namespace

SituacaoDosArquivos situacao_dos_arquivos(const QString& caminho_do_banco)
{
    SituacaoDosArquivos situacao;
    const QString banco = caminho_real(caminho_do_banco);
    const Descritores d = descritores(banco);
    situacao.arquivo_removido = d.removido;
    // Before its first read in WAL mode a connection holds no lock, and needs none: there is no
    // -wal of its own yet.
    struct stat st {};
    if (d.shm_aberto && ::stat(QFile::encodeName(banco).constData(), &st) == 0)
        situacao.trava_perdida = !processo_tem_trava(st.st_ino);
    return situacao;
}

bool e_arquivo_do_banco(const QString& caminho, const QString& caminho_do_banco)
{
    if (caminho.isEmpty() || caminho_do_banco.isEmpty()) return false;
    const QString alvo = caminho_real(caminho);
    const QString banco = caminho_real(caminho_do_banco);
    for (const QString& sufixo : companheiros)
        if (alvo == banco + sufixo) return true;
    // Another name of the same file (a hard link) is the same file.
    const QFileInfo info(alvo);
    if (!info.exists()) return false;
    struct stat a {}, b {};
    return ::stat(QFile::encodeName(alvo).constData(), &a) == 0
           && ::stat(QFile::encodeName(banco).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace db
