#pragma once

#include "platform/core/Status.h"

#include <QByteArray>
#include <QString>

namespace cw {

// The system registry as the setup wizard and its uninstaller expect it, kept in files: each root
// is one INI file of UTF-8 text whose sections are key paths and whose entries are values. The
// current user's root lives under the user's XDG configuration folder, the local machine's under
// the first system XDG configuration folder (usually not writable by a person: its keys then
// cannot be created, as on a system that refuses them).
//
// Key paths are compared without regard to case; a leading backslash and doubled backslashes
// name the same key as the plain path. The current user's key
// "Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders" always exists and answers
// "Programs" with this desktop's applications folder and "Desktop" with its desktop folder.
enum class RegistryRoot { CurrentUser, LocalMachine };

class RegistryKey final {
public:
    // Opens the key; with `create`, makes it when missing (and its root file when that is
    // missing). Check isOpen().
    static RegistryKey open(RegistryRoot root, const QString& path, bool create);

    bool isOpen() const { return m_open; }
    // An absent value (or one of the other kind) reads as empty.
    QString readString(const QString& name) const;
    QByteArray readBinary(const QString& name) const;
    // Both overwrite an existing value of the name.
    Status writeString(const QString& name, const QString& value);
    Status writeBinary(const QString& name, const QByteArray& value);

    // The file that holds a root.
    static QString rootFile(RegistryRoot root);

private:
    QString readRaw(const QString& name) const;
    Status writeRaw(const QString& name, const QString& raw);
    bool isShellFolders() const;

    RegistryRoot m_root = RegistryRoot::CurrentUser;
    QString m_path;
    bool m_open = false;
};

} // namespace cw
