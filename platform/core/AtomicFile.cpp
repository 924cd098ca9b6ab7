/*
 * Implements AtomicWriter and the AtomicFile helpers on POSIX calls. A writer opens a hidden,
 * locked temporary file beside the target, writes into it, then either commits or cancels; the
 * destructor also cancels. Commit optionally fsyncs, closes, renames the temporary file over the
 * target and syncs the folder. Before each step FileFaults is asked first, so tests can make it
 * fail. removeLeftovers sweeps temporary copies and journals whose writers are gone. copyOver,
 * moveOver and writeAll are built on the writer.
 */
#include "platform/core/AtomicFile.h"

#include "platform/core/FileFaults.h"
#include "platform/core/FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cw {
namespace {

// Syncs the folder so the entry made by a rename reaches the disk; when the folder cannot be
// opened, nothing is synced and no error is given.
void syncDirectoryOf(const QString& path) {
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The message of a failed system call on `path`, in the programs' words.
Status failure(int error, const QString& path) {
    // Full disk and quota errors, and permission and read-only errors, get the FileFaults
    // messages; any other error gets the system's own text.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return Status::error(FileFaults::diskFullMessage(path));
    case EACCES:
    case EPERM:
    case EROFS:
        return Status::error(FileFaults::noPermissionMessage(path));
    default:
        return Status::error(
            QStringLiteral("无法写入文件“%1”：%2")
                .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(error))));
    }
}

mode_t currentUmask() {
    // The umask can be read only by setting it, so it is set to 0 and put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

AtomicWriter::AtomicWriter(QString target, Access access) : m_target(std::move(target)), m_access(access) {}

AtomicWriter::~AtomicWriter() {
    cancel();
}

Status AtomicWriter::open() {
    // Drops any temporary file of an earlier open, so calling open twice leaves one file.
    cancel();
    if (Status s = FileFaults::checkCreate(m_target); !s)
        return s;
    // What an earlier writer of the same target left when it was cut off goes first.
    AtomicFile::removeLeftovers(AtomicFile::patternBeside(m_target));
    QByteArray pattern = QFile::encodeName(AtomicFile::patternBeside(m_target));
    // mkostemp rewrites the XXXXXX of `pattern` in place, so `pattern` then holds the real
    // temporary name kept below.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return failure(errno, m_target);
    ::flock(fd, LOCK_EX | LOCK_NB);
    // The new file takes the old one's permissions, or the usual ones for a new file, unless it
    // is for its owner alone.
    mode_t mode = 0600;
    if (m_access == Access::AsTarget) {
        struct stat old {};
        // A 0644 target gives 0644; a missing target with umask 022 gives 0666 & ~022 = 0644;
        // OwnerOnly always gives 0600.
        mode = ::stat(QFile::encodeName(m_target).constData(), &old) == 0 ? (old.st_mode & 07777)
                                                                          : (0666 & ~currentUmask());
    }
    ::fchmod(fd, mode);
    m_fd = fd;
    m_temporary = QFile::decodeName(pattern);
    m_written = 0;
    return Status::ok();
}

Status AtomicWriter::write(const char* data, qint64 size) {
    if (m_fd < 0)
        return Status::error(QStringLiteral("文件未打开：") + QDir::toNativeSeparators(m_target));
    if (Status s = FileFaults::checkWrite(m_target, m_written, size); !s)
        return s;
    // write may take fewer bytes than asked, so the loop continues from where it stopped; EINTR is
    // retried. m_written keeps the running total that checkWrite is given.
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, std::size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failure(errno, m_target);
        }
        data += n;
        size -= n;
        m_written += n;
    }
    return Status::ok();
}

Status AtomicWriter::commit(Sync sync) {
    if (m_fd < 0)
        return Status::error(QStringLiteral("文件未打开：") + QDir::toNativeSeparators(m_target));
    // A failed fsync removes the temporary file and leaves the target untouched.
    if (sync == Sync::Now && ::fsync(m_fd) != 0) {
        const Status s = failure(errno, m_target);
        cancel();
        return s;
    }
    ::close(m_fd);
    // Cleared before the rename, so a cancel after a failed rename only removes the temporary
    // file.
    m_fd = -1;
    Status renamed = FileFaults::checkRename(m_target);
    if (renamed &&
        std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        renamed = failure(errno, m_target);
    if (!renamed) {
        cancel();
        return renamed;
    }
    // Cleared after the rename, so a later cancel, including the destructor's, has nothing to
    // remove.
    m_temporary.clear();
    if (sync == Sync::Now)
        syncDirectoryOf(m_target);
    return Status::ok();
}

void AtomicWriter::cancel() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        QFile::remove(m_temporary);
        m_temporary.clear();
    }
}

namespace AtomicFile {

QString patternBeside(const QString& target) {
    const QFileInfo info(target);
    // "/d/main.mdb" gives "/d/.main.mdb.XXXXXX".
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX");
}

int removeLeftovers(const QString& pattern) {
    const QFileInfo info(pattern);
    QString name = info.fileName();
    if (!name.endsWith(QLatin1String("XXXXXX")))
        return 0;
    name.chop(6);
    const QString stem = QRegularExpression::escape(name).replace(QLatin1String("\\*"), QLatin1String(".*"));
    // The name before XXXXXX is escaped and each escaped '*' becomes ".*". So ".main.mdb.XXXXXX"
    // matches ".main.mdb.a1B2c3" and ".main.mdb.a1B2c3-wal"; capture 2 holds the journal suffix.
    const QRegularExpression names(QStringLiteral("^(%1)[A-Za-z0-9]{6}(-journal|-wal|-shm)?$").arg(stem));
    static const QStringList kJournals = {QStringLiteral("-journal"), QStringLiteral("-wal"),
                                          QStringLiteral("-shm")};
    QDir folder(info.absolutePath());
    int removed = 0;
    // Copies first: a journal goes with its copy, or alone when its copy is gone.
    for (const bool journals : {false, true}) {
        for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            const QRegularExpressionMatch m = names.match(entry);
            if (!m.hasMatch() || m.captured(2).isEmpty() == journals)
                continue;
            // A journal set aside by a restore ends like its copy; it is no copy's.
            if (std::any_of(kJournals.begin(), kJournals.end(),
                            [&](const QString& j) { return m.captured(1).endsWith(j + QLatin1Char('.')); }))
                continue;
            const QString path = folder.filePath(entry);
            if (journals) {
                // The copy's name is the journal's name without its suffix; the journal is removed
                // only when that copy no longer exists.
                const QString copy = path.left(path.size() - m.captured(2).size());
                if (!QFileInfo::exists(copy) && QFile::remove(path))
                    ++removed;
                continue;
            }
            FileLock lock;
            // A refused exclusive lock means another holder, so the file is left alone.
            if (!lock.tryLock(path, FileLock::Mode::Exclusive))
                continue; // a running process writes it
            if (!QFile::remove(path))
                continue;
            ++removed;
            // Each journal beside a removed copy is removed with it and counted.
            for (const QString& journal : kJournals)
                removed += QFile::remove(path + journal) ? 1 : 0;
        }
    }
    return removed;
}

Status sync(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Status::error(QStringLiteral("无法打开文件：") + path);
    // The file is closed whether or not fsync succeeded; opening and syncing fail with different
    // messages.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced ? Status::ok() : Status::error(QStringLiteral("无法写入磁盘：") + path);
}

Status copyOver(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Status::error(QStringLiteral("无法读取文件：") + source);
    AtomicWriter out(target);
    if (Status s = out.open(); !s)
        return s;
    // 64 KiB read at a time. An early return leaves `out` to its destructor, which cancels, so the
    // target stays as it was.
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return Status::error(QStringLiteral("无法读取文件：") + source);
        if (n == 0)
            break;
        if (Status s = out.write(buffer, n); !s)
            return s;
    }
    return out.commit();
}

Status moveOver(const QString& source, const QString& target) {
    // The source is flushed first, so that what the rename puts in place is on the disk.
    if (Status s = sync(source); !s)
        return s;
    if (Status s = FileFaults::checkRename(target); !s)
        return s;
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    if (std::rename(from.constData(), to.constData()) == 0) {
        syncDirectoryOf(target);
        return Status::ok();
    }
    // EXDEV means the two paths are on different file systems, where rename cannot work; only then
    // does the copy follow.
    if (errno != EXDEV)
        return failure(errno, target);
    if (Status s = copyOver(source, target); !s)
        return s;
    // The target is already in place here, so the result of removing the source is not checked.
    QFile::remove(source);
    return Status::ok();
}

Status writeAll(const QString& path, const QByteArray& bytes) {
    AtomicWriter writer(path);
    if (Status s = writer.open(); !s)
        return s;
    if (Status s = writer.write(bytes); !s)
        return s;
    return writer.commit();
}

} // namespace AtomicFile
} // namespace cw
