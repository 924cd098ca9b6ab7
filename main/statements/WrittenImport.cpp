#include "main/statements/WrittenImport.h"

#include "platform/data/Connection.h"
#include "platform/data/Statement.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace cw::import {
namespace {

// Adds one column's storage class and value to the row's digest.
size_t addColumn(sqlite3_stmt* row, int column, size_t digest) {
    const auto add = [&digest](const void* data, size_t size) { digest = qHashBits(data, size, digest); };
    int type = sqlite3_column_type(row, column);
    if (type == SQLITE_FLOAT) {
        // An amount may be written back as a real where it was an integer, meaning the same.
        const double value = sqlite3_column_double(row, column);
        if (std::trunc(value) != value || std::fabs(value) >= 9.0e15) {
            add(&type, sizeof type);
            add(&value, sizeof value);
            return digest;
        }
        type = SQLITE_INTEGER;
    }
    add(&type, sizeof type);
    if (type == SQLITE_INTEGER) {
        const qint64 value = sqlite3_column_int64(row, column);
        add(&value, sizeof value);
    } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
        const int size = sqlite3_column_bytes(row, column);
        add(&size, sizeof size);
        add(sqlite3_column_blob(row, column), size_t(size));
    }
    return digest;
}

} // namespace

cw::Status WrittenImport::readEntries(cw::data::Connection* connection, const QString& sql,
                                      const QVariantList& params, std::vector<Entry>* out) {
    out->clear();
    cw::data::Statement select;
    if (cw::Status s = connection->prepare(sql, &select); !s)
        return s;
    if (cw::Status s = select.bind(params); !s)
        return s;
    const int columns = select.columnCount();
    for (;;) {
        bool hasRow = false;
        if (cw::Status s = select.step(&hasRow); !s)
            return s;
        if (!hasRow)
            return cw::Status::ok();
        Entry entry;
        entry.id = sqlite3_column_int64(select.handle(), 0);
        for (int i = 1; i < columns; ++i)
            entry.digest = addColumn(select.handle(), i, entry.digest);
        out->push_back(entry);
    }
}

cw::Status WrittenImport::read(cw::data::Connection* connection, qint64 batchId, qint64 firstId,
                               qint64 lastId, WrittenImport* out) {
    *out = WrittenImport();
    out->m_batchId = batchId;
    // Read by the range of IDs, which the write gave out one after another, so that the write
    // does not look its own rows up through the batch.
    return readEntries(connection,
                       QStringLiteral("SELECT ID, * FROM jz WHERE ID BETWEEN ? AND ? ORDER BY ID"),
                       {firstId, lastId}, &out->m_entries);
}

cw::Status WrittenImport::countChanged(cw::data::Connection* connection, int* changed) const {
    std::vector<Entry> now;
    if (cw::Status s =
            readEntries(connection,
                        QStringLiteral("SELECT jz.ID, jz.* FROM ImportedRow r JOIN jz ON jz.ID = r.EntryID "
                                       "WHERE r.BatchID = ? ORDER BY r.EntryID"),
                        {m_batchId}, &now);
        !s)
        return s;
    // Both lists are in ID order; an entry missing now was deleted, one that differs was changed.
    int differing = 0;
    auto current = now.cbegin();
    for (const Entry& written : m_entries) {
        current = std::lower_bound(current, now.cend(), written.id,
                                   [](const Entry& entry, qint64 id) { return entry.id < id; });
        if (current == now.cend() || !(*current == written))
            ++differing;
    }
    *changed = differing;
    return cw::Status::ok();
}

} // namespace cw::import
