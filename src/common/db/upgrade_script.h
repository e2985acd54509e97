#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <functional>

// The built-in upgrade script that brings an older database up to the tables and columns this
// version needs. Every statement that fails is taken as "already in place", so it can run any
// number of times.
namespace db {

// Kind of a statement, by the start of its first line.
enum class TipoComando { CriacaoTabela, CriacaoIndice, AlteracaoTabela, Atualizacao, Outro };

// Result of one kind: applied now, or failed (already in place).
struct ContagemComando {
    int realizada = 0;
    int ok = 0;
    bool operator==(const ContagemComando&) const = default;
};

// The eight counters of one run.
struct ResultadoVerificacao {
    std::array<ContagemComando, 4> contagens{};

    ContagemComando& operator[](TipoComando t) { return contagens[std::size_t(t)]; }
    const ContagemComando& operator[](TipoComando t) const { return contagens[std::size_t(t)]; }
    bool operator==(const ResultadoVerificacao&) const = default;
};

// Runs one statement text; true when the server accepted it.
using ExecutorComando = std::function<bool(const QString& sql)>;
// Receives "<first line of the statement>..." before each statement.
using ProgressoVerificacao = std::function<void(const QString& texto)>;

// The script's lines as kept by the program, empty lines included.
const QStringList& script_atualizacao();

// Groups script lines into statement buffers: lines are trimmed, empty and "//" lines skipped, a
// line containing ";" completes the buffer, and every buffer line is cut at its first ";".
// What is left after the last line forms a final buffer.
QList<QStringList> separa_comandos(const QStringList& linhas);

// Kind of a buffer by its first line (case-insensitive prefix).
TipoComando classifica_comando(const QStringList& buffer);

// Rewrites the generic types DATE and NUMBER(p,s) of one line for the protocol of the connection.
QString ajusta_tipos(const QString& linha, const QString& protocolo);

// Splits a buffer at each line that starts a new statement (CREATE, ALTER or UPDATE), so that
// servers accepting one statement per text can run a batch part by part.
QList<QStringList> divide_lote(const QStringList& buffer);

// Runs one statement in its own transaction on the program's connection; errors are absorbed.
bool executa_comando(const QString& sql);

// Runs the script lines: splits, classifies, rewrites types and executes each statement,
// counting per kind. A statement of no known kind is not executed and counts nowhere.
ResultadoVerificacao executa_script(const QStringList& linhas, const QString& protocolo,
                                    const ExecutorComando& executor = executa_comando,
                                    const ProgressoVerificacao& progresso = {});

// The built-in script on the program's connection, with the connection's protocol.
ResultadoVerificacao verifica_tabelas(const ProgressoVerificacao& progresso = {});

}  // namespace db
