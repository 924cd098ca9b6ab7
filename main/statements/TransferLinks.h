#pragma once

#include "main/statements/StatementRow.h"
#include "platform/core/Status.h"

#include <QString>
#include <vector>

namespace cw::data {
class Connection;
}

namespace cw::import {

// A link an import made between one of its entries and the other side of that move between the
// person's own accounts, which the book held before.
struct TransferLink {
    qint64 entry = 0;         // the import's entry
    qint64 other = 0;         // the entry the book held
    qint64 categoryGiven = 0; // the category the link gave the other entry, which had none; 0 for none
};

// A row of a statement as the import wrote it: the row (an index into the statement's rows), its new
// entry and the category it was given (0 for none).
struct WrittenRow {
    std::size_t row = 0;
    qint64 entryId = 0;
    qint64 categoryId = 0;
};

// Links the written rows marked as moves between own accounts (StatementRow::ownTransfer) to their
// other sides, as 转账 links its two entries: each names the other in TransferID, and an entry
// without a category takes the row's category, or else the book's 转账 category. A row the person
// gave a category that is not a 转账 one is left alone.
//
// The other side is an entry older than `olderThan` (the import's first), linked to nothing, with
// the same amount on the opposite side (money out of one account comes into the other), on the
// row's day or a day apart (the nearer first), and either of a 转账 category or of none on another
// account (another page, or another bank of the deposit page): an entry of the same account with
// no category is more likely a purchase and its refund. Each entry is linked once. Runs in the
// caller's transaction; `links` receives what was linked, for an undo.
[[nodiscard]] cw::Status linkTransfers(cw::data::Connection* connection, int pageCode, const QString& bank,
                                       const Statement& statement, const std::vector<WrittenRow>& written,
                                       qint64 olderThan, std::vector<TransferLink>* links);

// Takes `links` back: the other entry names no partner again (where it still names the import's
// entry) and loses the category the link gave it (where it still has it). Runs in the caller's
// transaction.
[[nodiscard]] cw::Status unlinkTransfers(cw::data::Connection* connection,
                                         const std::vector<TransferLink>& links);

} // namespace cw::import
