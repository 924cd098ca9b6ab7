#pragma once

#include "main/search/EntrySearch.h"
#include "platform/core/Money.h"
#include "platform/core/Status.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVector>

namespace cw::data {
class Connection;
}

// 收支报表: the book's income and spending by category and month.
//
// Lines, top to bottom: the heading 支出, each spending category (sub-categories under their
// parent, the parent's line including them), 未分类 (the spending side of entries without a
// category), 支出合计; the same for 收入; 净额 (收入合计 − 支出合计); then, apart and counted in
// neither, 转账 with its 转入 and 转出 (entries of a 转账 category or linked as a transfer pair).
// A spending category's amount is what went out less what came back (a refund lowers it), an
// income category's what came in less what went out; so 净额 is exactly the change of the
// chosen accounts' balances by everything but transfers. Opening balances (摘要 "期初余额") are
// no income: they are left out. Every amount is the program's exact sum of the stored amounts.
namespace IncomeReport {

inline constexpr int kMaxMonths = 24;

struct Options {
    QDate from, to;      // whole months: from's month to to's month
    QList<int> accounts; // account codes; empty: every journal
};

struct Line {
    enum Kind {
        Heading,
        Category,
        UncategorizedSpending,
        UncategorizedIncome,
        SpendingTotal,
        IncomeTotal,
        Net,
        TransferIn,
        TransferOut
    };
    Kind kind = Category;
    QString name;
    qint64 categoryId = 0; // Category lines
    QList<qint64> members; // the categories a Category line sums: itself and its sub-categories
    int depth = 0;         // 1 for a sub-category
    int section = 0;       // 1 收入, 2 支出, 3 转账
    QVector<cw::Money> months;
    cw::Money total;
    std::optional<double> share; // of its section's total
};

struct Report {
    Options options;
    QVector<QDate> months; // the first day of each month of the period
    QVector<Line> lines;
    const Line* find(Line::Kind kind, const QString& name = {}) const;
};

// The months of `from` to `to` (at most kMaxMonths).
QVector<QDate> MonthsOf(const QDate& from, const QDate& to);
// The report of `options` read from the book; an error for a period of more than kMaxMonths
// months, or when the book cannot be read.
cw::Status Build(cw::data::Connection* connection, const Options& options, Report* report);
// The entries behind one cell: the line's entries in month `month` (an index into
// report.months), or in the whole period when `month` is -1; a heading has none.
cw::Status Entries(cw::data::Connection* connection, const Report& report, const Line& line, int month,
                   EntrySearch::Result* result);
// The statement Build runs and its values, for the benchmark's comparison.
QString SumsStatement(const Options& options, QVariantList* values);

} // namespace IncomeReport
