// The one search over the book: which entries each condition finds, and the totals kept exact.
#include "main/search/EntrySearch.h"
#include "tests/main/search/BookFixture.h"

#include <sqlite3.h>

namespace {

using EntrySearch::Criteria;

// Adds three categories, six entries on accounts 11, 13 and 15, and an event row (iType 51). ids
// keeps the entry IDs in insertion order, so the cases can refer to entries by index. Newest
// first, the order by index is 5, 2, 1, 0, 3, 4.
class EntrySearchTest : public BookFixture {
protected:
    void SetUp() override {
        BookFixture::SetUp();
        food = addCategory(QStringLiteral("餐饮"), 2);
        lunch = addCategory(QStringLiteral("午餐"), 2, food);
        salary = addCategory(QStringLiteral("工资"), 1);
        ids << add({11, "2026-05-01", "0", "12.3", "美团外卖", lunch});
        // This memo holds a literal %, and entry 4's memo holds a literal _, to test that neither
        // acts as a LIKE wildcard.
        ids << add({11, "2026-05-02 08:30:00", "0", "0.1", "早饭", food, "50%折扣"});
        ids << add({13, "2026-05-03", "8000.25", "0", "代发工资", salary, "", "招商银行"});
        ids << add({13, "2026-04-30", "0", "200", "取现"});
        ids << add({15, "2026-03-10", "150", "0", "借入", 0, "a_b"});
        ids << add({11, "2026-05-04", "0", "0.2", "零食 100%", food});
        install.exec(QStringLiteral("INSERT INTO jz (iType, WriteDate, Caption, Memo) VALUES (51, "
                                    "'2026-05-05', '美团会员到期', '续费')"));
        eventId = lastId(QStringLiteral("jz"));
    }

    // The IDs found for `criteria`, in the order found, and the totals.
    QList<qint64> find(const Criteria& criteria, EntrySearch::Result* out = nullptr) {
        // Runs the search on the raw database handle and returns the found IDs in order. When out
        // is given, the whole result is copied there; a failed status is recorded with its
        // message.
        EntrySearch::Result result;
        const cw::Status status = EntrySearch::Run(fmdm->SysConn->handle(), criteria, &result);
        EXPECT_TRUE(status) << status.message().toStdString();
        QList<qint64> found;
        for (const EntrySearch::Entry& entry : result.entries)
            found << entry.id;
        if (out)
            *out = result;
        return found;
    }

    static Criteria text(const char* t) {
        Criteria c;
        c.text = QString::fromUtf8(t);
        return c;
    }

    qint64 food = 0, lunch = 0, salary = 0, eventId = 0;
    QList<qint64> ids;
};

TEST_F(EntrySearchTest, TextMatchesSummaryRemarksBankAndCategoryNewestFirst) {
    const struct {
        const char* text;
        QList<int> rows; // indexes into ids, newest first
    } cases[] = {
        {"美团", {0}},            // 摘要
        {"50%", {1}},             // 备注, its % taken literally
        {"100%", {5}},            // 摘要 with a literal %
        {"a_b", {4}},             // _ taken literally
        {"招商", {2}},            // bank
        {"餐饮", {5, 1}},         // category name
        {"", {5, 2, 1, 0, 3, 4}}, // no text: everything of the journals
        {"没有这个", {}},
    };
    // A text search on 餐饮 matches entries whose own category is 餐饮 (5 and 1), not 午餐's entry 0.
    // Empty text finds all six entries but not the event row.
    for (const auto& c : cases) {
        QList<qint64> expected;
        for (const int row : c.rows)
            expected << ids[row];
        EXPECT_EQ(find(text(c.text)), expected) << c.text;
    }
}

TEST_F(EntrySearchTest, EventsAreSearchedOnlyWhenAsked) {
    // The event row's caption also contains 美団 only in the sense that it holds 美团, and the event
    // is found only with includeEvents; dated 5 May, it comes first.
    Criteria criteria = text("美团");
    EXPECT_EQ(find(criteria), (QList<qint64>{ids[0]}));
    criteria.includeEvents = true;
    EXPECT_EQ(find(criteria), (QList<qint64>{eventId, ids[0]}));
}

TEST_F(EntrySearchTest, AmountDateAccountAndCategoryNarrowTheResults) {
    Criteria amount;
    bool valid = false;
    // The range matches an amount on either side: ids[3] spends 200 and ids[4] receives 150.
    amount.amount = EntrySearch::ParseAmountFilter(QStringLiteral("100-200"), &valid);
    ASSERT_TRUE(valid);
    EXPECT_EQ(find(amount), (QList<qint64>{ids[3], ids[4]})); // both sides count

    Criteria exact;
    // Thousands separators are accepted in a single amount.
    exact.amount = EntrySearch::ParseAmountFilter(QStringLiteral("8,000.25"), &valid);
    EXPECT_EQ(find(exact), (QList<qint64>{ids[2]}));

    Criteria dates;
    dates.from = QDate(2026, 5, 2);
    dates.to = QDate(2026, 5, 3); // the whole last day, a time of day included
    EXPECT_EQ(find(dates), (QList<qint64>{ids[2], ids[1]}));

    Criteria accounts;
    accounts.accounts = {13, 15};
    // Only entries on accounts 13 and 15, newest first.
    EXPECT_EQ(find(accounts), (QList<qint64>{ids[2], ids[3], ids[4]}));

    Criteria category;
    category.category = {EntrySearch::CategoryFilter::One, food}; // with its sub-category
    EXPECT_EQ(find(category), (QList<qint64>{ids[5], ids[1], ids[0]}));
    // Uncategorized finds only entries with no category, 3 and 4; the event row is not among them.
    category.category = {EntrySearch::CategoryFilter::Uncategorized, 0};
    EXPECT_EQ(find(category), (QList<qint64>{ids[3], ids[4]}));
}

TEST_F(EntrySearchTest, TotalsAreExact) {
    EntrySearch::Result result;
    find(text("餐饮"), &result);
    // 3000 units equal 0.3, so one unit is a ten-thousandth.
    EXPECT_EQ(result.spending, cw::Money::fromUnits(3000)); // 0.1 + 0.2, not 0.30000000000000004
    find(Criteria(), &result);
    // Income 8000.25 + 150 = 8150.25 and spending 12.3 + 0.1 + 200 + 0.2 = 212.6, with the event
    // row adding nothing.
    EXPECT_EQ(result.income, *cw::Money::parse(QStringLiteral("8150.25")));
    EXPECT_EQ(result.spending, *cw::Money::parse(QStringLiteral("212.6")));
}

// A range may be written with - or ~, in either order and with spaces around it, and a missing end
// leaves that side open. A lone dash, a second decimal point or letters make the text invalid.
TEST(AmountFilter, ReadsAmountsAndRanges) {
    const struct {
        const char* text;
        bool valid;
        const char* low; // "" for an open end
        const char* high;
    } cases[] = {
        {"100", true, "100", "100"}, {"100-200", true, "100", "200"}, {" 200 ~ 100 ", true, "100", "200"},
        {"-200", true, "", "200"},   {"100-", true, "100", ""},       {"1,234.5", true, "1234.5", "1234.5"},
        {"12.3.4", false, "", ""},   {"abc", false, "", ""},          {"-", false, "", ""},
    };
    for (const auto& c : cases) {
        bool valid = false;
        const auto filter = EntrySearch::ParseAmountFilter(QString::fromUtf8(c.text), &valid);
        EXPECT_EQ(valid, c.valid) << c.text;
        // For invalid text only the flag is compared.
        if (!c.valid)
            continue;
        ASSERT_TRUE(filter) << c.text;
        EXPECT_EQ(filter->low ? filter->low->toPlainString() : QString(), QString::fromUtf8(c.low)) << c.text;
        EXPECT_EQ(filter->high ? filter->high->toPlainString() : QString(), QString::fromUtf8(c.high))
            << c.text;
    }
    bool valid = false;
    // Blank text gives no filter and is still valid.
    EXPECT_FALSE(EntrySearch::ParseAmountFilter(QStringLiteral("  "), &valid));
    EXPECT_TRUE(valid); // empty is no condition, not a wrong one
}

} // namespace
