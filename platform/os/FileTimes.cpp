/*
 * Sets a file's modification time through POSIX utimensat, leaving its access time untouched and
 * reporting a failure with the system's error text.
 */
#include "platform/os/FileTimes.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace cw::FileTimes {

Status setLastWrite(const QString& path, const QDateTime& time) {
    const qint64 ms = time.toMSecsSinceEpoch();
    timespec times[2];
    times[0].tv_sec = 0;
    // UTIME_OMIT in the first entry tells utimensat to leave the access time alone, so the tv_sec
    // set above is not used.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time_t(ms / 1000);
    // Splits milliseconds into seconds and nanoseconds; for example 1500 ms gives 1 s and
    // 500000000 ns.
    times[1].tv_nsec = long(ms % 1000) * 1000000L;
    // Flag 0 follows a symbolic link and sets its target's time. AT_FDCWD resolves a relative path
    // against the current folder.
    if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0)
        return Status::error(QStringLiteral("无法设置文件“%1”的时间：%2")
                                 .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    return Status::ok();
}

} // namespace cw::FileTimes
