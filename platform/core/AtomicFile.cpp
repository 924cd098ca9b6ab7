#include "platform/core/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace cw::AtomicFile {
namespace {

void syncDirectoryOf(const QString& path) {
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

Status sync(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Status::error(QStringLiteral("无法打开文件：") + path);
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced ? Status::ok() : Status::error(QStringLiteral("无法写入磁盘：") + path);
}

Status copyOver(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Status::error(QStringLiteral("无法读取文件：") + source);
    QSaveFile out(target);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return Status::error(QStringLiteral("无法写入文件：") + target);
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            out.cancelWriting();
            return Status::error(QStringLiteral("无法读取文件：") + source);
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n) {
            out.cancelWriting();
            return Status::error(QStringLiteral("无法写入文件：") + target);
        }
    }
    // QSaveFile flushes and fsyncs before it renames the temporary file over the target.
    if (!out.commit())
        return Status::error(QStringLiteral("无法写入文件：") + target);
    syncDirectoryOf(target);
    return Status::ok();
}

Status moveOver(const QString& source, const QString& target) {
    if (Status s = sync(source); !s)
        return s;
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    if (std::rename(from.constData(), to.constData()) == 0) {
        syncDirectoryOf(target);
        return Status::ok();
    }
    if (errno != EXDEV)
        return Status::error(QStringLiteral("无法替换文件：") + target);
    if (Status s = copyOver(source, target); !s)
        return s;
    QFile::remove(source);
    return Status::ok();
}

} // namespace cw::AtomicFile
