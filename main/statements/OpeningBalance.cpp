/*
 * Works out from a statement's balance column what the account held before its first transaction,
 * and asks the book whether a journal page holds any entry yet.
 */
#include "main/statements/OpeningBalance.h"

#include "platform/data/Connection.h"
#include "platform/data/Statement.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace cw::import {

std::optional<OpeningBalance> impliedOpeningBalance(const Statement& statement) {
    const std::vector<StatementRow>& rows = statement.rows;
    if (rows.empty())
        return std::nullopt;
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // A file newest first is walked from its end, so that rows of one day keep their real order.
    if (rows.back().time < rows.front().time)
        std::reverse(order.begin(), order.end());
    // Stable, so rows of one moment keep the direction set just above.
    std::stable_sort(order.begin(), order.end(),
                     [&rows](std::size_t a, std::size_t b) { return rows[a].time < rows[b].time; });
    for (const std::size_t i : order) {
        const StatementRow& row = rows[i];
        // The first sorted row that passes decides, and later rows are never looked at.
        if (!row.balance || (row.flow == Flow::Neutral && !row.amount.isZero()))
            continue;
        // Undoing the row: In 100.00 with balance 500.00 gives 400.00, and Out 30.00 with balance
        // 470.00 gives 500.00; a neutral row of zero moves 0.
        const std::int64_t moved = row.flow == Flow::In ? row.amount.units() : -row.amount.units();
        std::int64_t before = 0;
        // An overflow gives nothing rather than a wrapped amount.
        if (__builtin_sub_overflow(row.balance->units(), moved, &before))
            return std::nullopt;
        return OpeningBalance{row.time.date(), cw::Money::fromUnits(before)};
    }
    return std::nullopt;
}

cw::Status pageHasEntries(cw::data::Connection* connection, int pageCode, bool* has) {
    *has = false;
    cw::data::Statement any;
    if (cw::Status s = connection->prepare(QStringLiteral("SELECT 1 FROM jz WHERE iType = ? LIMIT 1"), &any);
        !s)
        return s;
    if (cw::Status s = any.bind({pageCode}); !s)
        return s;
    return any.step(has);
}

} // namespace cw::import
