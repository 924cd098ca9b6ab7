#pragma once

#include "main/statements/StatementRow.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QString>

namespace cw::import {

// The journal entry (table jz) that a statement row becomes, on any journal page (11 to 15).
struct ImportedEntry {
    QDate day;    // WriteDate: the day of the transaction
    cw::Money jf; // the page's incoming amount: 收入, 存入, 投资收益, 借入
    cw::Money df; // the page's outgoing amount: 支出, 取出, 投资损益, 借出
    QString zy;   // the counterparty and the item, as a person writes them: "美团 外卖订单"
    QString memo; // the time of day, the payment method, the status, the remark, the number
};

// The longest 摘要 the journal keeps (column zy).
inline constexpr int kSummaryLength = 255;

// In goes to jf and Out to df, the amount exactly as read. A neutral row (money moved between the
// person's own places, or not at all) has no side: it is written with both amounts 0 and its
// amount in the memo ("不计收支 100.00"), so that the entry is on record without changing what the
// page says the person has.
//
// zy holds the counterparty and the item with a blank between, only one of them when the other is
// empty, a filler ("/", "--", "----------": a statement's empty cell) or the same, cut to
// kSummaryLength characters. The memo's parts are joined with " · ", those that are empty or filler
// left out, for example "12:30:05 · 花呗 · 交易成功 · 交易号 2023…"; the time of day only as
// SaysTimeOfDay.
ImportedEntry JournalEntryOf(const StatementRow& row);

// Whether the row's time of day is worth saying: the file gave one, and it is not the 00:00:00
// that some files write for a row with none.
bool SaysTimeOfDay(const StatementRow& row);

} // namespace cw::import
