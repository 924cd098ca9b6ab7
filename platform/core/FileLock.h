#pragma once

#include <QString>

namespace cw {

// An advisory lock on a file, held while the object lives. Every database connection holds a
// shared lock on its file; whoever wants to replace the file whole (compaction, restore) takes
// an exclusive one first, so that a file still open in this or another process is never swapped
// under its reader. The lock is independent of the database engine's own byte-range locks.
class FileLock final {
public:
    enum class Mode { Shared, Exclusive };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;

    // Does not wait: fails at once when the lock is held elsewhere in a conflicting mode.
    bool tryLock(const QString& path, Mode mode);
    void unlock();
    bool isLocked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace cw
