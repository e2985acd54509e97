#pragma once
#include "common/db/db_error.h"
#include <QString>
#include <functional>
#include <optional>

namespace db {

// One business operation's writes. Commits only when told to; going out of scope uncommitted
// (a statement threw, the handler returned early) rolls back everything it did.
// Nested transactions join the outermost one, which alone talks to the server. An inner one
// abandoned uncommitted dooms the whole operation: the statements after it are refused and every
// commit() up to the outermost throws DbError, so nothing of the operation is stored.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws DbError when the operation is doomed or the server refuses the commit (then
    // everything is rolled back).
    void commit();

    static bool active();
    // True when the open operation can no longer commit.
    static bool condenada();
    // Dooms the open operation (no-op outside one) and rolls it back on the server at once, so
    // that the server is out of the failed transaction before the statements of the unwinding
    // handlers are released. `motivo` and `falha` are what the later commit() throws (the
    // latest failure's, when several are told).
    static void condena(const QString& motivo, Falha falha = Falha::Comando, const QString& servidor = {});
    // Throws the doomed operation's DbError; used before running a statement inside it.
    static void recusa_se_condenada(const QString& statement);
    // When a tenta() is running: takes the server back to its savepoint after a statement it
    // rejected with `motivo` and returns true (the operation goes on). False when no tenta() is
    // running or the server could not go back (then the caller dooms the operation).
    static bool volta_ao_ponto_de_salvamento(const QString& motivo);

private:
    bool outermost_ = false;
    bool done_ = false;
};

// Runs `trabalho` inside the open Transaction so that a statement the server rejects undoes only
// what `trabalho` wrote and the operation goes on: a savepoint before it, back to the savepoint
// when anything in it failed (a rejected statement, even one `trabalho` caught itself, or an
// inner Transaction it abandoned), the savepoint released at the end. Returns the rejection, or
// nothing when `trabalho` went through whole.
// Only rejected statements are absorbed: a lock that ran out or a lost connection dooms the
// operation and is thrown as everywhere else. Throws DbError outside a Transaction.
std::optional<DbError> tenta(const std::function<void()>& trabalho);

}  // namespace db
