/*
 * Copies one table row into memory, column by column, and can insert it again later under the same
 * row id. read runs SELECT * by rowid and keeps each column's name next to a Cell that holds the
 * value in its storage class. restore works inside one Transaction: it checks that the id is still
 * free, builds an INSERT that names every saved column, and binds each Cell with the matching
 * engine call. It commits only when the engine reports the old id for the new row.
 */
#include "platform/data/SavedRow.h"

#include "platform/data/Connection.h"
#include "platform/data/SqlName.h"
#include "platform/data/Statement.h"
#include "platform/data/Transaction.h"

#include <sqlite3.h>

namespace cw::data {
namespace {

// Prepares `sql`, whose one placeholder is the row id, and steps to the first row it gives.
Status firstRow(Connection* connection, const QString& sql, qint64 rowId, Statement* statement,
                bool* hasRow) {
    if (Status s = connection->prepare(sql, statement); !s)
        return s;
    if (Status s = statement->bind({rowId}); !s)
        return s;
    return statement->step(hasRow);
}

} // namespace

Status SavedRow::read(Connection* connection, const QString& table, qint64 rowId, SavedRow* out) {
    *out = SavedRow();
    Statement select;
    bool hasRow = false;
    if (Status s =
            firstRow(connection, QStringLiteral("SELECT * FROM %1 WHERE rowid=?").arg(quotedName(table)),
                     rowId, &select, &hasRow);
        !s)
        return s;
    if (!hasRow)
        return Status::error(QStringLiteral("编号为 %1 的记录不存在").arg(rowId));
    sqlite3_stmt* stmt = select.handle();
    SavedRow row;
    row.m_table = table;
    row.m_rowId = rowId;
    for (int i = 0; i < select.columnCount(); ++i) {
        // Names and cells are pushed in the same order, so index i of m_columns and of m_cells
        // describe one column; restore depends on that pairing.
        row.m_columns << QString::fromUtf8(sqlite3_column_name(stmt, i));
        Cell cell;
        // Each value keeps its storage class, so the row put back compares equal to the old one
        // byte for byte (an amount stored as integer stays an integer, a text stays a text).
        cell.type = sqlite3_column_type(stmt, i);
        switch (cell.type) {
        case SQLITE_INTEGER:
            cell.integer = sqlite3_column_int64(stmt, i);
            break;
        case SQLITE_FLOAT:
            cell.real = sqlite3_column_double(stmt, i);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // Text is read through the blob call, so its bytes come back as stored, with no
            // conversion.
            const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, i));
            cell.bytes = QByteArray(data, sqlite3_column_bytes(stmt, i));
            break;
        }
        // A null keeps type SQLITE_NULL and no value; restore binds it as null.
        default:
            break;
        }
        row.m_cells.push_back(std::move(cell));
    }
    // Releases the read lock that a statement holds once it has given a row.
    select.reset();
    *out = std::move(row);
    return Status::ok();
}

Status SavedRow::restore(Connection* connection) const {
    if (isEmpty())
        return Status::error(QStringLiteral("没有可恢复的记录"));
    // Every early return below leaves without a commit, so the transaction's destructor rolls the
    // work back.
    Transaction transaction(connection);
    if (!transaction.status())
        return transaction.status();

    Statement taken;
    bool exists = false;
    if (Status s =
            firstRow(connection, QStringLiteral("SELECT 1 FROM %1 WHERE rowid=?").arg(quotedName(m_table)),
                     m_rowId, &taken, &exists);
        !s)
        return s;
    // Reset at once, so the probe's read lock is not held during the insert.
    taken.reset();
    if (exists)
        return Status::error(
            QStringLiteral("编号为 %1 的位置已被另一条记录占用，已删除的记录不能恢复").arg(m_rowId));

    QStringList columns;
    QStringList marks;
    // For columns ID and Name of table T this builds INSERT INTO "T" ("ID","Name") VALUES (?,?).
    for (const QString& column : m_columns) {
        columns << quotedName(column);
        marks << QStringLiteral("?");
    }
    Statement insert;
    if (Status s = connection->prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quotedName(m_table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            &insert);
        !s)
        return s;
    sqlite3_stmt* stmt = insert.handle();
    // Placeholders are numbered from 1, hence i + 1.
    for (int i = 0; i < int(m_cells.size()); ++i) {
        const Cell& cell = m_cells[std::size_t(i)];
        int rc = SQLITE_OK;
        switch (cell.type) {
        case SQLITE_INTEGER:
            rc = sqlite3_bind_int64(stmt, i + 1, cell.integer);
            break;
        case SQLITE_FLOAT:
            rc = sqlite3_bind_double(stmt, i + 1, cell.real);
            break;
        // SQLITE_STATIC binds without copying; the bytes belong to this object's cells, which
        // outlive the statement.
        case SQLITE_TEXT:
            rc =
                sqlite3_bind_text(stmt, i + 1, cell.bytes.constData(), int(cell.bytes.size()), SQLITE_STATIC);
            break;
        case SQLITE_BLOB:
            rc =
                sqlite3_bind_blob(stmt, i + 1, cell.bytes.constData(), int(cell.bytes.size()), SQLITE_STATIC);
            break;
        default:
            rc = sqlite3_bind_null(stmt, i + 1);
        }
        if (rc != SQLITE_OK)
            return Status::error(engineMessage(connection->handle()));
    }
    bool hasRow = false;
    if (Status s = insert.step(&hasRow); !s)
        return s;
    insert.reset();
    // A table whose id is not one of its columns would have given the row a new id: that is not
    // the row that was deleted, so nothing is kept.
    if (connection->lastInsertRowId() != m_rowId)
        return Status::error(QStringLiteral("记录未能按原编号 %1 恢复").arg(m_rowId));
    // Reached only when the row is back under its old id.
    return transaction.commit();
}

} // namespace cw::data
