#pragma once

#include "platform/core/Status.h"
#include "platform/data/Field.h"
#include "platform/data/RowStore.h"
#include "platform/data/Statement.h"

#include <QObject>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace cw::data {

class Connection;

enum class DataSetState { Inactive, Browse, Edit, Insert };

// A statement of the program's dialect and, once opened, its result set: all rows read at once
// and kept in order (a static cursor: after a post or delete the list keeps its rows and order;
// only a new open re-sorts). A result whose columns come from one table can be written back:
// append, edit, post, cancel and delete go to that table, also through aliased columns; the
// engine assigns a new row's increasing ID.
class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(Connection* connection = nullptr, QObject* parent = nullptr);
    ~Query() override;

    void setConnection(Connection* connection);
    Connection* connection() const { return m_connection; }

    // Setting the statement closes the result set and forgets the parameters.
    void setSql(const QString& sql);
    const QString& sql() const { return m_sql; }
    // Values for the statement's '?' placeholders, in order, given after the statement. Outside
    // text always travels this way.
    void setParams(const QVariantList& params) { m_params = params; }

    // Runs the statement and reads its rows; the cursor stands on the first row.
    Status open();
    // Runs a statement that returns no rows.
    Status execute();
    void close();
    int rowsAffected() const { return m_rowsAffected; }

    bool isOpen() const { return m_state != DataSetState::Inactive; }
    DataSetState state() const { return m_state; }
    bool canModify() const { return !m_baseTable.isEmpty(); }
    // The table a writable result writes to; empty for one that cannot be written.
    const QString& baseTable() const { return m_baseTable; }
    // The table's row id of a stored row of a writable result; 0 otherwise.
    qint64 rowIdAt(int row) const;
    // The stored row that holds a row id of the table; -1 when none does or the result cannot
    // be written.
    int rowOfId(qint64 rowId) const;

    // Stored rows; a row being appended is not counted until it is posted.
    int rowCount() const { return m_store.rowCount(); }
    bool isEmpty() const { return rowCount() == 0; }
    // Index of the current row (0-based); while appending, the index the new row will take.
    int recNo() const { return m_current; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }

    // Moving posts a pending change first (or drops it when nothing changed), as typing into a
    // list and leaving the row does; if that post fails the cursor stays and the status says why.
    // A closed result set does not move, and that is no failure.
    Status first();
    Status next();
    Status prior();
    Status last();
    Status moveTo(int row);

    int fieldCount() const { return int(m_fields.size()); }
    Field* field(int index) const { return m_fields[std::size_t(index)].get(); }
    // Names are compared without regard to letter case.
    Field* findField(const QString& name) const;
    int fieldIndex(const QString& name) const;
    // Throws DataError naming the field when the result has no such column.
    Field& fieldByName(const QString& name) const;

    // The writes below refuse a data set that cannot take them by the kind alone (NotOpen,
    // NotWritable, NotEditing, RowGone, NothingToDelete): the window that tells it words it. The
    // engine's refusals come with its words.
    // Appends a new row at the end and makes it current (state Insert); afterInsert lets the
    // owner fill defaults.
    Status append();
    // Puts the current row into edit state; on an empty result it appends instead.
    Status edit();
    Status post();
    void cancel();
    // Deletes the current row from its table and from the list.
    Status remove();
    // Posts when something changed, drops the pending row otherwise.
    Status checkBrowseMode();
    bool isModified() const;

    // Controls that hold typed text not yet written into their field register a guard that
    // writes it; every post runs the guards first and stops at the first that fails.
    using PostGuard = std::function<Status()>;
    int addPostGuard(PostGuard guard);
    void removePostGuard(int id);

    // A value of any row, for views over the list; `row` may be the row being appended.
    QVariant valueAt(int row, int fieldIndex) const;
    // A field's display text at any row, its display handler seeing that row as current.
    QString displayTextAt(int row, int fieldIndex) const;
    // A field's asString() at any row.
    QString stringAt(int row, int fieldIndex) const;
    // A stored number of a numeric field that no amount can hold (written by another tool, or a
    // damaged copy: 1e300, a huge integer, digits too many). Such a value reads as empty, never
    // as a wrapped amount; the owner tells the person once, naming the row.
    bool amountOutOfRange(int row, int fieldIndex) const;
    // The stored rows with such a value in any of the fields at `fieldIndexes`, in order.
    QList<int> rowsWithAmountsOutOfRange(const QList<int>& fieldIndexes) const;
    // Rows shown by a view: the stored rows plus the row being appended.
    int visibleRowCount() const { return rowCount() + (m_pendingRowShown ? 1 : 0); }

    const RowStore& store() const { return m_store; }

signals:
    void stateChanged();
    void afterOpen();
    void afterClose();
    void afterInsert();
    void afterPost();
    void afterDelete();
    void afterScroll();
    // A field of the current row changed value (by a write, a post or a cancel).
    void fieldChanged(int fieldIndex);
    void rowsAboutToBeReset();
    void rowsReset();
    void rowAboutToBeAppended(int row);
    void rowAppended(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);

protected:
    // Lets a subclass decide the statement at open time (a table object names only its table).
    virtual QString statementToOpen() const { return m_sql; }

private:
    friend class Field;
    friend class Connection;

    QVariant currentValue(int fieldIndex) const;
    QVariant storedValue(int row, int fieldIndex) const;
    // A stored cell as an exact amount; nothing when it is empty, not a number, or out of range.
    std::optional<Money> amountAt(int row, int fieldIndex) const;
    Status writeField(int fieldIndex, const QVariant& value);
    void setState(DataSetState state);
    void storeCell(int row, int column, sqlite3_stmt* stmt, int sourceColumn);
    Status refreshRow(int row, qint64 rowId);
    // Runs one write-back statement of the engine's dialect with `values`; `onRow` reads the
    // row it gives, if any. Statements are prepared once per result set, known by `shape` (the
    // kind of statement and the fields it names); `sqlOf` gives the text when it is first needed.
    Status runWriteStatement(const QByteArray& shape, const std::function<QString()>& sqlOf,
                             const QVariantList& values,
                             const std::function<void(sqlite3_stmt*)>& onRow = {});
    Status updateRecord();
    Status postInsert();
    Status postEdit();
    void moveCursor(int row);

    Connection* m_connection = nullptr;
    QString m_sql;
    QVariantList m_params;
    std::vector<std::unique_ptr<Field>> m_fields;
    RowStore m_store; // one column per field, plus the row id when writable
    int m_rowIdColumn = -1;
    QString m_baseTable;
    DataSetState m_state = DataSetState::Inactive;
    int m_current = 0;
    int m_currentBeforeInsert = 0;
    // The row being appended is shown from its announcement until its removal is complete; the
    // state already reads Browse while its removal is announced, so that a view moving the cursor
    // then does not re-enter the cancel.
    bool m_pendingRowShown = false;
    bool m_eof = true;
    bool m_bof = true;
    int m_rowsAffected = 0;
    mutable int m_peekRow = -1; // row that field reads see while a view asks for display text
    std::vector<std::pair<int, PostGuard>> m_postGuards;
    int m_nextGuardId = 1;
    // Prepared write-back statements by their shape: posting row after row prepares nothing.
    std::vector<std::pair<QByteArray, Statement>> m_writeStatements;
    std::vector<QVariant> m_buffer;
    std::vector<bool> m_modified;
};

} // namespace cw::data
