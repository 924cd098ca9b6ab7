#pragma once

#include "platform/core/Status.h"

namespace cw::data {

class Connection;

// One unit of work on a connection: what is written while the object lives becomes part of the
// database together, at commit(), or not at all: going out of scope without a commit (an early
// return, a failed step) rolls everything back. Transactions nest; an inner one commits into its
// outer one, and an inner rollback undoes only the inner writes. Writing many rows inside one
// transaction also costs one disk sync instead of one per row.
//
// Result sets keep in memory what was posted through them; after a rollback, reopen those that
// wrote inside the transaction.
class Transaction final {
public:
    explicit Transaction(Connection* connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Whether the transaction could begin; a transaction that did not begin commits nothing.
    const Status& status() const { return m_status; }
    // Makes the writes permanent (or part of the outer transaction). Once only.
    Status commit();
    // Undoes the writes now, instead of at the end of the scope.
    void rollback();

private:
    Connection* m_connection;
    int m_level = 0;
    bool m_active = false;
    Status m_status = Status::ok();
};

} // namespace cw::data
