#pragma once

#include "platform/core/Status.h"

#include <QString>
#include <functional>

struct sqlite3;

namespace cw::data {

class Statement;

// A connection of its own that only reads a database file, for work off the user-interface thread
// while the program's connection goes on writing. It waits up to two seconds for a writer to
// finish. Not for the program's own reading and writing: that is Connection.
class ReadOnlyConnection final {
public:
    ReadOnlyConnection() = default;
    ReadOnlyConnection(const ReadOnlyConnection&) = delete;
    ReadOnlyConnection& operator=(const ReadOnlyConnection&) = delete;
    ~ReadOnlyConnection();

    // Opens `path` for reading, unless it is open already; the failure names the engine's reason.
    Status open(const QString& path);
    bool isOpen() const { return m_db != nullptr; }
    // The engine's connection, for preparing statements (Statement::prepare).
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// While it lives, a statement running on `db` asks `stopped` every few thousand of the engine's
// steps and is interrupted when it answers true: that statement's step then fails.
class StopWhen final {
public:
    StopWhen(sqlite3* db, std::function<bool()> stopped);
    StopWhen(const StopWhen&) = delete;
    StopWhen& operator=(const StopWhen&) = delete;
    ~StopWhen();

private:
    sqlite3* m_db;
    std::function<bool()> m_stopped;
};

} // namespace cw::data
