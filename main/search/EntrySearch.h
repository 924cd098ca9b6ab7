#pragma once

#include "platform/core/Money.h"
#include "platform/core/Status.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

struct sqlite3;

// One search over the whole book: the entries of every journal (and, when asked, of the event
// pages) that match all of the person's conditions, newest first, with their totals.
namespace EntrySearch {

// An amount condition: one amount ("100") or a range ("100-200", "100~200", either end open:
// "-200", "100-"). An entry matches when its incoming or its outgoing side, where not zero, lies
// within the bounds.
struct AmountFilter {
    std::optional<cw::Money> low;
    std::optional<cw::Money> high;
};
// Nothing for empty text (no condition) and for text that is no amount or range; `valid` tells
// the two apart.
std::optional<AmountFilter> ParseAmountFilter(const QString& text, bool* valid);

// Which category: any, the entries without one (未分类), or one category with its sub-categories.
struct CategoryFilter {
    enum Kind { Any, Uncategorized, One } kind = Any;
    qint64 id = 0;
};

struct Criteria {
    QString text;                       // within 摘要, Memo, bank, category name (and an event's title)
    std::optional<AmountFilter> amount; // none: any amount
    QDate from, to;                     // an invalid date leaves that end open
    QList<int> accounts;                // account codes; empty: every journal
    CategoryFilter category;
    bool includeEvents = false; // event pages are no money: searched only when asked
};

struct Entry {
    qint64 id = 0;
    int code = 0; // the page code the entry belongs to (its iType)
    QString date; // as stored: "YYYY-MM-DD"
    QString category;
    QString summary; // 摘要, or an event's title
    cw::Money income;
    cw::Money spending;
};

struct Result {
    QVector<Entry> entries;
    cw::Money income;
    cw::Money spending;
};

// Runs the search on `db` (a connection of its own when run off the user-interface thread).
// `stopped` is asked every few thousand steps of the engine; answering true abandons the search
// with an error whose message is empty.
cw::Status Run(sqlite3* db, const Criteria& criteria, Result* result,
               const std::function<bool()>& stopped = {});

// The statement Run prepares and the values it binds, for the benchmark's comparison.
QString Statement(const Criteria& criteria, QVariantList* values);

// For other lists of entries (the report's): "SELECT <the columns Collect reads> FROM jz j LEFT
// JOIN Category c ON ...", to be followed by the caller's conditions and order.
QString EntriesFrom();
// Runs `sql` (built on EntriesFrom) with `values` and reads its entries and totals, keeping
// those within `amount` when given.
cw::Status Collect(sqlite3* db, const QString& sql, const QVariantList& values,
                   const std::optional<AmountFilter>& amount, Result* result,
                   const std::function<bool()>& stopped = {});

} // namespace EntrySearch
