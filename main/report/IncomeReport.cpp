/*
 * Builds the income and spending report in steps. One grouped query sums the chosen accounts'
 * entries by month, category and transfer flag. Build sorts each sum into the transfer lines, a
 * category's own months or the uncategorized lines. It then walks the categories in stored order
 * to lay out each section with sub-categories, total, shares and net. Entries turns one cell back
 * into an entry query whose conditions repeat that sorting.
 */
#include "main/report/IncomeReport.h"

#include "platform/data/Connection.h"
#include "platform/data/Statement.h"

#include <QHash>
#include <QSet>

namespace IncomeReport {
namespace {

// Category kinds as stored in Category.Kind, also used as Line::section; Entries writes the same
// values as the literals 1, 2 and 3.
constexpr int kIncome = 1, kSpending = 2, kTransfer = 3;

struct Category {
    qint64 id = 0;
    QString name;
    int kind = 0;
    qint64 parent = 0;
};

// No chosen accounts means every journal code from 11 to 15; chosen codes are written into the
// statement as numbers, not bound.
QString accountsCondition(const QList<int>& accounts) {
    if (accounts.isEmpty())
        return QStringLiteral("j.iType BETWEEN 11 AND 15");
    QStringList codes;
    for (const int code : accounts)
        codes << QString::number(code);
    return QStringLiteral("j.iType IN (%1)").arg(codes.join(QLatin1Char(',')));
}

// The entries of the chosen accounts in [from, to), opening balances left out.
QString periodCondition(const QList<int>& accounts, const QDate& from, const QDate& to,
                        QVariantList* values) {
    *values << from.toString(Qt::ISODate) << to.toString(Qt::ISODate);
    // Binds `from` then `to` as ISO date strings, for a half-open range on WriteDate.
    return accountsCondition(accounts) +
           QStringLiteral(
               " AND j.WriteDate >= ? AND j.WriteDate < ? AND (j.zy IS NULL OR j.zy <> '期初余额')");
}

// The SortOrder, ID order read here is the order of category lines within each section; a failing
// step returns its status with the list partly filled.
cw::Status readCategories(cw::data::Connection* connection, QList<Category>* categories) {
    cw::data::Statement statement;
    if (cw::Status s = connection->prepare(
            QStringLiteral("SELECT ID, Name, Kind, ParentID FROM Category ORDER BY SortOrder, ID"),
            &statement);
        !s)
        return s;
    bool hasRow = true;
    while (true) {
        if (cw::Status s = statement.step(&hasRow); !s)
            return s;
        if (!hasRow)
            return cw::Status::ok();
        categories->append({statement.integerAt(0), statement.textAt(1), int(statement.integerAt(2)),
                            statement.integerAt(3)});
    }
}

Line valueLine(Line::Kind kind, const QString& name, int section, int months) {
    Line line;
    line.kind = kind;
    line.name = name;
    line.section = section;
    line.months = QVector<cw::Money>(months);
    return line;
}

// `months` may be empty (own.value() of a category with no sums), which adds nothing.
void addInto(Line* line, const QVector<cw::Money>& months) {
    for (int m = 0; m < months.size(); ++m)
        line->months[m] += months[m];
}

void finish(Line* line) {
    line->total = cw::Money();
    for (const cw::Money amount : line->months)
        line->total += amount;
}

} // namespace

// An empty name matches any line of the kind, so find(Line::SpendingTotal) gives the section
// total.
const Line* Report::find(Line::Kind kind, const QString& name) const {
    for (const Line& line : lines)
        if (line.kind == kind && (name.isEmpty() || line.name == name))
            return &line;
    return nullptr;
}

// The loop stops after kMaxMonths + 1 months, so an overlong period yields 25 and Build can reject
// it. From 2024-01-10 to 2024-03-05 gives January, February and March; the result is empty only
// when `to` is before the first of from's month.
QVector<QDate> MonthsOf(const QDate& from, const QDate& to) {
    QVector<QDate> months;
    for (QDate m(from.year(), from.month(), 1); m <= to && months.size() <= kMaxMonths; m = m.addMonths(1))
        months.append(m);
    return months;
}

// `end` is the day after the last month, so whole months are covered: January to March 2024 gives
// [2024-01-01, 2024-04-01). With no months both ends are options.from, an empty range.
QString SumsStatement(const Options& options, QVariantList* values) {
    const QVector<QDate> months = MonthsOf(options.from, options.to);
    const QDate end = months.isEmpty() ? options.from : months.last().addMonths(1);
    return QStringLiteral("SELECT substr(j.WriteDate, 1, 7), j.CategoryID, j.TransferID IS NOT NULL, "
                          "sum(j.jf + j.jfother), sum(j.df + j.dfother) FROM jz j WHERE ") +
           periodCondition(options.accounts, months.value(0, options.from), end, values) +
           QStringLiteral(" GROUP BY 1, 2, 3");
}

// Every error return leaves the report with its options and months but no lines, since lines are
// appended only after the query has been read.
cw::Status Build(cw::data::Connection* connection, const Options& options, Report* report) {
    *report = Report();
    report->options = options;
    report->months = MonthsOf(options.from, options.to);
    const int monthCount = int(report->months.size());
    if (monthCount == 0 || monthCount > kMaxMonths)
        return cw::Status::error(QStringLiteral("报表的期间应在1到%1个月之间").arg(kMaxMonths));

    QList<Category> categories;
    if (cw::Status s = readCategories(connection, &categories); !s)
        return s;
    // A category's kind by ID; an unknown ID, such as a missing parent, reads as 0.
    QHash<qint64, int> kindOf;
    for (const Category& c : categories)
        kindOf.insert(c.id, c.kind);

    // Sums by category and month, each in its category's direction.
    QHash<qint64, QVector<cw::Money>> own;
    // The categories that had at least one sum row, even one netting to zero.
    QSet<qint64> seen;
    Line uncategorizedOut =
        valueLine(Line::UncategorizedSpending, QStringLiteral("未分类"), kSpending, monthCount);
    Line uncategorizedIn =
        valueLine(Line::UncategorizedIncome, QStringLiteral("未分类"), kIncome, monthCount);
    Line transferIn = valueLine(Line::TransferIn, QStringLiteral("转入"), kTransfer, monthCount);
    Line transferOut = valueLine(Line::TransferOut, QStringLiteral("转出"), kTransfer, monthCount);
    bool anyTransfer = false;

    QVariantList values;
    cw::data::Statement statement;
    if (cw::Status s = connection->prepare(SumsStatement(options, &values), &statement); !s)
        return s;
    if (cw::Status s = statement.bind(values); !s)
        return s;
    const QDate first = report->months.first();
    for (bool hasRow = true;;) {
        if (cw::Status s = statement.step(&hasRow); !s)
            return s;
        if (!hasRow)
            break;
        const QString month = statement.textAt(0);
        // Month index from the "YYYY-MM" text: with the first month 2023-11, "2024-03" gives (2024
        // − 2023) × 12 + 3 − 11 = 4.
        const int m = (month.left(4).toInt() - first.year()) * 12 + month.mid(5, 2).toInt() - first.month();
        if (m < 0 || m >= monthCount)
            continue;
        // Without a category the kind is 0, so the row goes to 未分类 unless it is a transfer pair.
        const bool hasCategory = statement.typeAt(1) != cw::data::ColumnType::Null;
        const qint64 category = statement.integerAt(1);
        const int kind = hasCategory ? kindOf.value(category, 0) : 0;
        const cw::Money in = statement.moneyAt(3);
        const cw::Money out = statement.moneyAt(4);
        // A transfer pair or a 转账-kind category goes to 转入 and 转出 by side and never reaches a
        // category or a total.
        if (statement.integerAt(2) || kind == kTransfer) {
            transferIn.months[m] += in;
            transferOut.months[m] += out;
            anyTransfer = true;
        } else if (kind == kSpending || kind == kIncome) {
            auto& months = own[category];
            if (months.isEmpty())
                months.resize(monthCount);
            // A spending category with 100 out and 20 back records 80; an income category with 50
            // in and 5 out records 45.
            months[m] += kind == kSpending ? out - in : in - out;
            seen.insert(category);
        } else {
            uncategorizedIn.months[m] += in;
            uncategorizedOut.months[m] += out;
        }
    }

    Line totals[2] = {valueLine(Line::SpendingTotal, QStringLiteral("支出合计"), kSpending, monthCount),
                      valueLine(Line::IncomeTotal, QStringLiteral("收入合计"), kIncome, monthCount)};
    const int sections[2] = {kSpending, kIncome};
    for (int s = 0; s < 2; ++s) {
        const int section = sections[s];
        Line heading =
            valueLine(Line::Heading, section == kSpending ? QStringLiteral("支出") : QStringLiteral("收入"),
                      section, 0);
        report->lines.append(heading);
        // Shares run from here to the section's end, which covers categories, sub-categories and
        // 未分类 but not the total.
        const int firstLine = int(report->lines.size());
        for (const Category& top : categories) {
            // A sub-category of another kind than its parent's stands at the top of its own section.
            if (top.kind != section || (top.parent && kindOf.value(top.parent, 0) == section))
                continue;
            Line line = valueLine(Line::Category, top.name, section, monthCount);
            line.categoryId = top.id;
            line.members = {top.id};
            QVector<Line> children;
            // Only direct children of the same kind. `members` lists every such child, with sums
            // or not, so Entries covers them all.
            for (const Category& child : categories) {
                if (child.parent != top.id || child.kind != section)
                    continue;
                line.members.append(child.id);
                if (!seen.contains(child.id))
                    continue;
                Line sub = valueLine(Line::Category, child.name, section, monthCount);
                sub.categoryId = child.id;
                sub.members = {child.id};
                sub.depth = 1;
                addInto(&sub, own.value(child.id));
                finish(&sub);
                children.append(sub);
            }
            // A top category with no sums of its own or in its children gets no line.
            if (!seen.contains(top.id) && children.isEmpty())
                continue;
            // The parent's line is its own sums plus each shown child's. Only the parent's line
            // goes into the section total, so children are counted once.
            if (seen.contains(top.id))
                addInto(&line, own.value(top.id));
            for (const Line& sub : children)
                addInto(&line, sub.months);
            finish(&line);
            addInto(&totals[s], line.months);
            report->lines.append(line);
            report->lines.append(children);
        }
        Line& uncategorized = section == kSpending ? uncategorizedOut : uncategorizedIn;
        finish(&uncategorized);
        addInto(&totals[s], uncategorized.months);
        report->lines.append(uncategorized);
        finish(&totals[s]);
        // Share is the line's total over the section's: 30 of 120 gives 0.25. A zero section total
        // leaves every share unset, including the total's own 1.0.
        for (int i = firstLine; i < report->lines.size(); ++i)
            if (!totals[s].total.isZero())
                report->lines[i].share = report->lines[i].total.toDouble() / totals[s].total.toDouble();
        if (!totals[s].total.isZero())
            totals[s].share = 1.0;
        report->lines.append(totals[s]);
    }
    // 净额 per month is income total minus spending total; section 0 is none of the three sections.
    Line net = valueLine(Line::Net, QStringLiteral("净额"), 0, monthCount);
    for (int m = 0; m < monthCount; ++m)
        net.months[m] = totals[1].months[m] - totals[0].months[m];
    finish(&net);
    report->lines.append(net);
    if (anyTransfer) {
        report->lines.append(valueLine(Line::Heading, QStringLiteral("转账（不计入收支）"), kTransfer, 0));
        finish(&transferIn);
        finish(&transferOut);
        report->lines.append(transferIn);
        report->lines.append(transferOut);
    }
    return cw::Status::ok();
}

// A heading or a report without months gives an empty result and success.
cw::Status Entries(cw::data::Connection* connection, const Report& report, const Line& line, int month,
                   EntrySearch::Result* result) {
    *result = EntrySearch::Result();
    if (line.kind == Line::Heading || report.months.isEmpty())
        return cw::Status::ok();
    // Month −1 spans from the first month's start to the day after the last month; any other index
    // spans that one month.
    const QDate from = month < 0 ? report.months.first() : report.months.value(month);
    const QDate to = month < 0 ? report.months.last().addMonths(1) : from.addMonths(1);
    QVariantList values;
    QString sql = EntrySearch::EntriesFrom() + QStringLiteral(" WHERE ") +
                  periodCondition(report.options.accounts, from, to, &values) + QStringLiteral(" AND ");
    // These fragments repeat Build's sorting. A transfer is a pair link or a kind-3 joined
    // category; uncategorized is no category or a kind outside 1–3; a side counts when its amount
    // sum is nonzero.
    const QString transfer = QStringLiteral("(j.TransferID IS NOT NULL OR c.Kind = 3)");
    const QString notTransfer = QStringLiteral("j.TransferID IS NULL AND (c.Kind IS NULL OR c.Kind <> 3)");
    const QString uncategorized = QStringLiteral("(c.ID IS NULL OR c.Kind NOT IN (1, 2, 3))");
    const QString in = QStringLiteral("(j.jf + j.jfother) <> 0");
    const QString out = QStringLiteral("(j.df + j.dfother) <> 0");
    switch (line.kind) {
    // Itself and its same-kind children, with transfer pairs left out as in Build.
    case Line::Category: {
        QStringList ids;
        for (const qint64 id : line.members)
            ids << QString::number(id);
        sql +=
            QStringLiteral("j.CategoryID IN (%1) AND j.TransferID IS NULL").arg(ids.join(QLatin1Char(',')));
        break;
    }
    case Line::UncategorizedSpending:
        sql += notTransfer + QStringLiteral(" AND ") + uncategorized + QStringLiteral(" AND ") + out;
        break;
    case Line::UncategorizedIncome:
        sql += notTransfer + QStringLiteral(" AND ") + uncategorized + QStringLiteral(" AND ") + in;
        break;
    // A total takes every non-transfer entry of its kind plus uncategorized entries whose side for
    // that section is nonzero.
    case Line::SpendingTotal:
        sql += notTransfer + QStringLiteral(" AND (c.Kind = 2 OR (") + uncategorized +
               QStringLiteral(" AND ") + out + QStringLiteral("))");
        break;
    case Line::IncomeTotal:
        sql += notTransfer + QStringLiteral(" AND (c.Kind = 1 OR (") + uncategorized +
               QStringLiteral(" AND ") + in + QStringLiteral("))");
        break;
    case Line::Net:
        sql += notTransfer;
        break;
    case Line::TransferIn:
        sql += transfer + QStringLiteral(" AND ") + in;
        break;
    case Line::TransferOut:
        sql += transfer + QStringLiteral(" AND ") + out;
        break;
    case Line::Heading:
        break;
    }
    // `values` holds the two dates periodCondition added, the only bound values.
    sql += QStringLiteral(" ORDER BY j.WriteDate, j.ID");
    return EntrySearch::Collect(connection->handle(), sql, values, std::nullopt, result);
}

} // namespace IncomeReport
