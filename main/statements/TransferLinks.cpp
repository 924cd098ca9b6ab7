/*
 * Pairs an import's rows marked ownTransfer with entries already in jz that look like the other
 * side of the same move. It writes each pair's TransferID both ways and gives an entry with no
 * category the row's category or the 转账 one. readKinds loads each category's kind and picks the
 * book's 转账 category. linkTransfers then queries candidates row by row and records each link so
 * that unlinkTransfers can reverse it. Both stop at the first failing statement and return its
 * status.
 */
#include "main/statements/TransferLinks.h"

#include "platform/core/DateText.h"
#include "platform/data/Connection.h"
#include "platform/data/Statement.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace cw::import {
namespace {

// Entries of kDepositPage are told apart by their bank in column yh; kTransferKind is the
// Category.Kind that marks 转账 categories.
constexpr int kDepositPage = 13;
constexpr qint64 kTransferKind = 3;

// The kind of each category, and the book's 转账 category: the first of kind 转账, "转账" itself
// before the others, as the 转账 command chooses it.
struct CategoryKinds {
    QHash<qint64, qint64> kindOf;
    qint64 transfer = 0;
};

cw::Status readKinds(cw::data::Connection* connection, CategoryKinds* out) {
    cw::data::Statement select;
    // Kind 3 sorts first (Kind <> 3 is 0 for it), then the one named "转账", then SortOrder and ID,
    // so the first kind-3 row seen is the chosen category.
    if (cw::Status s = connection->prepare(
            QStringLiteral("SELECT ID, Kind FROM Category ORDER BY Kind <> 3, Name <> '转账', SortOrder, ID"),
            &select);
        !s)
        return s;
    return select.forEachRow([out](const cw::data::Statement& row) {
        out->kindOf.insert(row.integerAt(0), row.integerAt(1));
        // transfer stays 0 when no category is of kind 3.
        if (out->transfer == 0 && row.integerAt(1) == kTransferKind)
            out->transfer = row.integerAt(0);
    });
}

// An entry that may be the other side of a move.
struct Candidate {
    qint64 id = 0;
    // Absolute distance in days from the row's date; hasCategory records whether the entry already
    // had a category, so the undo knows whether the link gave it one.
    qint64 daysApart = 0;
    bool hasCategory = false;
};

} // namespace

cw::Status linkTransfers(cw::data::Connection* connection, int pageCode, const QString& bank,
                         const Statement& statement, const std::vector<WrittenRow>& written, qint64 olderThan,
                         std::vector<TransferLink>* links) {
    links->clear();
    // Nothing is read or prepared when no written row is marked.
    const auto firstMarked = std::find_if(written.begin(), written.end(), [&statement](const WrittenRow& w) {
        return statement.rows[w.row].ownTransfer;
    });
    if (firstMarked == written.end())
        return cw::Status::ok();
    CategoryKinds kinds;
    if (cw::Status s = readKinds(connection, &kinds); !s)
        return s;

    cw::data::Statement select, link;
    // Keeps pages 11 to 15 and entries with no link yet. IDs must be below olderThan, which leaves
    // out the import's own entries. A row of day D binds D−1 and D+2, keeping entries of D−1, D
    // and D+1 at any time of day.
    if (cw::Status s = connection->prepare(
            QStringLiteral(
                "SELECT jz.ID, jz.iType, jz.yh, substr(jz.WriteDate, 1, 10), jz.jf, jz.jfother, jz.df, "
                "jz.dfother, jz.CategoryID IS NOT NULL, c.Kind FROM jz "
                "LEFT JOIN Category c ON c.ID = jz.CategoryID "
                "WHERE jz.iType IN (11, 12, 13, 14, 15) AND jz.WriteDate >= ? AND jz.WriteDate < ? "
                "AND jz.TransferID IS NULL AND jz.ID < ?"),
            &select);
        !s)
        return s;
    if (cw::Status s = connection->prepare(
            QStringLiteral("UPDATE jz SET TransferID = ?, CategoryID = coalesce(CategoryID, ?) WHERE ID = ?"),
            &link);
        !s)
        return s;

    const QString ownBank = bank.trimmed();
    QSet<qint64> taken;
    for (auto w = firstMarked; w != written.end(); ++w) {
        const StatementRow& row = statement.rows[w->row];
        // A neutral row has no direction to match against.
        if (!row.ownTransfer || row.flow == Flow::Neutral)
            continue;
        // A row with no category (0) goes on; one the person gave a category other than a transfer
        // one is left alone.
        if (w->categoryId != 0 && kinds.kindOf.value(w->categoryId) != kTransferKind)
            continue;
        const QDate day = row.time.date();
        std::vector<Candidate> candidates;
        select.reset();
        if (cw::Status s = select.bind(
                {cw::DateText::format(day.addDays(-1)), cw::DateText::format(day.addDays(2)), olderThan});
            !s)
            return s;
        const cw::Status read = select.forEachRow([&](const cw::data::Statement& entry) {
            // in is jf + jfother and out is df + dfother: an outgoing row of 50 needs an entry
            // with 50 in and nothing out.
            const cw::Money in = entry.moneyAt(4) + entry.moneyAt(5);
            const cw::Money out = entry.moneyAt(6) + entry.moneyAt(7);
            // Money out of one account comes into the other.
            const bool opposite =
                row.flow == Flow::Out ? in == row.amount && out.isZero() : out == row.amount && in.isZero();
            if (!opposite || taken.contains(entry.integerAt(0)))
                return;
            const int page = int(entry.integerAt(1));
            const bool otherAccount =
                page != pageCode || (page == kDepositPage && entry.textAt(2).trimmed() != ownBank);
            const bool hasCategory = entry.integerAt(8) != 0;
            // An entry with a category must have a transfer one, on any account; an entry without
            // one must be on another account.
            if (hasCategory ? entry.integerAt(9) != kTransferKind : !otherAccount)
                return;
            const QDate entryDay = QDate::fromString(entry.textAt(3), Qt::ISODate);
            candidates.push_back(
                {entry.integerAt(0), std::abs(entryDay.toJulianDay() - day.toJulianDay()), hasCategory});
        });
        select.reset();
        if (!read)
            return read;
        if (candidates.empty())
            continue;
        // The nearest day wins, and of equal days the lowest ID.
        const Candidate other = *std::min_element(
            candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
                return a.daysApart != b.daysApart ? a.daysApart < b.daysApart : a.id < b.id;
            });
        const qint64 category = w->categoryId != 0 ? w->categoryId : kinds.transfer;
        const QVariant categoryValue = category != 0 ? QVariant(category) : QVariant();
        // Both sides are updated: the other entry names this one, and this one names the other.
        if (cw::Status s = link.run({other.id, categoryValue, w->entryId}); !s)
            return s;
        if (cw::Status s = link.run({w->entryId, categoryValue, other.id}); !s)
            return s;
        // taken keeps one book entry from being matched to two rows within this call.
        taken.insert(other.id);
        // categoryGiven is 0 when the other entry already had a category, so the undo removes only
        // a category this link added.
        links->push_back({w->entryId, other.id, other.hasCategory ? 0 : category});
    }
    return cw::Status::ok();
}

cw::Status unlinkTransfers(cw::data::Connection* connection, const std::vector<TransferLink>& links) {
    if (links.empty())
        return cw::Status::ok();
    cw::data::Statement unlink;
    // Clears only where TransferID still names the import's entry, and resets the category only
    // while it still equals the one the link gave.
    if (cw::Status s = connection->prepare(
            QStringLiteral("UPDATE jz SET TransferID = NULL, "
                           "CategoryID = CASE WHEN CategoryID = ? THEN NULL ELSE CategoryID END "
                           "WHERE ID = ? AND TransferID = ?"),
            &unlink);
        !s)
        return s;
    for (const TransferLink& link : links) {
        // Only the other entry is changed here; the import's own entries are not updated.
        if (cw::Status s = unlink.run({link.categoryGiven, link.other, link.entry}); !s)
            return s;
    }
    return cw::Status::ok();
}

} // namespace cw::import
