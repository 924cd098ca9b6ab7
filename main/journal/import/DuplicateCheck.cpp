#include "main/journal/import/DuplicateCheck.h"

#include "main/journal/import/ImportKeys.h"
#include "platform/core/DateText.h"
#include "platform/data/Connection.h"
#include "platform/data/Statement.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>

namespace cw::import {
namespace {

// Keys asked for in one statement: well below the engine's limit of parameters.
constexpr qsizetype kKeysPerLookup = 500;

QString textAt(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}

// A money column as the data layer writes it: whole amounts as integers, others as reals that
// hold four decimals exactly enough to round back.
cw::Money moneyAt(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return cw::Money::fromInteger(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return cw::Money::fromDouble(sqlite3_column_double(statement, column));
    case SQLITE_TEXT:
        return cw::Money::parse(textAt(statement, column)).value_or(cw::Money());
    default:
        return cw::Money();
    }
}

// The day, side and amount an entry and a row are matched by.
QString matchKey(const QString& day, QChar side, cw::Money amount) {
    return day + side + QString::number(amount.units());
}

// The entries (by ID) that carry one of `keys`, and which keys were found.
cw::Status findImported(cw::data::Connection* connection, const QStringList& keys, QSet<QString>* found,
                        QSet<qint64>* entries) {
    for (qsizetype from = 0; from < keys.size(); from += kKeysPerLookup) {
        const QStringList part = keys.mid(from, kKeysPerLookup);
        QString sql = QStringLiteral("SELECT r.ImportKey, r.EntryID FROM ImportedRow r JOIN jz ON jz.ID = "
                                     "r.EntryID WHERE r.ImportKey IN (?");
        sql += QStringLiteral(",?").repeated(part.size() - 1) + QLatin1Char(')');
        cw::data::Statement lookup;
        if (cw::Status s = connection->prepare(sql, &lookup); !s)
            return s;
        if (cw::Status s = lookup.bind(QVariantList(part.begin(), part.end())); !s)
            return s;
        for (;;) {
            bool hasRow = false;
            if (cw::Status s = lookup.step(&hasRow); !s)
                return s;
            if (!hasRow)
                break;
            found->insert(textAt(lookup.handle(), 0));
            entries->insert(sqlite3_column_int64(lookup.handle(), 1));
        }
    }
    return cw::Status::ok();
}

// The entries of the page from `first` to `last`, by day, side and amount: those typed by hand
// and those imported apart, leaving out the entries in `skip`.
struct Candidates {
    QHash<QString, int> typed;
    QHash<QString, int> imported;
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
    for (;;) {
        bool hasRow = false;
        if (cw::Status s = entries.step(&hasRow); !s)
            return s;
        if (!hasRow)
            break;
        sqlite3_stmt* row = entries.handle();
        if (skip.contains(sqlite3_column_int64(row, 0)))
            continue;
        const QString day = textAt(row, 1);
        QHash<QString, int>& pool = sqlite3_column_int(row, 4) ? out->imported : out->typed;
        if (const cw::Money jf = moneyAt(row, 2); !jf.isZero())
            ++pool[matchKey(day, QLatin1Char('I'), jf)];
        if (const cw::Money df = moneyAt(row, 3); !df.isZero())
            ++pool[matchKey(day, QLatin1Char('O'), df)];
    }
    return cw::Status::ok();
}

// Takes one entry matching `key` out of `pool`; false when none is left.
bool takeFrom(QHash<QString, int>& pool, const QString& key) {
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
    const QStringList keys = ImportKeys(statement);
    QSet<QString> found;
    QSet<qint64> matchedEntries;
    if (cw::Status s = findImported(connection, keys, &found, &matchedEntries); !s)
        return s;

    // The rows that would be written as they stand, and the days they may match entries on.
    std::vector<std::size_t> open;
    QDate first;
    QDate last;
    for (std::size_t i = 0; i < statement.rows.size(); ++i) {
        const StatementRow& row = statement.rows[i];
        if (found.contains(keys[qsizetype(i)]) || row.flow == Flow::Neutral || !row.skipReason.isEmpty())
            continue;
        open.push_back(i);
        const QDate day = row.time.date();
        first = first.isValid() ? std::min(first, day) : day;
        last = last.isValid() ? std::max(last, day) : day;
    }
    Candidates candidates;
    if (!open.empty()) {
        if (cw::Status s = readCandidates(connection, pageCode, first, last, matchedEntries, &candidates); !s)
            return s;
    }

    for (std::size_t i = 0; i < statement.rows.size(); ++i) {
        if (found.contains(keys[qsizetype(i)]))
            statement.rows[i].skipReason = kAlreadyImported;
    }
    for (const std::size_t i : open) {
        StatementRow& row = statement.rows[i];
        // The day, side and amount of the entry the row would become (JournalEntryOf).
        const QString key = matchKey(cw::DateText::format(row.time.date()),
                                     row.flow == Flow::In ? QLatin1Char('I') : QLatin1Char('O'), row.amount);
        if (takeFrom(candidates.typed, key) || (!HasCertainKey(row) && takeFrom(candidates.imported, key)))
            row.skipReason = kMaybeDuplicate;
    }
    return cw::Status::ok();
}

} // namespace cw::import
