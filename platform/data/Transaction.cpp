/*
 * Implements nested transactions as named savepoints. Each level is the connection's depth plus
 * one: the constructor issues SAVEPOINT cw_tx_N, commit releases it, and rollback rolls back to it
 * and then releases it. Every path that ends a level writes the depth back, so the next
 * Transaction on the connection picks the right name.
 */
#include "platform/data/Transaction.h"

#include "platform/data/Connection.h"
#include "platform/data/Statement.h"

#include <sqlite3.h>

namespace cw::data {
namespace {

// Savepoints nest where BEGIN does not; the outermost one opens the transaction.
QByteArray savepointName(int level) {
    return "cw_tx_" + QByteArray::number(level);
}

Status run(Connection* connection, const QByteArray& sql) {
    if (!connection->isOpen())
        return Status::error(QStringLiteral("数据库连接未打开"));
    if (sqlite3_exec(connection->handle(), sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return Status::error(engineMessage(connection->handle()));
    return Status::ok();
}

} // namespace

Transaction::Transaction(Connection* connection) : m_connection(connection) {
    m_level = connection->m_transactionDepth + 1;
    m_status = run(connection, "SAVEPOINT " + savepointName(m_level));
    // When SAVEPOINT fails, the depth is untouched and the object stays inactive, so its
    // destructor does nothing.
    if (!m_status)
        return;
    connection->m_transactionDepth = m_level;
    m_active = true;
}

Transaction::~Transaction() {
    rollback();
}

Status Transaction::commit() {
    if (!m_status)
        return m_status;
    if (!m_active)
        return Status::error(QStringLiteral("事务已经结束"));
    const Status released = run(m_connection, "RELEASE " + savepointName(m_level));
    if (!released) {
        // A failed release is undone rather than left open.
        rollback();
        return released;
    }
    m_active = false;
    m_connection->m_transactionDepth = m_level - 1;
    return Status::ok();
}

void Transaction::rollback() {
    if (!m_active)
        return;
    // Marked as ended before the engine call, so the depth is restored even when ROLLBACK fails,
    // and a second call does nothing.
    m_active = false;
    m_connection->m_transactionDepth = m_level - 1;
    const QByteArray name = savepointName(m_level);
    (void)run(m_connection, "ROLLBACK TO " + name + "; RELEASE " + name);
}

} // namespace cw::data
