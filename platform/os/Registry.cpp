/*
 * Keeps registry keys in two INI files: one for the current user in the generic config folder, and
 * one for the machine under the first XDG config folder. Each key is a section named by its
 * backslash path. Every read and write loads the file again, so no state is held between calls. A
 * key must be opened before it is used: an unopened key reads empty and refuses writes. The user's
 * shell-folders key needs no file and answers two names from standard locations.
 */
#include "platform/os/Registry.h"

#include "platform/os/IniProfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace cw {
namespace {
using Encoding = IniProfile::Encoding;

const QString kShellFolders =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");

QString normalizedPath(const QString& path) {
    // Dropping empty parts makes "\Software\\App\" and "Software\App" name the same section.
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

// Value names go into the file percent-encoded, so that any name (one holding "=" or starting
// with "[" or ";") stays one entry; strings are marked "sz:", binary values "hex:".
QString encodedName(const QString& name) {
    // Percent-encoding leaves only unreserved ASCII, so "a=b" becomes "a%3Db" and cannot split the
    // line at "=".
    return QString::fromLatin1(name.toUtf8().toPercentEncoding());
}
QString encodedString(const QString& value) {
    // The value is encoded too, so blanks, quotes and line breaks survive the INI reader, which
    // trims values and removes matching quotes.
    return QStringLiteral("sz:") + QString::fromLatin1(value.toUtf8().toPercentEncoding());
}

QString systemConfigFolder() {
    const QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    // Only the first folder of the colon-separated list is used; an unset or empty variable gives
    // /etc/xdg.
    const QString first = dirs.section(QLatin1Char(':'), 0, 0);
    return first.isEmpty() ? QStringLiteral("/etc/xdg") : first;
}
} // namespace

QString RegistryKey::rootFile(RegistryRoot root) {
    const QString folder = root == RegistryRoot::CurrentUser
                               ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                               : systemConfigFolder();
    return folder + (root == RegistryRoot::CurrentUser ? QStringLiteral("/registry/current-user.ini")
                                                       : QStringLiteral("/registry/local-machine.ini"));
}

RegistryKey RegistryKey::open(RegistryRoot root, const QString& path, bool create) {
    RegistryKey key;
    key.m_root = root;
    key.m_path = normalizedPath(path);
    // An empty path gives a key that stays closed.
    if (key.m_path.isEmpty())
        return key;
    if (key.isShellFolders()) {
        // The shell-folders key is always open, even when no file exists.
        key.m_open = true;
        return key;
    }
    const QString file = rootFile(root);
    IniProfile profile = IniProfile::load(file, Encoding::Utf8);
    if (profile.hasSection(key.m_path)) {
        key.m_open = true;
        return key;
    }
    if (!create)
        return key;
    // The folder must exist before the file can be written; if it cannot be made, the key stays
    // closed.
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return key;
    profile.addSection(key.m_path);
    // The key counts as open only once the new section has been saved.
    key.m_open = profile.save(file, Encoding::Utf8).isOk();
    return key;
}

bool RegistryKey::isShellFolders() const {
    return m_root == RegistryRoot::CurrentUser && m_path.compare(kShellFolders, Qt::CaseInsensitive) == 0;
}

QString RegistryKey::readRaw(const QString& name) const {
    if (!m_open)
        return QString();
    // Loaded again on each read, so a value written since the key was opened is seen.
    return IniProfile::load(rootFile(m_root), Encoding::Utf8).readString(m_path, encodedName(name));
}

QString RegistryKey::readString(const QString& name) const {
    // "Programs" and "Desktop" come from the platform's standard folders; other names under this
    // key go on to the file.
    if (isShellFolders()) {
        if (name.compare(QLatin1String("Programs"), Qt::CaseInsensitive) == 0)
            return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        if (name.compare(QLatin1String("Desktop"), Qt::CaseInsensitive) == 0)
            return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    }
    const QString raw = readRaw(name);
    // A missing value, or one written as binary, reads as empty text rather than as its hex.
    if (!raw.startsWith(QLatin1String("sz:")))
        return QString();
    return QString::fromUtf8(QByteArray::fromPercentEncoding(raw.mid(3).toLatin1()));
}

QByteArray RegistryKey::readBinary(const QString& name) const {
    const QString raw = readRaw(name);
    if (!raw.startsWith(QLatin1String("hex:")))
        return QByteArray();
    return QByteArray::fromHex(raw.mid(4).toLatin1());
}

Status RegistryKey::writeRaw(const QString& name, const QString& raw) {
    if (!m_open)
        return Status::error(QStringLiteral("注册表项未打开：") + m_path);
    // writeKey loads the file again, changes one line and saves the file whole, so other values
    // are kept.
    return IniProfile::writeKey(rootFile(m_root), Encoding::Utf8, m_path, encodedName(name), raw);
}

Status RegistryKey::writeString(const QString& name, const QString& value) {
    return writeRaw(name, encodedString(value));
}

Status RegistryKey::writeBinary(const QString& name, const QByteArray& value) {
    // For example, the bytes 0x01 0xFF are stored as "hex:01ff".
    return writeRaw(name, QStringLiteral("hex:") + QString::fromLatin1(value.toHex()));
}

} // namespace cw
