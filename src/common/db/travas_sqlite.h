#pragma once
#include <QString>

namespace db {

// An SQLite database in WAL mode stays consistent across processes only while each connection
// holds its POSIX locks on the database file and its -shm. Those locks belong to the process,
// not to the descriptor: closing ANY descriptor of the file (a file dialog guessing a type, an
// icon lookup) drops them all. Another process closing the database then believes it is the last
// user, checkpoints and deletes the -wal, and every later commit of this process goes into the
// deleted file and is lost. This looks at what the process still holds, without opening the
// database's files.
struct SituacaoDosArquivos {
    bool trava_perdida = false;     // the process no longer holds a lock on the database file
    bool arquivo_removido = false;  // a descriptor of the process points at a deleted database, -wal or -shm
    bool em_risco() const { return trava_perdida || arquivo_removido; }
};

// Reads /proc/self/fd and /proc/locks. Where they cannot be read, nothing is reported at risk.
SituacaoDosArquivos situacao_dos_arquivos(const QString& caminho_do_banco);

// True when `caminho` names the database file or one of its companions (-wal, -shm, -journal).
bool e_arquivo_do_banco(const QString& caminho, const QString& caminho_do_banco);

}  // namespace db
