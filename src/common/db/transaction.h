#pragma once

namespace db {

// One business operation's writes. Commits only when told to; going out of scope uncommitted
// (a statement threw, the handler returned early) rolls back everything it did.
// Nested transactions join the outermost one, which alone commits or rolls back.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws DbError when the server refuses the commit (then everything is rolled back).
    void commit();

    static bool active();

private:
    bool outermost_ = false;
    bool done_ = false;
};

}  // namespace db
