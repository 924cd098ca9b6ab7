#pragma once

#include "main/statements/StatementRow.h"
#include "platform/core/Status.h"

#include <QString>

namespace cw::data {
class Connection;
}

namespace cw::import {

// The reasons the check gives a row that should not be written again.
inline const QString kAlreadyImported = QStringLiteral("已导入");
inline const QString kMaybeDuplicate = QStringLiteral("可能重复");

// Marks the rows of `statement` that are already in the book, before the person sees them.
//
// - A row whose import key (ImportKeys) belongs to an entry of the book gets kAlreadyImported,
//   whatever page the entry is on (which it keeps as importedPage) and whatever reason the row had.
// - Any other In or Out row without a reason that matches an entry of page `pageCode` by day,
//   side (jf or df) and amount gets kMaybeDuplicate. A row with a certain key
//   (HasCertainKey) is matched only against entries typed by hand; a row without one also against
//   imported entries, since its key changes when the bank words its 摘要 differently. Each entry
//   answers for one row at most, so two real identical coffees against one typed by hand leave
//   one of them free.
//
// An entry deleted by hand no longer counts, and one edited by hand still counts as imported.
// Reads only; a failing read leaves the rows as they were and says why.
cw::Status markDuplicates(cw::data::Connection* connection, int pageCode, Statement& statement);

} // namespace cw::import
