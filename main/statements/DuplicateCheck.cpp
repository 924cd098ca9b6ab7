#include "main/statements/DuplicateCheck.h"

#include "main/statements/ImportKeys.h"
#include "main/statements/ImportedLookup.h"
#include "platform/core/DateText.h"
#include "platform/data/Connection.h"
#include "platform/data/Statement.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace cw::import {
namespace {

// A money column as the data layer writes it: whole amounts as integers, others as reals that
// hold four decimals exactly enough to round back.
cw::Money moneyAt(const cw::data::Statement& row, int column) {
    switch (row.typeAt(column)) {
    case cw::data::ColumnType::Integer:
        return cw::Money::fromInteger(row.integerAt(column));
    case cw::data::ColumnType::Real:
        return cw::Money::fromDouble(row.realAt(column));
    case cw::data::ColumnType::Text:
        return cw::Money::parse(row.textAt(column)).value_or(cw::Money());
    default:
        return cw::Money();
    }
}

// The day, side and amount an entry and a row are matched by.
struct MatchKey {
    qint64 day; // Julian day
    bool out;
    qint64 units;
    friend bool operator==(const MatchKey&, const MatchKey&) = default;
};
size_t qHash(const MatchKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.day, key.out, key.units);
}

// The entries of the page from `first` to `last`, by day, side and amount: those typed by hand
// and those imported apart, leaving out the entries in `skip`.
struct Candidates {
    QHash<MatchKey, int> typed;
    QHash<MatchKey, int> imported;
};
cw::Status readCandidates(cw::data::Connection* connection, int pageCode, const QDate& first,
                          const QDate& last, const QSet<qint64>& skip, Candidates* out) {
    cw::data::Statement entries;
    if (cw::Status s = connection->prepare(
            QStringLiteral("SELECT jz.ID, substr(jz.WriteDate, 1, 10), jz.jf, jz.df, r.EntryID IS NOT NULL "
                           "FROM jz LEFT JOIN ImportedRow r ON r.EntryID = jz.ID "
                           "WHERE jz.iType = ? AND jz.WriteDate >= ? AND jz.WriteDate < ?"),
            &entries);
        !s)
        return s;
    // The upper bound is the day after, so that entries with a time of day on the last day count.
    if (cw::Status s =
            entries.bind({pageCode, cw::DateText::format(first), cw::DateText::format(last.addDays(1))});
        !s)
        return s;
    return entries.forEachRow([&skip, out](const cw::data::Statement& entry) {
        if (skip.contains(entry.integerAt(0)))
            return;
        const qint64 day = QDate::fromString(entry.textAt(1), Qt::ISODate).toJulianDay();
        QHash<MatchKey, int>& pool = entry.integerAt(4) ? out->imported : out->typed;
        if (const cw::Money jf = moneyAt(entry, 2); !jf.isZero())
            ++pool[MatchKey{day, false, jf.units()}];
        if (const cw::Money df = moneyAt(entry, 3); !df.isZero())
            ++pool[MatchKey{day, true, df.units()}];
    });
}

// Takes one entry matching `key` out of `pool`; false when none is left.
bool takeFrom(QHash<MatchKey, int>& pool, const MatchKey& key) {
    const auto it = pool.find(key);
    if (it == pool.end() || it.value() == 0)
        return false;
    --it.value();
    return true;
}

} // namespace

cw::Status markDuplicates(cw::data::Connection* connection, int pageCode, Statement& statement) {
    if (statement.rows.empty())
        return cw::Status::ok();
    // Made afresh for the rows as they stand; the writer takes them from here.
    statement.keyDigests.clear();
    statement.keyDigests = ImportKeyDigests(statement);
    const QList<qint64>& keys = statement.keyDigests;
    ImportedMatches imported;
    if (cw::Status s = findImportedKeys(connection, keys, &imported); !s)
        return s;
    const QHash<qint64, int>& found = imported.keys;

    // The rows that would be written as they stand, and the days they may match entries on.
    std::vector<std::size_t> open;
    QDate first;
    QDate last;
    for (std::size_t i = 0; i < statement.rows.size(); ++i) {
        const StatementRow& row = statement.rows[i];
        if (row.flow == Flow::Neutral || !row.skipReason.isEmpty() || found.contains(keys[qsizetype(i)]))
            continue;
        open.push_back(i);
        const QDate day = row.time.date();
        first = first.isValid() ? std::min(first, day) : day;
        last = last.isValid() ? std::max(last, day) : day;
    }
    Candidates candidates;
    if (!open.empty()) {
        if (cw::Status s = readCandidates(connection, pageCode, first, last, imported.entries, &candidates);
            !s)
            return s;
    }

    for (std::size_t i = 0; i < statement.rows.size() && !found.isEmpty(); ++i) {
        if (const auto page = found.constFind(keys[qsizetype(i)]); page != found.cend()) {
            statement.rows[i].skipReason = kAlreadyImported;
            statement.rows[i].importedPage = page.value();
        }
    }
    for (const std::size_t i : open) {
        StatementRow& row = statement.rows[i];
        // The day, side and amount of the entry the row would become (JournalEntryOf).
        const MatchKey key{row.time.date().toJulianDay(), row.flow == Flow::Out, row.amount.units()};
        if (takeFrom(candidates.typed, key) || (!HasCertainKey(row) && takeFrom(candidates.imported, key)))
            row.skipReason = kMaybeDuplicate;
    }
    return cw::Status::ok();
}

} // namespace cw::import
