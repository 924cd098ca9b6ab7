#pragma once

#include "platform/core/Status.h"
#include "platform/data/EngineMessage.h"

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace cw::data {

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

    sqlite3_stmt* handle() const { return m_stmt; }
    // The current row's column `column` as text (empty for null).
    QString textAt(int column) const;
    bool isNull() const { return m_stmt == nullptr; }
    int columnCount() const;

private:
    Status engineError() const;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace cw::data
