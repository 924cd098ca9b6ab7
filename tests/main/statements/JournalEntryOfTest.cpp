// What entry a statement row becomes: its side, day, 摘要 and memo.
#include "main/statements/JournalEntryOf.h"
#include "tests/main/statements/StatementMaker.h"
#include "tests/support/QtPrinters.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using cw::import::Flow;
using cw::import::JournalEntryOf;
using cw::test::money;
using cw::test::row;
using cw::test::statement;

// An In row's amount goes to jf and an Out row's to df, and a Neutral row fills neither side. The
// four decimals of 1234567.8912 come through unchanged, and the day is the date part of the moment
// even at 23:59:59 on a leap day.
TEST(JournalEntryOf, TheSideFollowsTheFlowAndTheAmountStaysExact) {
    struct Case {
        Flow flow;
        const char* jf;
        const char* df;
    };
    const Case cases[] = {
        {Flow::In, "1234567.8912", "0"}, {Flow::Out, "0", "1234567.8912"}, {Flow::Neutral, "0", "0"}};
    for (const Case& c : cases) {
        // The flow is traced as a number, so a failure names the case it came from.
        SCOPED_TRACE(int(c.flow));
        const auto entry = JournalEntryOf(row("2024-02-29 23:59:59", c.flow, "1234567.8912", "甲", "乙"));
        EXPECT_EQ(entry.jf, money(c.jf));
        EXPECT_EQ(entry.df, money(c.df));
        EXPECT_EQ(entry.day, QDate(2024, 2, 29));
    }
}

// Expected results show that the summary joins counterparty and item with one space. A part that
// is empty or "/" is dropped, and a part equal to the other is written once. For example, "工资" and
// "工资" give "工资", and two empty parts give an empty summary.
TEST(JournalEntryOf, TheSummaryIsWhatAPersonWouldWrite) {
    struct Case {
        const char* counterparty;
        const char* item;
        const char* zy;
    };
    const Case cases[] = {
        {"美团", "外卖订单", "美团 外卖订单"},
        {"", "外卖订单", "外卖订单"},
        {"美团", "", "美团"},
        {"/", "零钱提现", "零钱提现"},
        {"同性好友", "/", "同性好友"},
        {"工资", "工资", "工资"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zy);
        EXPECT_EQ(JournalEntryOf(row("2024-03-01", Flow::Out, "1", c.counterparty, c.item)).zy,
                  QString::fromUtf8(c.zy));
    }
}

// The cut counts UTF-16 units, so 300 'x' become exactly kSummaryLength of them.
TEST(JournalEntryOf, ALongSummaryIsCutToTheColumnWithoutSplittingACharacter) {
    auto r = row("2024-03-01", Flow::Out, "1", "", "");
    r.item = QString(300, QLatin1Char('x'));
    EXPECT_EQ(JournalEntryOf(r).zy, QString(cw::import::kSummaryLength, QLatin1Char('x')));
    // A character outside the basic plane (two UTF-16 units) straddling the limit goes whole.
    r.item = QString(cw::import::kSummaryLength - 1, QLatin1Char('x')) + QStringLiteral("😀尾");
    // With n = kSummaryLength, the emoji would take units n-1 and n. That would end one past the
    // limit, so it is dropped with everything after it, leaving n-1 'x'.
    EXPECT_EQ(JournalEntryOf(r).zy, QString(cw::import::kSummaryLength - 1, QLatin1Char('x')));
}

// Expected results show the memo's parts in a fixed order: time, method, status, remark, then "交易号
// " and the number. Each is separated by " · ".
TEST(JournalEntryOf, TheMemoHoldsTimeMethodStatusRemarkAndNumber) {
    auto paid = row("2024-03-01 12:30:05", Flow::Out, "28.16", "美团", "外卖订单", "2024030122001");
    paid.method = QStringLiteral("花呗");
    paid.status = QStringLiteral("交易成功");
    paid.remark = QStringLiteral("午饭");
    EXPECT_EQ(JournalEntryOf(paid).memo,
              QStringLiteral("12:30:05 · 花呗 · 交易成功 · 午饭 · 交易号 2024030122001"));

    auto bank = row("2024-03-01", Flow::In, "10", "张三", "转账");
    bank.method = QStringLiteral("/");
    // With no time of day and a method of "/", there is nothing left to write.
    EXPECT_EQ(JournalEntryOf(bank).memo, QString()) << "no time of day, nothing else said";

    auto moved = row("2024-03-01 08:00:00", Flow::Neutral, "100.5", "余额宝", "转入");
    moved.status = QStringLiteral("交易成功");
    // A Neutral row has neither jf nor df, so its memo opens with "不计收支" and the amount before the
    // usual parts.
    EXPECT_EQ(JournalEntryOf(moved).memo, QStringLiteral("不计收支 100.5 · 08:00:00 · 交易成功"));
}

} // namespace
