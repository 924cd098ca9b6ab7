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
// - A row that is one side of a payment made through a payment service (StatementRow::paymentSide:
//   the bank's row naming 支付宝 or 财付通, or the service's row paid by a bank card), with no
//   reason yet, whose other side the book holds on any page gets kMaybeDuplicate and where that
//   entry is: "可能重复：银行存款（工商银行） 2023-05-05 的“支付宝-金拱门 消费”". The other side has
//   the same amount on the same side, on the row's day or the day the other party books it
//   (the bank's the same day or the next), and was written by the other party: imported from a
//   payment service's statement for a bank's row, imported from a bank's or typed naming the
//   service for the service's row (an entry typed naming the service counts for both). Those
//   entries are read a day at a time, for the days such rows ask for only.
// - Such a bank's row that is no twin but the other side of a move between own accounts imported
//   from the service (an unlinked entry of a 转账 category with the same amount on the opposite
//   side, on those days: a withdrawal from 零钱 to the card) becomes a move between own accounts
//   too (StatementRow::ownTransfer), which the import links to that entry.
//
// An entry deleted by hand no longer counts, and one edited by hand still counts as imported.
// Reads only; a failing read leaves the rows as they were and says why.
cw::Status markDuplicates(cw::data::Connection* connection, int pageCode, Statement& statement);

} // namespace cw::import
