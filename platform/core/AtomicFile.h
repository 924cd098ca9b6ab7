#pragma once

#include "platform/core/Status.h"

#include <QByteArray>
#include <QString>

namespace cw {

// Writes a file so that a reader sees either the old file or the whole new one, never a torn
// file: the bytes go to a temporary file beside the target, are synced to the disk, and the
// temporary file is renamed over the target at commit(). Anything short of a successful commit
// (a failed write, a refused rename, the writer going away) leaves the target exactly as it was
// and no temporary file behind. Writes go through the test seam of FileFaults.
class AtomicWriter final {
public:
    // The permissions of the new file: those of the target it replaces (or the usual ones of a
    // new file), or read and write for the owner alone, whatever the target had.
    enum class Access { AsTarget, OwnerOnly };
    // Whether commit() syncs the new content (and the folder's entry) to the disk first. Later
    // is for a file whose every reader syncs and checks it before relying on it: until then a
    // crash may leave the target short.
    enum class Sync { Now, Later };

    explicit AtomicWriter(QString target, Access access = Access::AsTarget);
    ~AtomicWriter();
    AtomicWriter(const AtomicWriter&) = delete;
    AtomicWriter& operator=(const AtomicWriter&) = delete;

    Status open();
    Status write(const char* data, qint64 size);
    Status write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Syncs the new content (unless told Later) and puts it in place of the target.
    Status commit(Sync sync = Sync::Now);
    // Throws the new content away; the target stays as it was.
    void cancel();

    const QString& target() const { return m_target; }
    qint64 written() const { return m_written; }

private:
    QString m_target;
    QString m_temporary;
    Access m_access;
    int m_fd = -1; // holds an exclusive flock, so that no sweep takes the file for a leftover
    qint64 m_written = 0;
};

namespace AtomicFile {

// A pattern (ending in "XXXXXX") for a hidden name beside `target`, for a file that is to take
// its place: the rename over it then stays on one file system.
QString patternBeside(const QString& target);

// Removes what copies cut off before they were put in place (a killed program, a power cut) left
// behind: the files named by `pattern` (a path whose name ends in "XXXXXX", six letters or
// digits in a real name; a '*' in the name stands for any characters) and the engine's journals
// beside them ("-journal", "-wal", "-shm"). A file that a running process still writes is kept:
// every writer of such a temporary file (AtomicWriter, the database file operations) holds an
// exclusive FileLock on it for as long as it writes. Journals set aside under a temporary name
// ("main.mdb-journal.XXXXXX") are never taken for leftovers. Returns how many files went.
int removeLeftovers(const QString& pattern);

// Puts a copy of `source` in place of `target` through an AtomicWriter.
Status copyOver(const QString& source, const QString& target);

// Renames `source` over `target` in one step when both are on one file system; otherwise falls
// back to copyOver and removes `source`. The target's directory entry is synced afterwards.
Status moveOver(const QString& source, const QString& target);

// Flushes a file's content to the disk.
Status sync(const QString& path);

// Puts `bytes` in place of `path` through an AtomicWriter.
Status writeAll(const QString& path, const QByteArray& bytes);

} // namespace AtomicFile
} // namespace cw
