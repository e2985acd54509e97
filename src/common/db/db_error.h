#pragma once
#include <QByteArray>
#include <QString>
#include <exception>

class QSqlError;

namespace db {

// What kind of failure a DbError is, for the few callers that act on it.
enum class Falha {
    Comando,         // the server rejected the statement (syntax, constraint, ...)
    Bloqueio,        // another workstation held the rows beyond the bounded lock wait
    ConexaoPerdida,  // the connection to the server broke; it is reopened on the next action
    ChaveDuplicada,  // a row with the same primary or unique key exists already
};

// A statement the server rejected; `text` is the text shown to the user: the server's own words,
// or the system's words for a lock, a lost connection or a duplicate key, whose server text is
// kept apart (`servidor`) for the standard error output.
class DbError : public std::exception {
public:
    DbError(QString text, QString statement = {}, Falha falha = Falha::Comando, QString servidor = {})
        : text_(std::move(text)), statement_(std::move(statement)), falha_(falha), servidor_(std::move(servidor)),
          what_(text_.toUtf8()) {}
    const QString& text() const { return text_; }
    const QString& statement() const { return statement_; }
    Falha falha() const { return falha_; }
    // The server's own words (the shown text when the server's words are what is shown).
    const QString& servidor() const { return servidor_.isEmpty() ? text_ : servidor_; }
    // For handlers that show their own text for a rejected statement ("Algum erro ocorreu ao
    // tentar inserir na tabela."): that text for Falha::Comando, this error's text for a lock, a
    // lost connection or a duplicate key, which the user must be told as such.
    QString texto_ou(const QString& proprio) const { return falha_ == Falha::Comando ? proprio : text_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    QString text_;
    QString statement_;
    Falha falha_;
    QString servidor_;
    QByteArray what_;
};

// The messages of the failures told in the system's words.
inline QString mensagem_bloqueio()
{
    return QStringLiteral("Outra estação de trabalho está usando estes registros; tente novamente.");
}
inline QString mensagem_conexao_perdida()
{
    return QStringLiteral("A conexão com o Servidor de Dados foi perdida. Tente novamente.");
}
inline QString mensagem_chave_duplicada() { return QStringLiteral("Registro já existe"); }
// A change that matched no row: the record was deleted, or one of the columns changed, by another
// workstation since it was read.
inline QString mensagem_registro_alterado()
{
    return QStringLiteral("Registro alterado ou excluído por outra estação de trabalho");
}

// The server's own words of a driver error: its database text without the driver's
// "Unable to fetch row" / "Unable to execute statement"; the driver's text only when the server
// said nothing.
QString texto_do_servidor(const QSqlError& erro);

// A DbError for a statement that failed on the program's connection: classifies it (a lock wait
// that ran out, a lost connection, a duplicate key, any other rejection), rolls back and dooms
// the open transaction, and marks a lost connection for reopening. Code that runs its own
// QSqlQuery on the connection throws what this returns.
DbError erro_do_servidor(const QSqlError& erro, const QString& statement);

}  // namespace db
