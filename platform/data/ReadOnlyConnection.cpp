/*
 * Opens a read-only SQLite handle that waits up to 2000 ms on a locked database, and lets a scoped
 * StopWhen install a progress handler that asks its function every 4000 engine steps, so a true
 * answer interrupts the running statement.
 */
#include "platform/data/ReadOnlyConnection.h"

#include <QFile>
#include <sqlite3.h>

namespace cw::data {
namespace {

// How many of the engine's steps pass between two questions to the stop test.
constexpr int kStepsPerQuestion = 4000;

int askToStop(void* stopped) {
    return (*static_cast<const std::function<bool()>*>(stopped))() ? 1 : 0;
}

} // namespace

ReadOnlyConnection::~ReadOnlyConnection() {
    sqlite3_close(m_db);
}

Status ReadOnlyConnection::open(const QString& path) {
    if (m_db)
        return Status::ok();
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        // The engine can hand back a handle even when opening fails, so its message is read before
        // that handle is closed.
        const QString reason = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        m_db = nullptr;
        return Status::error(reason);
    }
    sqlite3_busy_timeout(m_db, 2000);
    return Status::ok();
}

StopWhen::StopWhen(sqlite3* db, std::function<bool()> stopped) : m_db(db), m_stopped(std::move(stopped)) {
    if (m_stopped)
        sqlite3_progress_handler(m_db, kStepsPerQuestion, askToStop, &m_stopped);
}

StopWhen::~StopWhen() {
    if (m_stopped)
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
}

} // namespace cw::data
