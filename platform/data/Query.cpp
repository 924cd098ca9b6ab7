/*
 * Runs a statement of the program's dialect, reads every row into a RowStore at open, and gives
 * each column a Field. Types come from the declared column type or, for computed columns, from the
 * cells read. Reads go through currentValue and storedValue, which turn a cell into the field
 * type's value. While a row is edited or appended they read the m_buffer values, and m_peekRow
 * lets a view read another row as if current. Cursor moves first settle any pending change through
 * checkBrowseMode, then moveCursor emits the scroll and field signals.
 */
#include "platform/data/Query.h"

#include "platform/core/DateText.h"
#include "platform/data/Connection.h"
#include "platform/data/JetDialect.h"
#include "platform/data/Statement.h"

#include <cmath>
#include <sqlite3.h>
#include <utility>

namespace cw::data {
namespace {

// First match wins, so order matters. "LONGTEXT" is Memo before Integer's "LONG" can match,
// "DATETIME" and "TIMESTAMP" are DateTime, and "BIGINT" is Integer. An unknown name such as
// "VARCHAR" is Text. No declared type (a computed column) returns nothing, and open then types the
// column from its cells.
std::optional<FieldType> declaredType(const char* decl) {
    if (!decl || !*decl)
        return std::nullopt;
    const QString t = QString::fromLatin1(decl).toUpper();
    auto has = [&](const char* part) { return t.contains(QLatin1String(part)); };
    if (has("BOOL") || has("BIT") || has("YESNO") || has("LOGICAL"))
        return FieldType::Boolean;
    if (has("CURRENCY") || has("MONEY") || has("DECIMAL") || has("NUMERIC"))
        return FieldType::Money;
    if (has("DATE") || has("TIME"))
        return FieldType::DateTime;
    if (has("MEMO") || has("LONGTEXT") || has("NOTE") || has("CLOB"))
        return FieldType::Memo;
    if (has("INT") || has("COUNTER") || has("LONG") || has("AUTOINCREMENT"))
        return FieldType::Integer;
    if (has("REAL") || has("FLOA") || has("DOUB") || has("SINGLE"))
        return FieldType::Float;
    return FieldType::Text;
}

} // namespace

Query::Query(Connection* connection, QObject* parent) : QObject(parent) {
    setConnection(connection);
}

Query::~Query() {
    if (m_connection)
        m_connection->detach(this);
}

// The result set is closed before switching, so no rows read through one connection stay under
// another; a null connection leaves the query unattached.
void Query::setConnection(Connection* connection) {
    close();
    if (m_connection)
        m_connection->detach(this);
    m_connection = connection;
    if (m_connection)
        m_connection->attach(this);
}

void Query::setSql(const QString& sql) {
    close();
    m_sql = sql;
    // Values belong to the statement they were given for: a new text starts without any.
    m_params.clear();
}

Field* Query::findField(const QString& name) const {
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : field(i);
}

int Query::fieldIndex(const QString& name) const {
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i]->name().compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

Field& Query::fieldByName(const QString& name) const {
    if (Field* f = findField(name))
        return *f;
    throw DataError(QStringLiteral("数据集中没有字段“%1”").arg(name));
}

// Any failure before rows are read leaves the query closed, since close() ran first. A failure
// while stepping clears fields and store and emits rowsReset to match the rowsAboutToBeReset
// already sent; the state stays Inactive.
Status Query::open() {
    close();
    if (!m_connection || !m_connection->isOpen())
        return Status::error(QStringLiteral("数据库连接未打开"));
    Translation translation;
    if (Status s = translateJet(statementToOpen(), &translation); !s)
        return s;
    Statement statement;
    if (Status s = m_connection->prepare(translation.sql, &statement); !s)
        return s;
    // A statement with no columns (an update, say) belongs to execute(), not here.
    if (statement.isNull() || statement.columnCount() == 0)
        return Status::error(QStringLiteral("该语句不返回数据集"));
    if (Status s = statement.bind(m_params); !s)
        return s;

    sqlite3_stmt* stmt = statement.handle();
    const int columns = statement.columnCount();
    // The hidden row id is always the last column, so it gets no Field but is still stored.
    const int visible = translation.hasHiddenRowId ? columns - 1 : columns;
    // Declared types are read before stepping, from the prepared statement.
    std::vector<std::optional<FieldType>> declared;
    for (int i = 0; i < visible; ++i)
        declared.push_back(declaredType(sqlite3_column_decltype(stmt, i)));

    emit rowsAboutToBeReset();
    m_store.reset(columns);
    m_fields.clear();
    for (int i = 0; i < visible; ++i) {
        // These are empty for computed columns; the base-table choice below relies on that.
        const char* table = sqlite3_column_table_name(stmt, i);
        const char* origin = sqlite3_column_origin_name(stmt, i);
        m_fields.push_back(std::make_unique<Field>(this, i, QString::fromUtf8(sqlite3_column_name(stmt, i)),
                                                   declared[std::size_t(i)].value_or(FieldType::Text),
                                                   QString::fromUtf8(table ? table : ""),
                                                   QString::fromUtf8(origin ? origin : "")));
    }
    m_rowIdColumn = translation.hasHiddenRowId ? columns - 1 : -1;

    bool hasRow = false;
    for (;;) {
        if (Status s = statement.step(&hasRow); !s) {
            m_fields.clear();
            m_store.reset(0);
            emit rowsReset();
            return s;
        }
        if (!hasRow)
            break;
        const int row = m_store.appendRow();
        for (int c = 0; c < columns; ++c)
            storeCell(row, c, stmt, c);
    }

    // Computed columns take the type of what they hold; REAL results of this program are money sums.
    for (int i = 0; i < visible; ++i) {
        if (declared[std::size_t(i)])
            continue;
        bool sawInteger = false;
        bool sawMoney = false;
        bool sawText = false;
        for (int r = 0; r < m_store.rowCount() && !sawText; ++r) {
            const CellKind k = m_store.kind(r, i);
            sawMoney = sawMoney || k == CellKind::Money || k == CellKind::Float;
            sawInteger = sawInteger || k == CellKind::Integer;
            sawText = k == CellKind::Text;
        }
        const FieldType type = sawText      ? FieldType::Text
                               : sawMoney   ? FieldType::Money
                               : sawInteger ? FieldType::Integer
                                            : FieldType::Text;
        auto& f = m_fields[std::size_t(i)];
        // The Field is recreated with the found type, keeping its name and origin.
        f = std::make_unique<Field>(this, i, f->name(), type, f->originTable(), f->originColumn());
    }

    m_baseTable.clear();
    // Writable only with the hidden row id and when every column with an origin names the same
    // table, ignoring letter case. Computed columns are skipped, and if no column has an origin
    // the result stays read-only.
    if (m_rowIdColumn >= 0) {
        for (const auto& f : m_fields) {
            if (f->originTable().isEmpty())
                continue;
            if (m_baseTable.isEmpty())
                m_baseTable = f->originTable();
            else if (m_baseTable.compare(f->originTable(), Qt::CaseInsensitive) != 0) {
                m_baseTable.clear();
                break;
            }
        }
    }
    // One buffer slot and one modified flag per field, all empty until an edit or append.
    m_buffer.assign(m_fields.size(), QVariant());
    m_modified.assign(m_fields.size(), false);
    m_state = DataSetState::Browse;
    m_current = 0;
    m_bof = true;
    // With no rows, bof and eof are both true and the cursor sits at 0.
    m_eof = m_store.rowCount() == 0;
    emit rowsReset();
    emit afterOpen();
    emit stateChanged();
    emit afterScroll();
    return Status::ok();
}

void Query::storeCell(int row, int column, sqlite3_stmt* stmt, int sourceColumn) {
    switch (sqlite3_column_type(stmt, sourceColumn)) {
    case SQLITE_INTEGER:
        m_store.setInteger(row, column, sqlite3_column_int64(stmt, sourceColumn));
        break;
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(stmt, sourceColumn);
        // The bound check keeps the hidden row id column, which has no Field, out of field(). Only
        // a field declared as a float keeps its real; other reals become the nearest amount.
        const bool isFloatField = column < fieldCount() && field(column)->type() == FieldType::Float;
        // A number that no amount can hold stays as it came, so that reading it can say so.
        const std::optional<Money> amount = isFloatField ? std::nullopt : Money::nearest(d);
        if (amount)
            m_store.setMoney(row, column, *amount);
        else
            m_store.setReal(row, column, d);
        break;
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, sourceColumn));
        // Blobs are stored through their text form with their byte length, so embedded bytes are
        // kept.
        m_store.setText(row, column, text ? text : "", std::size_t(sqlite3_column_bytes(stmt, sourceColumn)));
        break;
    }
    default:
        m_store.setNull(row, column);
    }
}

// Turns a cell into the field type's value. Text read as a number is trimmed and parsed, and text
// that is no number counts as 0.
QVariant Query::storedValue(int row, int fieldIndex) const {
    if (row < 0 || row >= m_store.rowCount())
        return QVariant();
    const CellKind kind = m_store.kind(row, fieldIndex);
    if (kind == CellKind::Null)
        return QVariant();
    auto number = [&]() -> double {
        switch (kind) {
        case CellKind::Integer:
            return double(m_store.integer(row, fieldIndex));
        case CellKind::Money:
            return m_store.money(row, fieldIndex).toDouble();
        case CellKind::Float:
            return m_store.real(row, fieldIndex);
        default:
            return m_store.text(row, fieldIndex).trimmed().toDouble();
        }
    };
    switch (field(fieldIndex)->type()) {
    case FieldType::Integer:
        if (kind == CellKind::Integer)
            return qint64(m_store.integer(row, fieldIndex));
        // Non-integer cells round half away from zero: 2.5 reads as 3, -2.5 as -3.
        return qint64(std::llround(number()));
    case FieldType::Boolean:
        // Any nonzero number is true; text that is no number reads as 0, so false.
        return number() != 0;
    case FieldType::Money: {
        // An amount that cannot be held reads as empty, never as a wrapped number;
        // amountOutOfRange() tells it apart from an empty one.
        const std::optional<Money> amount = amountAt(row, fieldIndex);
        return amount ? QVariant::fromValue(*amount) : QVariant();
    }
    case FieldType::Float:
        return number();
    case FieldType::DateTime: {
        if (kind == CellKind::Text) {
            const auto dt = DateText::parse(m_store.text(row, fieldIndex));
            return dt ? QVariant(*dt) : QVariant();
        }
        // A number is days since DateText::zeroDateTime, with the fraction as seconds: 1.5 is
        // 129600 seconds, one day and twelve hours later.
        return DateText::zeroDateTime().addSecs(qint64(std::llround(number() * 86400.0)));
    }
    case FieldType::Text:
    case FieldType::Memo:
        switch (kind) {
        case CellKind::Integer:
            return QString::number(m_store.integer(row, fieldIndex));
        case CellKind::Money:
            return m_store.money(row, fieldIndex).toPlainString();
        case CellKind::Float:
            // Fifteen significant digits, so a real reads without binary noise in its last digits.
            return QString::number(m_store.real(row, fieldIndex), 'g', 15);
        default:
            return m_store.text(row, fieldIndex);
        }
    }
    return QVariant();
}

std::optional<Money> Query::amountAt(int row, int fieldIndex) const {
    switch (m_store.kind(row, fieldIndex)) {
    case CellKind::Integer:
        return Money::exactInteger(m_store.integer(row, fieldIndex));
    case CellKind::Money:
        return m_store.money(row, fieldIndex);
    case CellKind::Float:
        return Money::nearest(m_store.real(row, fieldIndex));
    case CellKind::Text:
        // Text counts as an amount only when Money::parse accepts it.
        return Money::parse(m_store.text(row, fieldIndex));
    default:
        return std::nullopt;
    }
}

// Tells a missing amount from one too large to hold. Only numeric fields of stored rows are
// checked. Example: text "1e300" is out of range, text "abc" is not, and NULL is not.
bool Query::amountOutOfRange(int row, int fieldIndex) const {
    const bool pendingRow =
        (m_state == DataSetState::Insert || m_state == DataSetState::Edit) && row == m_current;
    if (pendingRow || row < 0 || row >= m_store.rowCount())
        return false; // what is typed is checked as it is typed
    const FieldType type = field(fieldIndex)->type();
    if (type != FieldType::Money && type != FieldType::Integer && type != FieldType::Float)
        return false;
    const CellKind kind = m_store.kind(row, fieldIndex);
    if (kind == CellKind::Null || amountAt(row, fieldIndex))
        return false;
    if (kind != CellKind::Text)
        return true;
    // Text that is a number, only too large for an amount; other text is simply not a number.
    bool isNumber = false;
    const double number = m_store.text(row, fieldIndex).trimmed().toDouble(&isNumber);
    return isNumber && !Money::nearest(number);
}

QList<int> Query::rowsWithAmountsOutOfRange(const QList<int>& fieldIndexes) const {
    QList<int> rows;
    for (int row = 0; row < m_store.rowCount(); ++row) {
        for (const int index : fieldIndexes) {
            if (amountOutOfRange(row, index)) {
                rows.append(row);
                // Each row is listed once, at its first field out of range.
                break;
            }
        }
    }
    return rows;
}

// The order matters: a peeked row wins even during an edit, so views can draw other rows. The
// pending row reads from the buffer, and a closed set reads empty.
QVariant Query::currentValue(int fieldIndex) const {
    if (m_peekRow >= 0)
        return valueAt(m_peekRow, fieldIndex);
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return m_buffer[std::size_t(fieldIndex)];
    if (m_state == DataSetState::Inactive)
        return QVariant();
    return storedValue(m_current, fieldIndex);
}

QVariant Query::valueAt(int row, int fieldIndex) const {
    // While appending, m_current is the index the new row will take, one past the stored rows, so
    // storedValue alone would read it as empty.
    const bool pendingRow =
        (m_state == DataSetState::Insert || m_state == DataSetState::Edit) && row == m_current;
    return pendingRow ? m_buffer[std::size_t(fieldIndex)] : storedValue(row, fieldIndex);
}

qint64 Query::rowIdAt(int row) const {
    if (m_rowIdColumn < 0 || row < 0 || row >= rowCount())
        return 0;
    return m_store.integer(row, m_rowIdColumn);
}

// A linear search; each call costs up to one pass over the rows.
int Query::rowOfId(qint64 rowId) const {
    // Rows are kept in the statement's order, not by ID, so the list is searched.
    if (m_rowIdColumn < 0)
        return -1;
    for (int row = 0; row < rowCount(); ++row) {
        if (m_store.integer(row, m_rowIdColumn) == rowId)
            return row;
    }
    return -1;
}

QString Query::displayTextAt(int row, int fieldIndex) const {
    // The field reads through currentValue, which now answers for this row. The old peek row is
    // restored afterwards, so nested calls keep working.
    const int saved = std::exchange(m_peekRow, row);
    const QString text = field(fieldIndex)->displayText();
    m_peekRow = saved;
    return text;
}

QString Query::stringAt(int row, int fieldIndex) const {
    const int saved = std::exchange(m_peekRow, row);
    const QString text = field(fieldIndex)->asString();
    m_peekRow = saved;
    return text;
}

void Query::close() {
    // Prepared write-back statements belong to the result set and are dropped even when the set is
    // already closed.
    m_writeStatements.clear();
    if (m_state == DataSetState::Inactive)
        return;
    emit rowsAboutToBeReset();
    m_state = DataSetState::Inactive;
    m_pendingRowShown = false;
    m_fields.clear();
    m_store.reset(0);
    m_buffer.clear();
    m_modified.clear();
    m_baseTable.clear();
    m_rowIdColumn = -1;
    m_current = 0;
    m_bof = m_eof = true;
    emit rowsReset();
    emit afterClose();
    emit stateChanged();
}

// The text goes to the connection as is, with the current parameters; this path does not call
// translateJet. The count is reset to 0 before the run.
Status Query::execute() {
    close();
    if (!m_connection)
        return Status::error(QStringLiteral("数据库连接未打开"));
    m_rowsAffected = 0;
    return m_connection->execute(m_sql, m_params, &m_rowsAffected);
}

// Signals only on a real change, so repeated calls do not make views redraw.
void Query::setState(DataSetState state) {
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

// Emits afterScroll and then fieldChanged for every field, even when the row is unchanged, for
// example first() while already on row 0.
void Query::moveCursor(int row) {
    m_current = row;
    emit afterScroll();
    for (int i = 0; i < fieldCount(); ++i)
        emit fieldChanged(i);
}

Status Query::first() {
    // If settling the pending row fails, its status is returned and the cursor stays. On a closed
    // set the status is ok and nothing moves.
    if (Status s = checkBrowseMode(); !s || !isOpen())
        return s;
    m_bof = true;
    m_eof = isEmpty();
    moveCursor(0);
    return Status::ok();
}

Status Query::next() {
    if (Status s = checkBrowseMode(); !s || !isOpen())
        return s;
    // On the last row next() only sets eof; nothing moves and no signal is sent.
    if (m_current + 1 < rowCount()) {
        m_bof = false;
        moveCursor(m_current + 1);
    } else {
        m_eof = true;
    }
    return Status::ok();
}

Status Query::prior() {
    if (Status s = checkBrowseMode(); !s || !isOpen())
        return s;
    if (m_current > 0) {
        m_eof = false;
        moveCursor(m_current - 1);
    } else {
        m_bof = true;
    }
    return Status::ok();
}

Status Query::last() {
    if (Status s = checkBrowseMode(); !s || !isOpen())
        return s;
    m_eof = true;
    m_bof = isEmpty();
    // On an empty set the cursor goes to 0 with bof and eof both true.
    moveCursor(std::max(0, rowCount() - 1));
    return Status::ok();
}

Status Query::moveTo(int row) {
    // A closed or empty set returns ok at once; a pending change is settled only after this check.
    if (!isOpen() || isEmpty())
        return Status::ok();
    if (Status s = checkBrowseMode(); !s)
        return s;
    // Out-of-range rows are clamped: with 5 rows, 9 becomes 4 and -2 becomes 0. Both flags clear,
    // and signals fire only when the row changes.
    row = std::clamp(row, 0, rowCount() - 1);
    m_bof = m_eof = false;
    if (row != m_current)
        moveCursor(row);
    return Status::ok();
}

} // namespace cw::data
