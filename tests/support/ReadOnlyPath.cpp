/*
 * Makes a path unwritable in a way chosen by the effective user. A non-root user gets read-only
 * permissions, with the old ones saved. Root gets the path bind-mounted onto itself and then
 * remounted read-only. The destructor undoes whichever step took effect, and m_whyNot holds the
 * reason when the path could not be made read-only.
 */
#include "tests/support/ReadOnlyPath.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace cw::test {

ReadOnlyPath::ReadOnlyPath(QString path) : m_path(std::move(path)) {
    const QByteArray native = QFile::encodeName(m_path);
    if (::geteuid() != 0) {
        m_permissions = QFile::permissions(m_path);
        // A folder keeps its execute bits so it can still be listed and entered, while a file gets
        // read bits only.
        const QFile::Permissions readable = QFileInfo(m_path).isDir()
                                                ? QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther
                                                : QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        m_readOnly = QFile::setPermissions(m_path, readable);
        if (!m_readOnly)
            m_whyNot = QStringLiteral("the permissions cannot be changed");
        return;
    }
    // A read-only bind takes two mount calls: this one creates the bind, and the next one remounts
    // it read-only.
    if (::mount(native.constData(), native.constData(), nullptr, MS_BIND, nullptr) != 0) {
        m_whyNot = QStringLiteral("a read-only mount needs the administrator: ") +
                   QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // Set before the remount so that the destructor still removes the bind when making it
    // read-only fails.
    m_mounted = true;
    if (::mount(nullptr, native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        m_whyNot = QStringLiteral("the mount cannot be made read-only: ") +
                   QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_readOnly = true;
}

ReadOnlyPath::~ReadOnlyPath() {
    if (m_mounted) {
        const QByteArray native = QFile::encodeName(m_path);
        // A file still open somewhere keeps the mount busy: it is then detached at once.
        if (::umount2(native.constData(), 0) != 0)
            ::umount2(native.constData(), MNT_DETACH);
    } else if (m_readOnly) {
        QFile::setPermissions(m_path, m_permissions);
    }
}

} // namespace cw::test
