#pragma once
#include <QString>
#include <QStringList>

// The start every database tool shares: one argument naming the configuration file, whose database
// is opened (an embedded file is created when missing). Messages go to the standard error output
// prefixed by the tool's name.
namespace ferramenta {

// Opens the database of the configuration file named by `argumentos` (the program's arguments).
// On failure the message is already written and the result is false.
bool abre_banco(const QString& programa, const QStringList& argumentos);

// Writes "<programa>: <mensagem>", closes the database and returns the exit status 1.
int falha(const QString& programa, const QString& mensagem);

}  // namespace ferramenta
