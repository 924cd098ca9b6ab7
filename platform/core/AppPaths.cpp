/*
 * Turns the Windows-style names used by the programs into paths of this platform, relative to the
 * program folder. appFolder returns the override when one is set, else the executable's folder;
 * both end in '/'. localPath and underFolder change backslashes into separators and drop a
 * trailing ".exe" through executableName. underFolder also refuses any name that would leave its
 * folder.
 */
#include "platform/core/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

namespace cw::AppPaths {
namespace {
// A function-local static holds the single override value; empty means no override.
QString& overrideFolder() {
    static QString folder;
    return folder;
}
QString withTrailingSeparator(QString folder) {
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

QString appFolder() {
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return withTrailingSeparator(QCoreApplication::applicationDirPath());
}

void setAppFolderOverride(const QString& folder) {
    // cleanPath runs before the separator is added, so "/tmp/x/" and "/tmp/x" both become
    // "/tmp/x/".
    overrideFolder() = folder.isEmpty() ? QString() : withTrailingSeparator(QDir::cleanPath(folder));
}

QString localPath(const QString& windowsRelativePath) {
    QString path = windowsRelativePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the last part can lose ".exe": "download\down.exe" becomes "download/down", while
    // "a.exe\b" is left as "a.exe/b".
    const QString fileName = path.section(QLatin1Char('/'), -1);
    if (fileName.endsWith(u".exe", Qt::CaseInsensitive))
        path = path.left(path.size() - fileName.size()) + executableName(fileName);
    return path;
}

QString executableName(const QString& windowsFileName) {
    QString name = windowsFileName;
    if (name.endsWith(u".exe", Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

QString fileUrlPrefix(const QString& absoluteFolder) {
    return absoluteFolder.startsWith(QLatin1Char('/')) ? QStringLiteral("file://")
                                                       : QStringLiteral("file:///");
}

std::optional<QString> underFolder(const QString& folder, const QString& windowsName) {
    if (folder.isEmpty() || !windowsName.startsWith(QLatin1Char('\\')) ||
        windowsName.startsWith(QLatin1String("\\\\")))
        return std::nullopt;
    // Empty parts are skipped, so "\a\\b" and "\a/b" both give the parts a and b.
    QStringList parts = windowsName.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return std::nullopt;
    // The program suffix goes before the parts are judged: "...exe" names the parent folder here,
    // and ".exe" or "..exe" name no file at all.
    parts.last() = executableName(parts.last());
    if (parts.last().isEmpty() || parts.last() == QLatin1String("."))
        return std::nullopt;
    QStringList kept;
    for (const QString& part : std::as_const(parts)) {
        // A drive, a parent, or a character no file name here can hold (the system would read the
        // name only up to it).
        if (part == QLatin1String("..") || part.contains(QLatin1Char(':')) || part.contains(QChar(0)))
            return std::nullopt;
        // "." parts are dropped, so "\.\data\main.mdb" lands at the folder's data/main.mdb.
        if (part != QLatin1String("."))
            kept.append(part);
    }
    QString base = QDir::cleanPath(folder);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + kept.join(QLatin1Char('/'));
}

QString systemFolder(const QString& text) {
    QString path = text;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only "~" alone or followed by a separator means home; "~user" stays as typed.
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    // The size test keeps "/" as the root instead of chopping it to nothing.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace cw::AppPaths
