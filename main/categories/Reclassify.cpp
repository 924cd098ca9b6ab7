/*
 * Reads journal entries from the jz table, turns each one into the RuleSubject the rules match on,
 * and either counts the entries that one rule catches or writes category ids for the 未分类 entries
 * of a page. ReclassifyPage and UndoReclassify both write through runForEach, which runs one
 * prepared UPDATE for each (entry, category) pair inside a single transaction. subjectAt and the
 * callers read kEntryColumns by column index, so its column order and those indexes must change
 * together.
 */
#include "main/categories/Reclassify.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/Statement.h"
#include "platform/data/Transaction.h"

namespace cw::categories {
namespace {

const QString kEntryColumns =
    QStringLiteral("select ID, iType, WriteDate, zy, Memo, jf, jfother, df, dfother, yh from jz ");

cw::Money moneyAt(const cw::data::Query& query, int row, int column) {
    const QVariant v = query.valueAt(row, column);
    if (v.metaType() == QMetaType::fromType<cw::Money>())
        return v.value<cw::Money>();
    // A value already held as Money is used as it is; otherwise its trimmed text is parsed, and
    // text that does not parse gives a default Money().
    return cw::Money::parse(v.toString().trimmed()).value_or(cw::Money());
}

RuleSubject subjectAt(const cw::data::Query& query, int row) {
    // Columns 3 to 8, then column 1 as an int and column 9, are passed in the order SubjectOfEntry
    // takes them.
    return SubjectOfEntry(query.stringAt(row, 3), query.stringAt(row, 4), moneyAt(query, row, 5),
                          moneyAt(query, row, 6), moneyAt(query, row, 7), moneyAt(query, row, 8),
                          int(query.valueAt(row, 1).toLongLong()), query.stringAt(row, 9));
}

// Runs `sql` once for each pair of values, in one transaction.
cw::Status runForEach(cw::data::Connection* connection, const QString& sql,
                      const std::vector<std::pair<qint64, qint64>>& pairs) {
    cw::data::Transaction transaction(connection);
    if (!transaction.status())
        return transaction.status();
    cw::data::Statement statement;
    if (cw::Status s = connection->prepare(sql, &statement); !s)
        return s;
    for (const auto& [entry, category] : pairs) {
        statement.reset();
        // The category is bound before the entry because both UPDATE texts put the category's
        // placeholder first, while each pair holds the entry first.
        if (cw::Status s = statement.bind({category, entry}); !s)
            return s;
        bool hasRow = false;
        // An UPDATE yields no row; the step is checked only for failure.
        if (cw::Status s = statement.step(&hasRow); !s)
            return s;
    }
    return transaction.commit();
}

} // namespace

cw::Status EntriesCaughtBy(cw::data::Connection* connection, const CategoryRule& rule, int limit, int* count,
                           std::vector<RuledEntry>* shown) {
    *count = 0;
    shown->clear();
    cw::data::Query query(connection);
    // Every entry of the pages is read and matched here, whatever its category. `count` counts all
    // the matches, while `shown` stops growing at `limit`.
    query.setSql(kEntryColumns + QStringLiteral("where iType between 11 and 15 order by WriteDate, ID"));
    if (cw::Status s = query.open(); !s)
        return s;
    for (int row = 0; row < query.rowCount(); ++row) {
        const RuleSubject subject = subjectAt(query, row);
        if (!RuleSet::matches(rule, subject))
            continue;
        ++*count;
        if (int(shown->size()) < limit)
            shown->push_back({query.valueAt(row, 0).toLongLong(), subject.page,
                              query.valueAt(row, 2).toDateTime().date(), subject.summary, subject.amount});
    }
    return cw::Status::ok();
}

cw::Status ReclassifyPage(cw::data::Connection* connection, const RuleSet& rules, int page,
                          Reclassified* done) {
    *done = Reclassified();
    // With no rules nothing can match, so the query is skipped and `done` stays empty.
    if (rules.isEmpty())
        return cw::Status::ok();
    cw::data::Query query(connection);
    // Only entries of this page that have no category are candidates, and each gets the id of the
    // first rule that catches it.
    query.setSql(kEntryColumns + QStringLiteral("where iType = %1 and CategoryID is null").arg(page));
    if (cw::Status s = query.open(); !s)
        return s;
    Reclassified found;
    for (int row = 0; row < query.rowCount(); ++row) {
        if (const std::optional<qint64> category = rules.categoryFor(subjectAt(query, row)))
            found.entries.emplace_back(query.valueAt(row, 0).toLongLong(), *category);
    }
    query.close();
    // The condition again: an entry classified meanwhile keeps what the person chose.
    if (cw::Status s = runForEach(
            connection, QStringLiteral("UPDATE jz SET CategoryID = ? WHERE ID = ? AND CategoryID IS NULL"),
            found.entries);
        !s)
        return s;
    *done = std::move(found);
    return cw::Status::ok();
}

cw::Status UndoReclassify(cw::data::Connection* connection, const Reclassified& done) {
    return runForEach(connection,
                      QStringLiteral("UPDATE jz SET CategoryID = NULL WHERE CategoryID = ? AND ID = ?"),
                      done.entries);
}

} // namespace cw::categories
