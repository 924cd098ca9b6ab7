/*
 * Writes the chosen rows of a parsed statement as journal entries of one account page, all inside
 * one transaction. It checks the page and the row indices, puts the rows in time order and opens
 * an ImportBatch row. It may remember the bank name, asks the categories callback for a category
 * per row and writes the opening balance. Rows then go in chunks of up to 128 through multi-row
 * inserts, each entry paired with an ImportedRow record that holds its batch and key digest.
 * Afterwards it links own-account transfers, reads back the WrittenImport that an undo needs, and
 * commits.
 */
#include "main/statements/ImportWriter.h"

#include "main/statements/BankNames.h"
#include "main/statements/ImportKeys.h"
#include "main/statements/JournalEntryOf.h"
#include "main/statements/TransferLinks.h"
#include "platform/core/Clock.h"
#include "platform/core/Digest64.h"
#include "platform/data/Connection.h"
#include "platform/data/Statement.h"
#include "platform/data/Transaction.h"

#include <algorithm>

namespace cw::import {
namespace {

// writeImport accepts only pages from kFirstPage to kLastPage.
constexpr int kFirstPage = 11;
constexpr int kLastPage = 15;
// Only on this page is the bank name stored in each entry's yh and remembered.
constexpr int kDepositPage = 13;
// Rows between two progress reports: often enough for a bar to move, rare enough to cost nothing.
constexpr std::size_t kRowsPerReport = 256;
// Rows written by one statement: a part of kRowsPerReport, and far below the engine's limit of
// parameters.
constexpr std::size_t kRowsPerStatement = 128;

// Appended to every failure message, since every failing path returns before the transaction
// commits.
const QString kNothingWritten = QStringLiteral("没有写入任何记录。");

// `why` ends in its own punctuation ("。" or "，").
cw::Status failed(const QString& why) {
    // For example: "导入失败：要导入的行不在账单中。没有写入任何记录。".
    return cw::Status::error(QStringLiteral("导入失败：%1%2").arg(why, kNothingWritten));
}

cw::Status failedInDatabase(const cw::Status& status) {
    return failed(QStringLiteral("数据库出错（%1），").arg(status.message()));
}

// The chosen rows in the order they happened; false when an index is outside the statement.
bool inWritingOrder(const Statement& statement, std::vector<std::size_t> chosen,
                    std::vector<std::size_t>* out) {
    std::sort(chosen.begin(), chosen.end());
    // A row chosen twice is written once. After sorting, checking the largest index covers every
    // index; an empty choice passes and yields an empty order.
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    if (!chosen.empty() && chosen.back() >= statement.rows.size())
        return false;
    std::vector<std::pair<qint64, std::size_t>> byMoment;
    byMoment.reserve(chosen.size());
    for (const std::size_t index : chosen)
        byMoment.emplace_back(statement.rows[index].time.toMSecsSinceEpoch(), index);
    // Rows with the same millisecond keep their statement order.
    std::stable_sort(byMoment.begin(), byMoment.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    out->clear();
    out->reserve(byMoment.size());
    for (const auto& [moment, index] : byMoment)
        out->push_back(index);
    return true;
}

// Holds prepared statements for reuse. m_entry and m_record handle single rows (the opening
// balance and the probe after a refusal); m_entries and m_records handle chunks. prepare() must
// succeed before write or writeOpening is called.
class BatchWriter final {
public:
    explicit BatchWriter(cw::data::Connection* connection) : m_connection(connection) {}

    cw::Status prepare() {
        if (cw::Status s = m_connection->prepare(
                QStringLiteral("INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy, Memo, yh, "
                               "CategoryID) VALUES (?, ?, ?, ?, 0, 0, ?, ?, ?, ?)"),
                &m_entry);
            !s)
            return s;
        return m_connection->prepare(
            QStringLiteral("INSERT INTO ImportedRow (EntryID, BatchID, KeyDigest) VALUES (?, ?, ?)"),
            &m_record);
    }

    cw::Status startBatch(int pageCode, const QString& fileName, const QString& layoutId, qint64* batchId) {
        cw::data::Statement batch;
        if (cw::Status s = m_connection->prepare(
                QStringLiteral(
                    "INSERT INTO ImportBatch (iType, ImportTime, FileName, LayoutName) VALUES (?, ?, ?, ?)"),
                &batch);
            !s)
            return s;
        // The batch row records the page, the time, the file name and the layout, which later
        // identify this import.
        if (cw::Status s = batch.run({pageCode, cw::Clock::now(), fileName, layoutId}); !s)
            return s;
        *batchId = m_connection->lastInsertRowId();
        return cw::Status::ok();
    }

    cw::Status write(int pageCode, const QVariant& bank, qint64 batchId, const StatementRow& row,
                     qint64 keyDigest, qint64 categoryId, qint64* entryId) {
        const ImportedEntry entry = JournalEntryOf(row);
        // jfother and dfother are fixed at 0 in the SQL. A category ID of 0 is stored as NULL.
        if (cw::Status s = m_entry.run({pageCode, entry.day, QVariant::fromValue(entry.jf),
                                             QVariant::fromValue(entry.df), entry.zy, entry.memo, bank,
                                             categoryId == 0 ? QVariant() : QVariant(categoryId)});
            !s)
            return s;
        *entryId = m_connection->lastInsertRowId();
        // This record is what ties the entry to its batch and key, for undo and for re-import
        // recognition.
        return m_record.run({*entryId, batchId, keyDigest});
    }

    // Writes rows `rows` as write() does, in two statements for all of them (the engine's cost is
    // mostly per statement), and appends their entries' IDs to `entryIds`: jz's IDs only grow, so
    // the rows of one statement have the IDs up to the last it gave out. When the book refuses
    // the entries, `refused` is set and nothing of `rows` is written; any other failure may leave
    // them written, for the caller's transaction to take back.
    cw::Status writeMany(int pageCode, const QVariant& bank, qint64 batchId,
                         const std::vector<const StatementRow*>& rows, const qint64* keyDigests,
                         const qint64* categoryIds, std::vector<qint64>* entryIds, bool* refused) {
        *refused = false;
        // writeImport's loop always passes at least one row, which the repeated(count - 1) in
        // prepareMany relies on.
        const int count = int(rows.size());
        if (cw::Status s = prepareMany(count); !s)
            return s;
        QVariantList entries;
        entries.reserve(count * 8);
        for (int i = 0; i < count; ++i) {
            const ImportedEntry entry = JournalEntryOf(*rows[std::size_t(i)]);
            entries << pageCode << entry.day << QVariant::fromValue(entry.jf) << QVariant::fromValue(entry.df)
                    << entry.zy << entry.memo << bank
                    << (categoryIds[i] == 0 ? QVariant() : QVariant(categoryIds[i]));
        }
        // Only a failure of the entries insert counts as refused; nothing of this chunk was
        // inserted then.
        if (cw::Status s = m_entries.run(entries); !s) {
            *refused = true;
            return s;
        }
        if (m_connection->changes() != count)
            return cw::Status::error(QStringLiteral("写入的记录数不符"));
        // For example, with 128 rows and a last ID of 1000, the chunk holds IDs 873 to 1000.
        const qint64 first = m_connection->lastInsertRowId() - count + 1;
        QVariantList records;
        records.reserve(count * 3);
        for (int i = 0; i < count; ++i)
            records << first + i << batchId << keyDigests[i];
        if (cw::Status s = m_records.run(records); !s)
            return s;
        for (int i = 0; i < count; ++i)
            entryIds->push_back(first + i);
        return cw::Status::ok();
    }

    // The opening balance, recorded with the batch under a key of its own, so that an undo takes
    // it with the rows.
    cw::Status writeOpening(int pageCode, const QVariant& bank, qint64 batchId, const QString& layoutId,
                            const OpeningBalance& opening, qint64* entryId) {
        // The opening amount goes on the jf side with df zero, the summary kOpeningSummary, no
        // memo and no category.
        if (cw::Status s = m_entry.run({pageCode, opening.day, QVariant::fromValue(opening.amount),
                                             QVariant::fromValue(cw::Money()), kOpeningSummary, QString(),
                                             bank, QVariant()});
            !s)
            return s;
        *entryId = m_connection->lastInsertRowId();
        // The key uses the same 0x1F separator as row keys, but it depends only on the layout, not
        // on any row.
        return m_record.run({*entryId, batchId, cw::digest64(layoutId + QChar(0x1F) + kOpeningSummary)});
    }

private:
    // The statements of writeMany for `count` rows, made once for each count.
    cw::Status prepareMany(int count) {
        // Consecutive full chunks of 128 reuse the same statements; only a shorter final chunk
        // prepares new ones.
        if (count == m_manyCount)
            return cw::Status::ok();
        // Cleared first, so a failed prepare makes the next call prepare again instead of reusing
        // half-made statements.
        m_manyCount = 0;
        const QString entries =
            QStringLiteral("INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy, "
                           "Memo, yh, CategoryID) VALUES (?, ?, ?, ?, 0, 0, ?, ?, ?, ?)") +
            QStringLiteral(", (?, ?, ?, ?, 0, 0, ?, ?, ?, ?)").repeated(count - 1);
        if (cw::Status s = m_connection->prepare(entries, &m_entries); !s)
            return s;
        const QString records =
            QStringLiteral("INSERT INTO ImportedRow (EntryID, BatchID, KeyDigest) VALUES (?, ?, ?)") +
            QStringLiteral(", (?, ?, ?)").repeated(count - 1);
        if (cw::Status s = m_connection->prepare(records, &m_records); !s)
            return s;
        m_manyCount = count;
        return cw::Status::ok();
    }

    cw::data::Connection* m_connection;
    cw::data::Statement m_entry;
    cw::data::Statement m_record;
    cw::data::Statement m_entries;
    cw::data::Statement m_records;
    int m_manyCount = 0;
};

} // namespace

cw::Status writeImport(cw::data::Connection* connection, int pageCode, const QString& bankName,
                       const Statement& statement, const std::vector<std::size_t>& chosen,
                       const QString& fileName, const ImportProgress& progress, ImportResult* result,
                       const ImportCategories& categories, const std::optional<OpeningBalance>& opening) {
    *result = ImportResult();
    if (pageCode < kFirstPage || pageCode > kLastPage)
        return failed(QStringLiteral("只能导入到日常记账的帐户页。"));
    std::vector<std::size_t> order;
    if (!inWritingOrder(statement, chosen, &order))
        return failed(QStringLiteral("要导入的行不在账单中。"));
    // Nothing chosen returns success with an empty result, before any transaction or batch row is
    // made.
    if (order.empty())
        return cw::Status::ok();
    // Indexed by statement row, not by position in order, hence keys[order[i]] below.
    const QList<qint64> keys = ImportKeyDigests(statement);
    const qint64 total = qint64(order.size());
    const auto goOn = [&progress, total](std::size_t done) {
        // With no callback the import goes on; a callback returning false cancels it.
        return !progress || progress(qint64(done), total);
    };

    cw::data::Transaction transaction(connection);
    if (!transaction.status())
        return failedInDatabase(transaction.status());
    BatchWriter writer(connection);
    qint64 batchId = 0;
    if (cw::Status s = writer.prepare(); !s)
        return failedInDatabase(s);
    if (cw::Status s = writer.startBatch(pageCode, fileName, statement.layoutId, &batchId); !s)
        return failedInDatabase(s);
    QVariant bank;
    // Elsewhere, or with a blank name, bank stays a null QVariant and yh is NULL.
    if (pageCode == kDepositPage && !bankName.trimmed().isEmpty()) {
        bank = bankName;
        if (cw::Status s = RememberBankName(connection, bankName); !s)
            return failedInDatabase(s);
    }

    std::vector<qint64> categoryIds(order.size(), 0);
    if (categories) {
        if (cw::Status s = categories(order, &categoryIds); !s)
            return failedInDatabase(s);
        // The callback is indexed by position in order. Resizing pads a short answer with 0 (no
        // category) and cuts a long one, so &categoryIds[done] stays in range.
        categoryIds.resize(order.size(), 0);
    }

    std::vector<qint64> entryIds;
    // The extra slot is for the opening entry.
    entryIds.reserve(order.size() + 1);
    if (opening) {
        qint64 entryId = 0;
        if (cw::Status s =
                writer.writeOpening(pageCode, bank, batchId, statement.layoutId, *opening, &entryId);
            !s)
            return failedInDatabase(s);
        // Written before any row, so entryIds.front() is then the opening entry and the lowest ID
        // of the import.
        entryIds.push_back(entryId);
    }
    std::vector<const StatementRow*> rows;
    std::vector<qint64> rowKeys;
    std::vector<WrittenRow> transfers;
    // done grows by whole chunks of 128, so it reaches every multiple of 256 and progress is
    // reported at 0, 256, 512, and so on.
    for (std::size_t done = 0; done < order.size(); done += rows.size()) {
        if (done % kRowsPerReport == 0 && !goOn(done)) {
            result->cancelled = true;
            return cw::Status::error(QStringLiteral("导入已取消，") + kNothingWritten);
        }
        rows.clear();
        rowKeys.clear();
        for (std::size_t i = done; i < std::min(order.size(), done + kRowsPerStatement); ++i) {
            rows.push_back(&statement.rows[order[i]]);
            rowKeys.push_back(keys[qsizetype(order[i])]);
        }
        bool refused = false;
        const cw::Status many = writer.writeMany(pageCode, bank, batchId, rows, rowKeys.data(),
                                                 &categoryIds[done], &entryIds, &refused);
        if (many) {
            // Where this chunk's IDs begin in entryIds.
            const std::size_t first = entryIds.size() - rows.size();
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (rows[i]->ownTransfer)
                    transfers.push_back({order[done + i], entryIds[first + i], categoryIds[done + i]});
            }
            continue;
        }
        if (!refused)
            return failedInDatabase(many);
        // Refused: the rows again one by one, in a savepoint taken back at once, only to name the
        // row at fault; the import fails either way.
        cw::data::Transaction probe(connection);
        // The probe stops if the savepoint could not be opened.
        for (std::size_t i = 0; i < rows.size() && probe.status(); ++i) {
            qint64 entryId = 0;
            if (cw::Status s = writer.write(pageCode, bank, batchId, *rows[i], rowKeys[i],
                                            categoryIds[done + i], &entryId);
                !s) {
                probe.rollback();
                return failed(
                    QStringLiteral("账单第 %1 行写入时出错（%2），").arg(rows[i]->line).arg(s.message()));
            }
        }
        probe.rollback();
        // When every row writes on its own, the chunk's original error is reported.
        return failedInDatabase(many);
    }
    // A cancel at the very end still discards everything, since nothing has been committed yet.
    if (!goOn(order.size())) {
        result->cancelled = true;
        return cw::Status::error(QStringLiteral("导入已取消，") + kNothingWritten);
    }
    std::vector<TransferLink> links;
    if (cw::Status s =
            linkTransfers(connection, pageCode, bankName, statement, transfers, entryIds.front(), &links);
        !s)
        return failedInDatabase(s);
    WrittenImport written;
    // The batch's IDs run from front to back without gaps, since jz's IDs only grow within this
    // transaction.
    if (cw::Status s = WrittenImport::read(connection, batchId, entryIds.front(), entryIds.back(), &written);
        !s)
        return failedInDatabase(s);
    written.setLinks(std::move(links));
    if (cw::Status s = transaction.commit(); !s)
        return failedInDatabase(s);
    // The result is filled only after commit; on any failure it stays as reset at the start,
    // except for the cancelled flag.
    result->batchId = batchId;
    result->written = std::move(written);
    result->entryIds = std::move(entryIds);
    return cw::Status::ok();
}

} // namespace cw::import
