#pragma once

#include "main/statements/StatementRow.h"
#include "platform/core/Money.h"
#include "platform/core/Status.h"

#include <QDate>
#include <optional>

namespace cw::data {
class Connection;
}

namespace cw::import {

// What an account held before a statement's first transaction, as its balance column implies.
struct OpeningBalance {
    QDate day;        // the day of that first transaction, which the opening balance is written on
    cw::Money amount; // may be negative (an overdrawn account)
};

// The summary that marks a journal page's opening balance.
inline const QString kOpeningSummary = QStringLiteral("期初余额");

// The first row in date order that gives a balance, less what that row moved: its balance less
// its amount when it came in, plus it when it went out. A row that moved money neither way says
// nothing of it unless its amount is zero. Files list their rows oldest or newest first: the one
// at the far end in date is first, and among rows of one moment the one first in its file's
// direction. Nothing when no row gives a balance, or the sum would not fit.
std::optional<OpeningBalance> impliedOpeningBalance(const Statement& statement);

// Whether journal page `pageCode` holds any entry at all. Reads only.
[[nodiscard]] cw::Status pageHasEntries(cw::data::Connection* connection, int pageCode, bool* has);

} // namespace cw::import
