/*
 * Builds and runs the entry searches. Statement writes the SQL and appends to values in the same
 * order as its ? placeholders. Run is Statement followed by Collect. Collect steps the rows,
 * applies the amount filter in code rather than in SQL, and sums income and spending over the
 * entries it keeps. ParseAmountFilter turns typed text into those amount bounds.
 */
#include "main/search/EntrySearch.h"

#include "platform/data/ReadOnlyConnection.h"
#include "platform/data/Statement.h"

#include <QRegularExpression>

namespace EntrySearch {
namespace {

// The journals' codes, and the event pages' when asked.
constexpr int kFirstAccount = 11, kLastAccount = 15;
constexpr int kFirstEventPage = 51, kLastEventPage = 59;

// `text` as a LIKE pattern that matches it anywhere, its own wildcards taken literally.
QString containsPattern(const QString& text) {
    // The backslash is escaped first so the ones added for % and _ are not doubled. For example,
    // 5%_ becomes %5\%\_%, matched with ESCAPE at the LIKE.
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace

namespace {

bool within(cw::Money amount, const AmountFilter& filter) {
    // A zero amount never matches, so an entry passes on whichever of income or spending it
    // actually has.
    return !amount.isZero() && (!filter.low || amount >= *filter.low) &&
           (!filter.high || amount <= *filter.high);
}

} // namespace

// Empty text gives no filter with *valid true, and unreadable text gives none with *valid false.
// Examples: 100-200 gives 100 to 200, and 200~100 is swapped to the same. -50 has an empty first
// side, so it is a top of 50 with no bottom, while 100- has only a bottom. A lone amount becomes
// both ends, its sign dropped.
std::optional<AmountFilter> ParseAmountFilter(const QString& text, bool* valid) {
    *valid = true;
    const QString t = text.trimmed().remove(QLatin1Char(','));
    if (t.isEmpty())
        return std::nullopt;
    // A range's dash stands after its first amount; a leading minus alone is an open low end.
    static const QRegularExpression range(QStringLiteral("^([0-9.]*)\\s*[-~～—]\\s*([0-9.]*)$"));
    AmountFilter filter;
    if (const QRegularExpressionMatch m = range.match(t);
        m.hasMatch() && (!m.captured(1).isEmpty() || !m.captured(2).isEmpty())) {
        if (!m.captured(1).isEmpty() && !(filter.low = cw::Money::parse(m.captured(1))))
            *valid = false;
        if (!m.captured(2).isEmpty() && !(filter.high = cw::Money::parse(m.captured(2))))
            *valid = false;
        if (filter.low && filter.high && *filter.low > *filter.high)
            std::swap(filter.low, filter.high);
    } else if (const std::optional<cw::Money> exact = cw::Money::parse(t)) {
        filter.low = filter.high = *exact < cw::Money() ? -*exact : *exact;
    } else {
        *valid = false;
    }
    if (!*valid)
        return std::nullopt;
    return filter;
}

QString Statement(const Criteria& criteria, QVariantList* values) {
    QString sql = EntriesFrom() + QStringLiteral(" WHERE ");
    // The codes are ints and are written into the SQL directly; with none chosen, the journal
    // range is used.
    if (!criteria.accounts.isEmpty()) {
        QStringList codes;
        for (const int code : criteria.accounts)
            codes << QString::number(code);
        sql += QStringLiteral("(j.iType IN (%1)").arg(codes.join(QLatin1Char(',')));
    } else {
        sql += QStringLiteral("(j.iType BETWEEN %1 AND %2").arg(kFirstAccount).arg(kLastAccount);
    }
    // Event pages join inside the same parentheses, so the later conditions apply to them too.
    if (criteria.includeEvents)
        sql += QStringLiteral(" OR j.iType BETWEEN %1 AND %2").arg(kFirstEventPage).arg(kLastEventPage);
    sql += QLatin1Char(')');
    if (const QString text = criteria.text.trimmed(); !text.isEmpty()) {
        const QString pattern = containsPattern(text);
        QStringList columns{QStringLiteral("j.zy"), QStringLiteral("j.Memo"), QStringLiteral("j.yh"),
                            QStringLiteral("c.Name")};
        if (criteria.includeEvents)
            columns << QStringLiteral("j.Caption");
        QStringList tests;
        for (const QString& column : columns) {
            tests << column + QStringLiteral(" LIKE ? ESCAPE '\\'");
            *values << pattern;
        }
        sql += QStringLiteral(" AND (") + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    // Dates are stored as text in date order; a day's entries may carry a time of day.
    if (criteria.from.isValid()) {
        sql += QStringLiteral(" AND j.WriteDate >= ?");
        *values << criteria.from.toString(Qt::ISODate);
    }
    if (criteria.to.isValid()) {
        // The end is the next day, exclusive, so an entry on the last day that carries a time
        // still compares below it.
        sql += QStringLiteral(" AND j.WriteDate < ?");
        *values << criteria.to.addDays(1).toString(Qt::ISODate);
    }
    switch (criteria.category.kind) {
    case CategoryFilter::Any:
        break;
    case CategoryFilter::Uncategorized:
        sql += QStringLiteral(" AND j.CategoryID IS NULL");
        break;
    case CategoryFilter::One:
        // A category matches its own entries and those of its direct sub-categories.
        sql += QStringLiteral(" AND (j.CategoryID = ? OR c.ParentID = ?)");
        *values << criteria.category.id << criteria.category.id;
        break;
    }
    sql += QStringLiteral(" ORDER BY j.WriteDate DESC, j.ID DESC");
    return sql;
}

QString EntriesFrom() {
    return QStringLiteral(
        "SELECT j.ID, j.iType, j.WriteDate, c.Name, j.zy, j.Caption, j.jf, j.jfother, j.df, j.dfother "
        "FROM jz j LEFT JOIN Category c ON c.ID = j.CategoryID");
}

cw::Status Run(sqlite3* db, const Criteria& criteria, Result* result, const std::function<bool()>& stopped) {
    QVariantList values;
    const QString sql = Statement(criteria, &values);
    return Collect(db, sql, values, criteria.amount, result, stopped);
}

cw::Status Collect(sqlite3* db, const QString& sql, const QVariantList& values,
                   const std::optional<AmountFilter>& amount, Result* result,
                   const std::function<bool()>& stopped) {
    *result = Result();
    cw::data::Statement statement;
    if (cw::Status s = statement.prepare(db, sql.toUtf8()); !s)
        return s;
    if (cw::Status s = statement.bind(values); !s)
        return s;
    const cw::data::StopWhen stop(db, stopped);
    cw::Status status = cw::Status::ok();
    for (bool hasRow = true;;) {
        if (!(status = statement.step(&hasRow)) || !hasRow)
            break;
        Entry entry;
        entry.id = statement.integerAt(0);
        entry.code = int(statement.integerAt(1));
        // The first ten characters keep the date and drop any time of day.
        entry.date = statement.textAt(2).left(10);
        entry.category = statement.textAt(3);
        entry.summary = statement.textAt(4);
        if (entry.summary.isEmpty())
            entry.summary = statement.textAt(5);
        entry.income = statement.moneyAt(6) + statement.moneyAt(7);
        entry.spending = statement.moneyAt(8) + statement.moneyAt(9);
        // Totals count only the entries that pass the amount filter.
        if (amount && !within(entry.income, *amount) && !within(entry.spending, *amount))
            continue;
        result->income += entry.income;
        result->spending += entry.spending;
        result->entries.append(std::move(entry));
    }
    // A stopped search returns an error with an empty message.
    if (!status && stopped && stopped())
        return cw::Status::error(QString());
    return status;
}

} // namespace EntrySearch
