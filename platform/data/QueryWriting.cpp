// Writing through a result set: append, edit, post, cancel and delete, back to the base table.
// A refusal of the data set itself is told by its kind; the window that tells it words it.
#include "platform/core/DateText.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/SqlName.h"
#include "platform/data/Statement.h"

#include <algorithm>
#include <sqlite3.h>

namespace cw::data {
namespace {

// Inserts name different column lists, one statement each; a handful covers every way a
// window fills its rows.
constexpr std::size_t kCachedStatements = 8;

// A write-back statement is known by its kind and the fields it names, so that a post finds its
// prepared statement without composing the text again.
void addToShape(QByteArray* shape, int fieldIndex) {
    // Each index adds two bytes, low byte first: shape "I" with fields 1 and 300 becomes 'I',
    // 0x01, 0x00, 0x2C, 0x01.
    shape->append(char(fieldIndex & 0xFF)).append(char(fieldIndex >> 8));
}

} // namespace

// Looks the statement up by shape and calls sqlOf only on a miss; it then binds, steps once,
// passes any result row to onRow, and resets the statement even when binding or stepping failed.
Status Query::runWriteStatement(const QByteArray& shape, const std::function<QString()>& sqlOf,
                                const QVariantList& values, const std::function<void(sqlite3_stmt*)>& onRow) {
    auto cached = std::find_if(m_writeStatements.begin(), m_writeStatements.end(),
                               [&shape](const auto& entry) { return entry.first == shape; });
    if (cached == m_writeStatements.end()) {
        Statement statement;
        if (Status s = m_connection->prepare(sqlOf(), &statement); !s)
            return s;
        // At eight entries the one prepared first is dropped; a lookup does not reorder entries,
        // so this is oldest-first, not least recently used.
        if (m_writeStatements.size() == kCachedStatements)
            m_writeStatements.erase(m_writeStatements.begin());
        m_writeStatements.emplace_back(shape, std::move(statement));
        cached = std::prev(m_writeStatements.end());
    }
    Statement& statement = cached->second;
    Status s = statement.bind(values);
    bool hasRow = false;
    if (s)
        s = statement.step(&hasRow);
    if (s && hasRow && onRow)
        onRow(statement.handle());
    statement.reset();
    return s;
}

bool Query::isModified() const {
    for (bool m : m_modified)
        if (m)
            return true;
    return false;
}

// Leaving Edit or Insert runs the guards, posts a changed row and cancels an unchanged one, so an
// appended row nobody filled is dropped rather than inserted.
Status Query::checkBrowseMode() {
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return Status::ok();
    if (Status s = updateRecord(); !s)
        return s;
    if (isModified())
        return post();
    cancel();
    return Status::ok();
}

Status Query::append() {
    if (!isOpen())
        return Status::error(Status::Kind::NotOpen);
    if (!canModify())
        return Status::error(Status::Kind::NotWritable);
    if (Status s = checkBrowseMode(); !s)
        return s;
    m_currentBeforeInsert = m_current;
    // The pending row takes the index one past the last stored row and is not in m_store until
    // posted.
    const int row = rowCount();
    // Announced before the buffer, state and m_pendingRowShown change, so the model's
    // beginInsertRows comes before the row is counted.
    emit rowAboutToBeAppended(row);
    m_buffer.assign(m_fields.size(), QVariant());
    m_modified.assign(m_fields.size(), false);
    m_current = row;
    m_bof = false;
    m_eof = false;
    m_state = DataSetState::Insert;
    m_pendingRowShown = true;
    emit rowAppended(row);
    emit stateChanged();
    emit afterInsert();
    emit afterScroll();
    for (int i = 0; i < fieldCount(); ++i)
        emit fieldChanged(i);
    return Status::ok();
}

Status Query::edit() {
    if (!isOpen())
        return Status::error(Status::Kind::NotOpen);
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return Status::ok();
    // An empty set turns edit into append, which leaves the query in Insert.
    if (isEmpty())
        return append();
    if (!canModify())
        return Status::error(Status::Kind::NotWritable);
    // The buffer starts as the current row's stored values with no field marked modified, so a
    // post writes only fields set after this.
    for (int i = 0; i < fieldCount(); ++i)
        m_buffer[std::size_t(i)] = storedValue(m_current, i);
    m_modified.assign(m_fields.size(), false);
    setState(DataSetState::Edit);
    return Status::ok();
}

Status Query::writeField(int fieldIndex, const QVariant& value) {
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return Status::error(Status::Kind::NotEditing);
    QVariant converted;
    if (Status s = field(fieldIndex)->convert(value, &converted); !s)
        return s;
    m_buffer[std::size_t(fieldIndex)] = converted;
    m_modified[std::size_t(fieldIndex)] = true;
    emit fieldChanged(fieldIndex);
    emit rowChanged(m_current);
    return Status::ok();
}

// Each call returns a new id, one more than the last; removing an id not present does nothing.
int Query::addPostGuard(PostGuard guard) {
    m_postGuards.emplace_back(m_nextGuardId, std::move(guard));
    return m_nextGuardId++;
}

void Query::removePostGuard(int id) {
    std::erase_if(m_postGuards, [id](const auto& entry) { return entry.first == id; });
}

Status Query::updateRecord() {
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return Status::ok();
    // A copy is walked so a guard may add or remove guards; the first refusal stops the rest and
    // is returned.
    for (const auto& [id, guard] : std::vector(m_postGuards)) {
        if (Status s = guard(); !s)
            return s;
    }
    return Status::ok();
}

// In Browse a post does nothing; if a guard or the write fails, the state and buffer stay, so the
// caller can correct and post again or cancel.
Status Query::post() {
    if (Status s = updateRecord(); !s)
        return s;
    if (m_state == DataSetState::Insert) {
        if (Status s = postInsert(); !s)
            return s;
        m_pendingRowShown = false; // it is a stored row now, at the same place
    } else if (m_state == DataSetState::Edit) {
        if (Status s = postEdit(); !s)
            return s;
    } else {
        return Status::ok();
    }
    m_modified.assign(m_fields.size(), false);
    setState(DataSetState::Browse);
    emit rowChanged(m_current);
    for (int i = 0; i < fieldCount(); ++i)
        emit fieldChanged(i);
    emit afterPost();
    return Status::ok();
}

// Writes only table fields set to a valid value, so the other columns take their defaults; appends
// filling the same columns share one statement. With fields 0 and 2 set the text is INSERT INTO t
// (a,c) VALUES (?,?); with none, DEFAULT VALUES.
Status Query::postInsert() {
    QByteArray shape("I");
    std::vector<int> written;
    QVariantList values;
    for (const auto& f : m_fields) {
        const QVariant& v = m_buffer[std::size_t(f->index())];
        if (f->isReadOnly() || !m_modified[std::size_t(f->index())] || !v.isValid())
            continue;
        addToShape(&shape, f->index());
        written.push_back(f->index());
        values << v;
    }
    const auto sqlOf = [&] {
        if (written.empty())
            return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedName(m_baseTable));
        QStringList columns;
        QStringList marks;
        for (const int i : written) {
            columns << quotedName(field(i)->originColumn());
            marks << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(quotedName(m_baseTable), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    };
    if (Status s = runWriteStatement(shape, sqlOf, values); !s)
        return s;
    // The new rowid becomes this row's key for later edits, deletes and the read-back.
    const qint64 rowId = m_connection->lastInsertRowId();
    // The stored row lands at the end of the store, where the pending row was shown.
    const int row = m_store.appendRow();
    m_store.setInteger(row, m_rowIdColumn, rowId);
    // Computed columns keep what was written into them; table columns are read back below.
    for (const auto& f : m_fields) {
        const QVariant& v = m_buffer[std::size_t(f->index())];
        // Only computed fields holding a value are kept here, stored by the value's type: Money as
        // money, Bool and LongLong as integers, QDateTime as DateText.
        if (!f->isReadOnly() || !v.isValid())
            continue;
        if (v.metaType() == QMetaType::fromType<Money>())
            m_store.setMoney(row, f->index(), v.value<Money>());
        else if (v.typeId() == QMetaType::QDateTime)
            m_store.setText(row, f->index(), DateText::format(v.toDateTime()));
        else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Bool)
            m_store.setInteger(row, f->index(), v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            m_store.setReal(row, f->index(), v.toDouble());
        else
            m_store.setText(row, f->index(), v.toString());
    }
    // Reading the table columns back makes the row show what the table holds, defaults for
    // unwritten columns included.
    return refreshRow(row, rowId);
}

// Writes only modified table fields with an UPDATE keyed by rowid, the rowid bound last to match
// the final mark; with nothing to write it returns ok without running a statement.
Status Query::postEdit() {
    QByteArray shape("U");
    std::vector<int> written;
    QVariantList values;
    for (const auto& f : m_fields) {
        if (f->isReadOnly() || !m_modified[std::size_t(f->index())])
            continue;
        addToShape(&shape, f->index());
        written.push_back(f->index());
        values << m_buffer[std::size_t(f->index())];
    }
    if (written.empty())
        return Status::ok();
    const qint64 rowId = m_store.integer(m_current, m_rowIdColumn);
    values << rowId;
    const auto sqlOf = [&] {
        QStringList assignments;
        for (const int i : written)
            assignments << quotedName(field(i)->originColumn()) + QStringLiteral("=?");
        return QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?")
            .arg(quotedName(m_baseTable), assignments.join(QLatin1Char(',')));
    };
    if (Status s = runWriteStatement(shape, sqlOf, values); !s)
        return s;
    // No changed row is reported as RowGone; the store keeps its old values and the query stays in
    // Edit.
    if (m_connection->changes() == 0)
        return Status::error(Status::Kind::RowGone);
    // Computed columns are not in the table; they show what was written.
    for (const auto& f : m_fields) {
        if (!f->isReadOnly() || !m_modified[std::size_t(f->index())])
            continue;
        const QVariant& v = m_buffer[std::size_t(f->index())];
        if (!v.isValid())
            m_store.setNull(m_current, f->index());
        else
            m_store.setText(m_current, f->index(), v.toString());
    }
    return refreshRow(m_current, rowId);
}

// With no table columns there is nothing to read; otherwise they are selected in field order, and
// if the rowid matches no row the store keeps what it has.
Status Query::refreshRow(int row, qint64 rowId) {
    const auto isTableColumn = [](const auto& f) { return !f->isReadOnly(); };
    if (std::none_of(m_fields.begin(), m_fields.end(), isTableColumn))
        return Status::ok();
    const auto sqlOf = [&] {
        QStringList columns;
        for (const auto& f : m_fields) {
            if (isTableColumn(f))
                columns << quotedName(f->originColumn());
        }
        return QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?")
            .arg(columns.join(QLatin1Char(',')), quotedName(m_baseTable));
    };
    return runWriteStatement("R", sqlOf, {rowId}, [&](sqlite3_stmt* stmt) {
        // source counts only selected columns, so it can lag the field index: with field 0
        // computed, field 1 reads select column 0.
        int source = 0;
        for (const auto& f : m_fields) {
            if (isTableColumn(f))
                storeCell(row, f->index(), stmt, source++);
        }
    });
}

void Query::cancel() {
    if (m_state == DataSetState::Insert) {
        const int row = m_current;
        m_state = DataSetState::Browse;
        m_modified.assign(m_fields.size(), false);
        // The cursor returns to where it was before the append, clamped to the stored rows; with
        // none stored it is 0.
        m_current = std::clamp(m_currentBeforeInsert, 0, std::max(0, rowCount() - 1));
        m_eof = isEmpty();
        // m_pendingRowShown drops between the two signals, so the model's removal brackets the row
        // leaving the count.
        emit rowAboutToBeRemoved(row);
        m_pendingRowShown = false;
        emit rowRemoved(row);
        emit stateChanged();
        moveCursor(m_current);
    } else if (m_state == DataSetState::Edit) {
        m_modified.assign(m_fields.size(), false);
        setState(DataSetState::Browse);
        emit rowChanged(m_current);
        for (int i = 0; i < fieldCount(); ++i)
            emit fieldChanged(i);
    }
}

Status Query::remove() {
    if (!isOpen())
        return Status::error(Status::Kind::NotOpen);
    if (m_state == DataSetState::Insert) {
        cancel();
        return Status::ok();
    }
    if (isEmpty())
        return Status::error(Status::Kind::NothingToDelete);
    if (!canModify())
        return Status::error(Status::Kind::NotWritable);
    // An edit in progress is cancelled first, so its unposted changes are lost; if the delete then
    // fails the store is unchanged and the query browses.
    cancel();
    const qint64 rowId = m_store.integer(m_current, m_rowIdColumn);
    const auto sqlOf = [this] {
        return QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(quotedName(m_baseTable));
    };
    if (Status s = runWriteStatement("D", sqlOf, {rowId}); !s)
        return s;
    const int row = m_current;
    emit rowAboutToBeRemoved(row);
    m_store.removeRow(row);
    // The cursor keeps its index, now the next row, or the last one when the last was deleted:
    // removing row 4 of 5 leaves current at 3.
    m_current = std::clamp(row, 0, std::max(0, rowCount() - 1));
    m_eof = isEmpty();
    emit rowRemoved(row);
    emit afterDelete();
    moveCursor(m_current);
    return Status::ok();
}

} // namespace cw::data
