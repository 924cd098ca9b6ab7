/*
 * Holds a flock on a descriptor opened read-only; the lock lives exactly as long as that
 * descriptor, which unlock(), the destructor and move assignment close.
 */
#include "platform/core/FileLock.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace cw {

FileLock::~FileLock() {
    unlock();
}

// The moved-from object is left at -1, so its destructor closes nothing.
FileLock::FileLock(FileLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        unlock();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

bool FileLock::tryLock(const QString& path, Mode mode) {
    // Any earlier lock is released first, so a failed call leaves the object unlocked.
    unlock();
    const QByteArray native = QFile::encodeName(path);
    // O_CLOEXEC keeps a launched child from inheriting the descriptor, and with it the lock.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const int operation = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    if (::flock(fd, operation) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void FileLock::unlock() {
    if (m_fd >= 0) {
        ::close(m_fd); // closing the descriptor releases its flock
        m_fd = -1;
    }
}

} // namespace cw
