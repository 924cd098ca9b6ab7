// 收支报表's sums against the journals' own sums on a book with every kind of entry: categories
// and sub-categories, 未分类, a refund, interest and fees, a transfer pair, an opening balance,
// a month without entries and entries outside the period.
#include "main/report/IncomeReport.h"
#include "tests/main/report/ReportBook.h"

namespace {

using IncomeReport::Line;

// Builds IncomeReport over the ReportBook entries for January to April 2026 and turns report lines
// into strings the tests can compare.
class IncomeReportTest : public ReportBook {
protected:
    // The period from 2026-01-01 to 2026-04-30 gives four month columns. An empty account list is
    // checked further down against journalSum's all-accounts sum. A failed status is recorded with
    // its message, and the report is still returned, so later expectations show what was filled
    // in.
    IncomeReport::Report build(QList<int> accounts = {}) {
        IncomeReport::Report report;
        const cw::Status status =
            IncomeReport::Build(fmdm->SysConn, {QDate(2026, 1, 1), QDate(2026, 4, 30), accounts}, &report);
        EXPECT_TRUE(status) << status.message().toStdString();
        return report;
    }
    // Gives the month amounts in column order, then the total, as plain strings, e.g. 餐饮 gives
    // 12.6, -5, 0, 0, 7.6. A line that is not found gives the single value <no line>, so the
    // comparison fails with a readable value instead of dereferencing null.
    static QStringList texts(const Line* line) {
        QStringList values;
        if (!line)
            return {QStringLiteral("<no line>")};
        for (const cw::Money amount : line->months)
            values << amount.toPlainString();
        values << line->total.toPlainString();
        return values;
    }
};

TEST_F(IncomeReportTest, LinesByCategoryAndMonth) {
    const IncomeReport::Report report = build();
    ASSERT_EQ(report.months.size(), 4); // April has no entry and still has its column
    QStringList names;
    for (const Line& line : report.lines)
        names << QString(line.depth ? QStringLiteral("  ") : QString()) + line.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("支出"), QStringLiteral("餐饮"), QStringLiteral("  午餐"),
                                  QStringLiteral("交通"), QStringLiteral("未分类"),
                                  QStringLiteral("支出合计"), QStringLiteral("收入"), QStringLiteral("工资"),
                                  QStringLiteral("未分类"), QStringLiteral("收入合计"),
                                  QStringLiteral("净额"), QStringLiteral("转账（不计入收支）"),
                                  QStringLiteral("转入"), QStringLiteral("转出")}));
    // The parent includes its sub-category; a refund lowers spending; sums never drift.
    EXPECT_EQ(texts(report.find(Line::Category, QStringLiteral("餐饮"))), L({"12.6", "-5", "0", "0", "7.6"}));
    // 午餐's 12.3 is also part of 餐饮's January 12.6 (12.3 + 0.1 + 0.2). The February refund of 5
    // makes 餐饮's February -5.
    EXPECT_EQ(texts(report.find(Line::Category, QStringLiteral("午餐"))), L({"12.3", "0", "0", "0", "12.3"}));
    // January's 1.5 is the fee side (dfother) of the interest entry, and February's 100 is the
    // cash withdrawal with no category. The 999 and 888 entries lie outside the period and add
    // nothing.
    EXPECT_EQ(texts(report.find(Line::UncategorizedSpending)), L({"1.5", "100", "0", "0", "101.5"}));
    // The interest 0.33 in January and the 200 borrowed on account 15 in February; the 1000
    // opening balance is not income.
    EXPECT_EQ(texts(report.find(Line::UncategorizedIncome)), L({"0.33", "200", "0", "0", "200.33"}));
    // January 12.6 + 1.5 = 14.1, February -5 + 100 = 95, March 30, April 0, total 139.1.
    EXPECT_EQ(texts(report.find(Line::SpendingTotal)), L({"14.1", "95", "30", "0", "139.1"}));
    // The 500 transfer pair on 1 March shows only in the transfer lines, never in income or
    // spending.
    EXPECT_EQ(texts(report.find(Line::TransferIn)), L({"0", "0", "500", "0", "500"}));
    EXPECT_EQ(texts(report.find(Line::TransferOut)), L({"0", "0", "500", "0", "500"}));
    // share is checked for presence first, because the next line dereferences it. 交通's share is
    // its total over the spending total, 30 / 139.1.
    ASSERT_TRUE(report.find(Line::Category, QStringLiteral("交通"))->share);
    EXPECT_NEAR(*report.find(Line::Category, QStringLiteral("交通"))->share, 30 / 139.1, 1e-12);
}

// For each account choice (all, 11 alone, 13 and 15) and each month, net plus transfers in minus
// transfers out must equal journalSum. For example, with account 11 in March: net -30 plus
// transfer in 500 gives 470, and account 11's March journal sum is -30 + 500 = 470.
TEST_F(IncomeReportTest, NetIsWhatTheJournalsSumForEveryMonthAndAccountChoice) {
    for (const QList<int>& accounts : {QList<int>{}, QList<int>{11}, QList<int>{13, 15}}) {
        const IncomeReport::Report report = build(accounts);
        const Line* net = report.find(Line::Net);
        const Line* in = report.find(Line::TransferIn);
        const Line* out = report.find(Line::TransferOut);
        ASSERT_TRUE(net);
        for (int m = 0; m < report.months.size(); ++m) {
            const QDate month = report.months[m];
            // The journals' balance change of the month, less the transfers and opening balances.
            cw::Money moved = net->months[m];
            // When either transfer line is not found, the net alone is compared.
            if (in && out)
                moved += in->months[m] - out->months[m];
            // Each month is the range from its first day up to the next month's first day, so the
            // 2026-01-07 12:00:00 entry counts in January.
            EXPECT_EQ(moved, journalSum(accounts, month, month.addMonths(1)))
                << month.toString(Qt::ISODate).toStdString() << " " << accounts.size();
        }
    }
}

// For every data line and every column, the entries that IncomeReport::Entries returns must add up
// to the cell shown.
TEST_F(IncomeReportTest, TheEntriesBehindACellAddUpToIt) {
    const IncomeReport::Report report = build();
    for (const Line& line : report.lines) {
        // A total's entries may carry both sides (interest less fees); its cell takes only one.
        if (line.kind == Line::Heading || line.kind == Line::SpendingTotal || line.kind == Line::IncomeTotal)
            continue;
        // m = -1 picks the total column; 0 onward pick the months.
        for (int m = -1; m < report.months.size(); ++m) {
            EntrySearch::Result entries;
            ASSERT_TRUE(IncomeReport::Entries(fmdm->SysConn, report, line, m, &entries));
            const cw::Money cell = m < 0 ? line.total : line.months[m];
            cw::Money shown;
            // Uncategorized spending and transfers out show only the spending side, and their
            // income counterparts show only the income side. Category lines of section 2 take
            // spending less income, so a refund lowers them; other category lines take income less
            // spending. Any other kind also takes income less spending.
            switch (line.kind) {
            case Line::UncategorizedSpending:
            case Line::TransferOut:
                shown = entries.spending;
                break;
            case Line::UncategorizedIncome:
            case Line::TransferIn:
                shown = entries.income;
                break;
            case Line::Category:
                shown =
                    line.section == 2 ? entries.spending - entries.income : entries.income - entries.spending;
                break;
            default:
                shown = entries.income - entries.spending;
            }
            EXPECT_EQ(shown, cell) << line.name.toStdString() << " month " << m;
        }
    }
    // 餐饮's January cell is backed by three entries, 午饭 12.3, 早饭 0.1 and 零食 0.2, so the
    // sub-category's entry is included.
    EntrySearch::Result lunch;
    ASSERT_TRUE(IncomeReport::Entries(fmdm->SysConn, report,
                                      *report.find(Line::Category, QStringLiteral("餐饮")), 0, &lunch));
    ASSERT_EQ(lunch.entries.size(), 3);
    EXPECT_EQ(lunch.entries[0].summary, QStringLiteral("午饭"));
}

// The period must span 1 to 24 months. January 2024 to December 2025 is exactly 24 and is
// accepted; ending on 2026-01-01 reaches a 25th month and is refused with this message.
TEST_F(IncomeReportTest, APeriodOfMoreThanTwentyFourMonthsIsRefused) {
    IncomeReport::Report report;
    EXPECT_TRUE(IncomeReport::Build(fmdm->SysConn, {QDate(2024, 1, 1), QDate(2025, 12, 31), {}}, &report));
    const cw::Status refused =
        IncomeReport::Build(fmdm->SysConn, {QDate(2024, 1, 1), QDate(2026, 1, 1), {}}, &report);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.message(), QStringLiteral("报表的期间应在1到24个月之间"));
}

} // namespace
