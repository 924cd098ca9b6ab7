#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

namespace cw::test {

// Points the user's and the system's XDG folders (configuration, data, desktop) at a temporary
// folder while the object lives, so that what a test writes there (registry files, launchers)
// never reaches the person's own folders.
class TempUserFolders final {
public:
    TempUserFolders();
    ~TempUserFolders();

    QString root() const;         // with a trailing '/'
    QString configHome() const;   // root/config
    QString systemConfig() const; // root/etc-xdg
    QString applications() const; // root/data/applications
    QString desktop() const;      // root/Desktop

private:
    QTemporaryDir m_dir;
    QMap<QByteArray, QByteArray> m_saved;
};

} // namespace cw::test
