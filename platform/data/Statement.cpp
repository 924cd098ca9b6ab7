/*
 * Wraps one prepared engine statement and the connection handle it was prepared on. prepare
 * compiles the text, bind or bindHeldText fill the '?' placeholders, step or forEachRow move
 * through the result, and the typed getters read the current row. A reset must come between runs;
 * run does reset, bind and one step in that order. Errors become a Status built from the
 * connection's latest engine message, so m_db must stay the handle used in prepare.
 */
#include "platform/data/Statement.h"

#include "platform/core/DateText.h"
#include "platform/core/Money.h"

#include <sqlite3.h>
#include <utility>

namespace cw::data {

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // The statement this object held before is finalized before the other one's is taken over.
        sqlite3_finalize(m_stmt);
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
    }
    return *this;
}

Status Statement::engineError() const {
    return Status::error(engineMessage(m_db));
}

Status Statement::prepare(sqlite3* db, const QByteArray& sql, QByteArray* tail) {
    // Any statement prepared earlier on this object is released before the new one replaces it;
    // the engine treats finalizing null as a no-op.
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_db = db;
    const char* rest = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_stmt, &rest) != SQLITE_OK)
        return engineError();
    // `rest` points into `sql`, so the tail is the bytes from there to the end: for "SELECT 1;
    // SELECT 2" it is " SELECT 2".
    if (tail)
        *tail = rest ? QByteArray(rest, sql.constData() + sql.size() - rest) : QByteArray();
    return Status::ok();
}

Status Statement::bind(const QVariantList& values) {
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    // A count mismatch is refused before anything is bound, for example a statement with two '?'
    // given three values.
    if (expected != values.size())
        return Status::error(
            QStringLiteral("参数个数不符：语句需要 %1 个，给出 %2 个").arg(expected).arg(values.size()));
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        const int index = i + 1;
        int rc = SQLITE_OK;
        if (v.isNull() || !v.isValid()) {
            rc = sqlite3_bind_null(m_stmt, index);
        } else if (v.metaType() == QMetaType::fromType<Money>()) {
            const Money m = v.value<Money>();
            // A whole amount is stored as an integer count of whole units (units divided by
            // kScale); any other amount is stored as a real.
            rc = m.isWhole() ? sqlite3_bind_int64(m_stmt, index, m.units() / Money::kScale)
                             : sqlite3_bind_double(m_stmt, index, m.toDouble());
        } else if (v.metaType() == QMetaType::fromType<QDateTime>()) {
            const QByteArray text = DateText::format(v.toDateTime()).toUtf8();
            // SQLITE_TRANSIENT makes the engine copy the text, because `text` ends with this
            // block.
            rc = sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else if (v.metaType() == QMetaType::fromType<QDate>()) {
            const QByteArray text = DateText::format(v.toDate()).toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int(m_stmt, index, v.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
                rc = sqlite3_bind_int64(m_stmt, index, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_stmt, index, v.toDouble());
                break;
            default: {
                // Every other type is stored as its text form.
                const QByteArray text = v.toString().toUtf8();
                rc = sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK)
            return engineError();
    }
    return Status::ok();
}

Status Statement::run(const QVariantList& values) {
    // Reset first, so a statement that has already run or given rows can take new values.
    reset();
    if (Status s = bind(values); !s)
        return s;
    bool hasRow = false;
    return step(&hasRow);
}

Status Statement::step(bool* hasRow) {
    const int rc = sqlite3_step(m_stmt);
    *hasRow = rc == SQLITE_ROW;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        return Status::ok();
    return engineError();
}

void Statement::reset() {
    if (m_stmt)
        sqlite3_reset(m_stmt);
}

Status Statement::bindHeldText(int position, const QString& text) {
    // The length is in bytes: a 5-character text is bound as 10 bytes of UTF-16.
    if (sqlite3_bind_text16(m_stmt, position, text.utf16(), int(text.size() * qsizetype(sizeof(char16_t))),
                            SQLITE_STATIC) != SQLITE_OK)
        return engineError();
    return Status::ok();
}

Status Statement::forEachRow(const std::function<void(const Statement& row)>& eachRow) {
    for (;;) {
        bool hasRow = false;
        if (Status s = step(&hasRow); !s)
            return s;
        if (!hasRow)
            return Status::ok();
        // The callback receives this statement positioned on the row and reads that row's columns
        // with the getters.
        eachRow(*this);
    }
}

ColumnType Statement::typeAt(int column) const {
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return ColumnType::Integer;
    case SQLITE_FLOAT:
        return ColumnType::Real;
    case SQLITE_TEXT:
        return ColumnType::Text;
    case SQLITE_BLOB:
        return ColumnType::Blob;
    default:
        return ColumnType::Null;
    }
}

qint64 Statement::integerAt(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::realAt(int column) const {
    return sqlite3_column_double(m_stmt, column);
}

Money Statement::moneyAt(int column) const {
    switch (typeAt(column)) {
    case ColumnType::Integer:
        // A value that no amount can be made from gives an empty Money, not an error.
        return Money::exactInteger(integerAt(column)).value_or(Money());
    case ColumnType::Real:
        return Money::nearest(realAt(column)).value_or(Money());
    case ColumnType::Text:
        return Money::parse(textAt(column)).value_or(Money());
    default:
        return Money();
    }
}

QByteArrayView Statement::bytesAt(int column) const {
    // The pointer first, then the size: asking for the bytes may convert the value to text.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
    return QByteArrayView(data, sqlite3_column_bytes(m_stmt, column));
}

QString Statement::textAt(int column) const {
    // The text pointer is taken before the byte count, as in bytesAt, so the count measures the
    // converted text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
}

int Statement::columnCount() const {
    // A statement that was never prepared, or was moved from, has no columns.
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

} // namespace cw::data
