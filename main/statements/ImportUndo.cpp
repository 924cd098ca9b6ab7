/*
 * Takes back one import batch inside a single transaction: the batch's own row is deleted first,
 * which also tells whether the batch is still in the book; then its entries are checked for later
 * changes, its transfer links are undone, its journal entries go, and finally its ImportedRow
 * records go. The helper run prepares one statement, binds the batch ID as its only parameter and
 * steps it once. Every failing step returns before commit, so the transaction keeps the book as it
 * was.
 */
#include "main/statements/ImportUndo.h"

#include "main/statements/TransferLinks.h"
#include "main/statements/WrittenImport.h"

#include "platform/data/Connection.h"
#include "platform/data/Statement.h"
#include "platform/data/Transaction.h"

namespace cw::import {
namespace {

// Each SQL passed here takes exactly one parameter, the batch ID. A DELETE finishes in one step,
// so hasRow is not looked at. changes() is read right after the step, so it counts only this
// statement's rows.
cw::Status run(cw::data::Connection* connection, const QString& sql, qint64 batchId, int* changed = nullptr) {
    cw::data::Statement statement;
    if (cw::Status s = connection->prepare(sql, &statement); !s)
        return s;
    if (cw::Status s = statement.bind({batchId}); !s)
        return s;
    bool hasRow = false;
    if (cw::Status s = statement.step(&hasRow); !s)
        return s;
    if (changed)
        *changed = connection->changes();
    return cw::Status::ok();
}

// Used only on paths that return before commit, which is why the message can say the book is
// unchanged.
cw::Status failed(const cw::Status& status) {
    return cw::Status::error(QStringLiteral("撤销导入失败（%1），账簿保持原样。").arg(status.message()));
}

} // namespace

cw::Status undoImport(cw::data::Connection* connection, const WrittenImport& written, int* removed) {
    if (removed)
        *removed = 0;
    const qint64 batchId = written.batchId();
    cw::data::Transaction transaction(connection);
    if (!transaction.status())
        return failed(transaction.status());
    int batches = 0;
    if (cw::Status s =
            run(connection, QStringLiteral("DELETE FROM ImportBatch WHERE ID = ?"), batchId, &batches);
        !s)
        return failed(s);
    // Zero deleted batch rows means the batch is already undone or was never written. The delete
    // itself is taken back with the uncommitted transaction.
    if (batches == 0)
        return cw::Status::error(QStringLiteral("这次导入已经撤销，或不在账簿中。"));
    // Read inside the transaction, so that nothing changes between the look and the delete.
    int changed = 0;
    if (cw::Status s = written.countChanged(connection, &changed); !s)
        return failed(s);
    if (changed > 0)
        return cw::Status::error(
            QStringLiteral("导入后已修改或删除过其中的 %1 条记录，无法撤销本次导入，账簿保持原样。")
                .arg(changed));
    // The links are undone while the imported entries still exist, so an entry linked to them
    // stays in the book, unlinked.
    if (cw::Status s = unlinkTransfers(connection, written.links()); !s)
        return failed(s);
    int entries = 0;
    // The subquery finds the entries through ImportedRow, so this must run before those records
    // are deleted below; in the other order it would delete nothing.
    if (cw::Status s = run(
            connection,
            QStringLiteral("DELETE FROM jz WHERE ID IN (SELECT EntryID FROM ImportedRow WHERE BatchID = ?)"),
            batchId, &entries);
        !s)
        return failed(s);
    if (cw::Status s = run(connection, QStringLiteral("DELETE FROM ImportedRow WHERE BatchID = ?"), batchId);
        !s)
        return failed(s);
    if (cw::Status s = transaction.commit(); !s)
        return failed(s);
    // Set only after a successful commit; any failure leaves the 0 written at the start.
    if (removed)
        *removed = entries;
    return cw::Status::ok();
}

} // namespace cw::import
