#pragma once

#include "platform/core/Money.h"
#include "platform/core/Status.h"
#include "platform/data/EngineMessage.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace cw::data {

// How the engine stores a value: its storage class.
enum class ColumnType { Null, Integer, Real, Text, Blob };

// One prepared statement of the engine's own dialect, finalized when the object goes away.
class Statement final {
public:
    Statement() = default;
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;

    // Prepares the first statement of `sql`; `tail` receives the text after it.
    Status prepare(sqlite3* db, const QByteArray& sql, QByteArray* tail = nullptr);
    // Binds values to the statement's '?' placeholders in order. Accepted: null, integers, bool,
    // double, text, cw::Money, QDateTime (stored as date text).
    Status bind(const QVariantList& values);
    // SQLITE_ROW gives true; SQLITE_DONE gives false with ok status; anything else is an error.
    Status step(bool* hasRow);
    // Makes the statement ready to run again (with new values); a statement that has given a
    // row holds a read lock on the file until then.
    void reset();
    // Runs a statement that gives no rows (an insert, an update) once more with `values`.
    Status run(const QVariantList& values);

    // The engine's statement, for the data layer's own use (column metadata, its row stores).
    sqlite3_stmt* handle() const { return m_stmt; }
    // Binds text to the '?' at `position` (from 1) without copying it: `text` must stay alive and
    // unchanged until the statement is reset or bound again. For many long texts, such as keys.
    Status bindHeldText(int position, const QString& text);
    // Steps through the rest of the result, giving each row to `eachRow`; an engine error ends it.
    Status forEachRow(const std::function<void(const Statement& row)>& eachRow);

    // The current row's columns, as the engine stores them. Reading a column as another type
    // converts it the engine's way (text to a number by its leading digits, null to 0 or "").
    ColumnType typeAt(int column) const;
    qint64 integerAt(int column) const;
    double realAt(int column) const;
    // The column as text (empty for null).
    QString textAt(int column) const;
    // The column as an amount, exactly as stored (a whole number, a real rounded to the
    // ten-thousandth, or decimal text); null, or anything no amount can be read from, is nothing.
    Money moneyAt(int column) const;
    // The column's stored bytes (text in UTF-8), valid until the next step or reset.
    QByteArrayView bytesAt(int column) const;
    bool isNull() const { return m_stmt == nullptr; }
    int columnCount() const;

private:
    Status engineError() const;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace cw::data
