#include "main/statements/DuplicateCheck.h"

#include "main/statements/ImportKeys.h"
#include "main/statements/ImportedLookup.h"
#include "main/statements/PaymentSides.h"
#include "main/statements/layouts/LayoutRegistry.h"
#include "platform/core/DateText.h"
#include "platform/data/Connection.h"
#include "platform/data/Statement.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace cw::import {
namespace {

constexpr int kDepositPage = 13;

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

// An entry of any journal page, as the twins of payments made through a payment service are
// looked for among them.
struct BookEntry {
    qint64 id = 0;
    int page = 0;
    QString bank;
    QString summary;
    cw::Money in, out;
    bool typed = true;       // written by hand, not by an import
    bool viaService = false; // imported from a payment service's statement
    bool namesService = false;
    bool unlinkedTransfer = false; // of a 转账 category, and linked to no other entry
};

// Whether entries imported through the layout `layoutId` are a payment service's.
bool isServiceLayout(const QString& layoutId) {
    for (const StatementLayout* layout : knownLayouts()) {
        if (!layout->bank && layoutId == QString::fromUtf8(layout->id))
            return true;
    }
    return false;
}

// The entries of every journal page, read a day at a time as the rows ask for them: a payment's two
// sides are a day apart at most, so the few rows that may have one look at a few days only.
class BookDays {
public:
    explicit BookDays(cw::data::Connection* connection) : m_connection(connection) {}

    cw::Status entriesOn(const QDate& day, const std::vector<BookEntry>** out) {
        const qint64 key = day.toJulianDay();
        if (const auto found = m_days.constFind(key); found != m_days.cend()) {
            *out = &found.value();
            return cw::Status::ok();
        }
        if (m_select.isNull()) {
            if (cw::Status s = m_connection->prepare(
                    QStringLiteral("SELECT jz.ID, jz.iType, jz.yh, jz.zy, jz.Memo, jz.jf, jz.df, "
                                   "r.EntryID IS NULL, b.LayoutName, "
                                   "jz.TransferID IS NULL AND c.Kind IS NOT NULL AND c.Kind = 3 FROM jz "
                                   "LEFT JOIN ImportedRow r ON r.EntryID = jz.ID "
                                   "LEFT JOIN ImportBatch b ON b.ID = r.BatchID "
                                   "LEFT JOIN Category c ON c.ID = jz.CategoryID "
                                   "WHERE jz.iType IN (11, 12, 13, 14, 15) AND jz.WriteDate >= ? "
                                   "AND jz.WriteDate < ? ORDER BY jz.ID"),
                    &m_select);
                !s)
                return s;
        }
        m_select.reset();
        if (cw::Status s = m_select.bind({cw::DateText::format(day), cw::DateText::format(day.addDays(1))});
            !s)
            return s;
        std::vector<BookEntry> entries;
        const cw::Status read = m_select.forEachRow([&entries](const cw::data::Statement& row) {
            BookEntry entry;
            entry.id = row.integerAt(0);
            entry.page = int(row.integerAt(1));
            entry.bank = row.textAt(2).trimmed();
            entry.summary = row.textAt(3);
            entry.in = moneyAt(row, 5);
            entry.out = moneyAt(row, 6);
            entry.typed = row.integerAt(7) != 0;
            entry.viaService = !entry.typed && isServiceLayout(row.textAt(8));
            entry.namesService = namesPaymentService(entry.summary) || namesPaymentService(row.textAt(4));
            entry.unlinkedTransfer = row.integerAt(9) != 0;
            entries.push_back(std::move(entry));
        });
        m_select.reset();
        if (!read)
            return read;
        *out = &*m_days.insert(key, std::move(entries));
        return cw::Status::ok();
    }

    // The page as the navigation names it: "现金帐户".
    QString pageName(int page) {
        if (const auto found = m_pageNames.constFind(page); found != m_pageNames.cend())
            return found.value();
        cw::data::Statement name;
        bool hasRow = false;
        QString text = QString::number(page);
        if (m_connection->prepare(QStringLiteral("SELECT Caption FROM ToolsList WHERE iType = ? AND PID <> 0 "
                                                 "ORDER BY ID LIMIT 1"),
                                  &name) &&
            name.bind({page}) && name.step(&hasRow) && hasRow)
            text = name.textAt(0);
        m_pageNames.insert(page, text);
        return text;
    }

private:
    cw::data::Connection* m_connection;
    cw::data::Statement m_select;
    QHash<qint64, std::vector<BookEntry>> m_days;
    QHash<int, QString> m_pageNames;
};

// Whether `entry` can be the other side of `row`'s payment: the same side and amount, and written
// by the other party (the service's for a bank's row, the bank's for the service's). An entry
// typed by hand counts when it names the service.
bool isTwin(const StatementRow& row, const BookEntry& entry) {
    const cw::Money& amount = row.flow == Flow::Out ? entry.out : entry.in;
    const cw::Money& other = row.flow == Flow::Out ? entry.in : entry.out;
    if (amount != row.amount || !other.isZero())
        return false;
    if (row.paymentSide == PaymentSide::Bank)
        return entry.viaService || (entry.typed && entry.namesService);
    return !entry.viaService && entry.namesService;
}

// Whether `entry` is the service's side of a move between own accounts of which `row` (the bank's
// row naming the service) is the other side: a transfer linked to nothing yet, of the same amount
// on the opposite side (a withdrawal from 零钱 comes into the card).
bool isTransferFromService(const StatementRow& row, const BookEntry& entry) {
    const cw::Money& amount = row.flow == Flow::Out ? entry.in : entry.out;
    const cw::Money& other = row.flow == Flow::Out ? entry.out : entry.in;
    return row.paymentSide == PaymentSide::Bank && !row.ownTransfer && entry.viaService &&
           entry.unlinkedTransfer && amount == row.amount && other.isZero();
}

// Marks the rows `open` that are one side of a payment made through a payment service whose other
// side the book holds on any page: the same amount, on the same side, on the row's day or a day
// apart (the bank books the payment on the day the service made it, or the next). Each entry
// answers for one row; entries in `skip` (the rows' own, already imported) for none. A bank's row
// with no twin that is the other side of a transfer imported from the service becomes a transfer.
cw::Status markTwins(cw::data::Connection* connection, const std::vector<std::size_t>& open,
                     const QSet<qint64>& skip, Statement& statement) {
    BookDays book(connection);
    QSet<qint64> taken;
    for (const std::size_t i : open) {
        StatementRow& row = statement.rows[i];
        if (row.paymentSide == PaymentSide::None || !row.skipReason.isEmpty())
            continue;
        const QDate day = row.time.date();
        const QDate otherDay = row.paymentSide == PaymentSide::Bank ? day.addDays(-1) : day.addDays(1);
        bool transferFromService = false;
        for (const QDate& when : {day, otherDay}) {
            const std::vector<BookEntry>* entries = nullptr;
            if (cw::Status s = book.entriesOn(when, &entries); !s)
                return s;
            const auto twin = std::find_if(entries->begin(), entries->end(), [&](const BookEntry& entry) {
                return !skip.contains(entry.id) && !taken.contains(entry.id) && isTwin(row, entry);
            });
            if (twin == entries->end()) {
                // Not the same payment twice, but maybe the bank's side of a transfer from the
                // service: then it is a transfer too, which the import links to that entry.
                transferFromService = transferFromService ||
                                      std::any_of(entries->begin(), entries->end(), [&](const BookEntry& e) {
                                          return !taken.contains(e.id) && isTransferFromService(row, e);
                                      });
                continue;
            }
            taken.insert(twin->id);
            QString where = book.pageName(twin->page);
            if (twin->page == kDepositPage && !twin->bank.isEmpty())
                where += QStringLiteral("（%1）").arg(twin->bank);
            row.skipReason = QStringLiteral("%1：%2 %3 的“%4”")
                                 .arg(kMaybeDuplicate, where, when.toString(Qt::ISODate), twin->summary);
            break;
        }
        if (row.skipReason.isEmpty() && transferFromService)
            row.ownTransfer = true;
    }
    return cw::Status::ok();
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
    return markTwins(connection, open, imported.entries, statement);
}

} // namespace cw::import
