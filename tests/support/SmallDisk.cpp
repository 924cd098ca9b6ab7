#include "tests/support/SmallDisk.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace cw::test {

SmallDisk::SmallDisk(int megabytes) {
    if (::geteuid() != 0) {
        m_whyNot = QStringLiteral("mounting a small file system needs the administrator");
        return;
    }
    if (!m_dir.isValid()) {
        m_whyNot = QStringLiteral("no temporary folder");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(megabytes) + "m,mode=0755";
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) != 0) {
        m_whyNot = QStringLiteral("the small file system cannot be mounted: ") +
                   QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk() {
    if (!m_mounted)
        return;
    const QByteArray path = QFile::encodeName(m_dir.path());
    // A file some part of the test still holds open keeps the file system busy: it is then
    // detached at once and goes when the last file is closed.
    if (::umount2(path.constData(), 0) != 0)
        ::umount2(path.constData(), MNT_DETACH);
}

QString SmallDisk::folder() const {
    return m_dir.path() + QLatin1Char('/');
}

} // namespace cw::test
