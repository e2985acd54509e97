#pragma once
#include <functional>

namespace db {
class DbError;
}

// The server's own words of a failure told in the system's words, on the standard error output
// (nothing when the text shown is the server's).
void registra_texto_do_servidor(const db::DbError& erro);

// Tells the user a failed database operation: the error's text in an error box (the system's
// words for a lock, a lost connection or a duplicate key), the server's own words of those on
// the standard error output.
void mostra_falha(const db::DbError& erro);

// Runs a handler's database work; a DbError ends it, told by mostra_falha. Returns false when it
// failed. Event handlers call this: exceptions must not cross Qt's event loop.
bool protegido(const std::function<void()>& trabalho);
