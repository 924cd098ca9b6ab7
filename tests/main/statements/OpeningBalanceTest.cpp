// The opening balance a statement's balances imply: the balance before its earliest row.
#include "main/statements/OpeningBalance.h"
#include "tests/main/statements/StatementMaker.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using cw::import::Flow;
using cw::import::StatementRow;
using cw::test::money;
using cw::test::row;

// The opening balance undoes the earliest row that has a balance: an In amount is subtracted and
// an Out amount added. For example, 1271.66 - 1234 gives 37.66, and in the newest-first case 50 +
// 50 gives 100. When two rows share the earliest day, the one later in the file counts: 10 + 3 =
// 13. A row with no balance is passed over, so 100 - 5 gives 95 on that row's day. A zero Neutral
// row keeps its balance, and a nonzero Neutral row implies nothing.
TEST(OpeningBalance, IsTheBalanceBeforeTheEarliestRowThatGivesOne) {
    const struct Case {
        const char* name;
        std::vector<StatementRow> rows;
        // The balance is the last argument given to row; rows given fewer arguments have none.
        const char* day; // nullptr: none implied
        const char* amount;
    } cases[] = {
        {"oldest first, money in",
         {row("2026-04-02", Flow::In, "1234", "", "", "", "1271.66"),
          row("2026-04-05", Flow::Out, "20", "", "", "", "1251.66")},
         "2026-04-02",
         "37.66"},
        {"newest first, money out",
         {row("2026-04-05", Flow::In, "10", "", "", "", "60"),
          row("2026-04-02", Flow::Out, "50", "", "", "", "50")},
         "2026-04-02",
         "100"},
        {"newest first, two rows of the earliest day: the later in the file came first",
         {row("2026-04-03", Flow::Out, "1", "", "", "", "7"),
          row("2026-04-02", Flow::Out, "2", "", "", "", "8"),
          row("2026-04-02", Flow::Out, "3", "", "", "", "10")},
         "2026-04-02",
         "13"},
        {"an overdrawn account", {row("2026-04-02", Flow::Out, "30", "", "", "", "-10")}, "2026-04-02", "20"},
        {"the earliest row gives no balance: the next that does",
         {row("2026-04-01", Flow::Out, "5", "", ""), row("2026-04-02", Flow::In, "5", "", "", "", "100")},
         "2026-04-02",
         "95"},
        {"a row of no amount leaves the balance as it was",
         {row("2026-04-02", Flow::Neutral, "0", "", "", "", "40")},
         "2026-04-02",
         "40"},
        {"a move of the person's own says nothing of it",
         {row("2026-04-02", Flow::Neutral, "5", "", "", "", "40")},
         nullptr,
         ""},
        {"no balances", {row("2026-04-02", Flow::Out, "5", "", "")}, nullptr, ""},
        {"no rows", {}, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cw::import::Statement statement;
        statement.rows = c.rows;
        // Only the rows are set, so the result can depend on nothing else in the statement.
        const auto opening = cw::import::impliedOpeningBalance(statement);
        // The assert stops the case before opening is dereferenced when it is empty but a day was
        // expected. The continue below skips cases where nothing was meant to be implied.
        ASSERT_EQ(opening.has_value(), c.day != nullptr);
        if (!opening)
            continue;
        // The day of the earliest row with a balance is kept, not the day of the earliest row
        // overall.
        EXPECT_EQ(opening->day, QDate::fromString(QString::fromUtf8(c.day), Qt::ISODate));
        EXPECT_EQ(opening->amount, money(c.amount));
    }
}

} // namespace
