/*
 * Looks the named value up under the current user's Shell Folders key, giving an empty text when
 * the key does not open.
 */
#include "setup/ShellFolder.h"

#include "platform/os/Registry.h"

QString ShellFolder(const QString& name) {
    const cw::RegistryKey key = cw::RegistryKey::open(
        cw::RegistryRoot::CurrentUser,
        QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"), false);
    return key.isOpen() ? key.readString(name) : QString();
}
