#pragma once

#include <QString>
#include <QTemporaryDir>

namespace cw::test {

// A file system of its own, a few megabytes small, so that a test can run the disk full for
// real: a memory file system mounted on a temporary folder. Mounting needs the administrator;
// where that or the mount fails, mounted() is false and the test skips itself. The file system
// is unmounted when the object goes, whatever the test did.
class SmallDisk final {
public:
    explicit SmallDisk(int megabytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    // Why there is no small disk, for the skip message.
    const QString& whyNot() const { return m_whyNot; }
    QString folder() const; // with a trailing '/'

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};

} // namespace cw::test
