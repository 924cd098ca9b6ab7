#pragma once

#include "main/statements/OpeningBalance.h"
#include "main/statements/StatementRow.h"
#include "main/statements/WrittenImport.h"
#include "platform/core/Status.h"

#include <QString>
#include <functional>
#include <vector>

namespace cw::data {
class Connection;
}

namespace cw::import {

// What one import wrote.
struct ImportResult {
    qint64 batchId = 0;           // the batch, 0 when nothing was written
    std::vector<qint64> entryIds; // the new jz rows, in the order written
    WrittenImport written;        // the entries as written, for undoImport
    bool cancelled = false;       // the progress callback asked to stop; nothing was written
};

// Told how far the write is (rows written, rows to write); returning false stops it.
using ImportProgress = std::function<bool(qint64 done, qint64 total)>;

// Gives the category (a Category ID, 0 for none) of each of the rows `rows` (indexes into the
// statement's rows), run inside the import's transaction: it may add categories to the list,
// which then go or stay with the import.
using ImportCategories =
    std::function<cw::Status(const std::vector<std::size_t>& rows, std::vector<qint64>* categoryIds)>;

// Writes the rows `chosen` (indexes into statement.rows, each once) as journal entries of page
// `pageCode` (11 to 15), in the order of their moment (file order among equal ones), so that the
// entries of one day list in the order they happened. Each entry is JournalEntryOf(row) with
// iType = pageCode; on the deposit page (13) it carries `bankName`, which joins the bank list as
// the deposit dialog's names do (RememberBankName). The import is remembered as one batch (page,
// time from cw::Clock, `fileName`, layout) and every entry with its import key (ImportKeys of the
// whole statement, so rows must be passed as their layout read them), which is how a later
// import finds them again. Each entry gets the category `categories` gives its row (none without
// it). A row marked as a move between own accounts is linked to its other side where the book
// holds it (linkTransfers), inside the same transaction. The entries are read back as written (result->written), so that an
// undo can tell whether they were changed since.
//
// With `opening`, the page's opening balance is written first, as the entry dialog writes one (zy
// kOpeningSummary, the amount as 收入 on its day, the bank), as part of the import: an undo takes
// it back with the rows.
//
// Everything is written in one transaction: a failure or a cancel leaves the book exactly as it
// was. A failure says why in Chinese, naming the file's line of the row that could not be
// written; a cancel gives an error with result->cancelled set. `progress` is called before the
// first row, every few hundred rows and after the last. Nothing chosen writes nothing, not even a
// batch (result->batchId stays 0).
cw::Status writeImport(cw::data::Connection* connection, int pageCode, const QString& bankName,
                       const Statement& statement, const std::vector<std::size_t>& chosen,
                       const QString& fileName, const ImportProgress& progress, ImportResult* result,
                       const ImportCategories& categories = {},
                       const std::optional<OpeningBalance>& opening = std::nullopt);

} // namespace cw::import
