/*
 * Puts a picture into the user's hicolor icon theme. themeIconPath() picks the folder from the
 * picture's suffix: scalable for SVG, 48x48 for PNG, empty for anything else. InstallThemeIcon()
 * checks the name, makes the folder and copies the picture over any existing file.
 */
#include "platform/os/ThemeIcon.h"

#include "platform/core/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace cw {

QString themeIconPath(const QString& picture, const QString& name) {
    // The suffix is lowercased, so Logo.SVG and logo.png are accepted.
    const QString suffix = QFileInfo(picture).suffix().toLower();
    const QString theme = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          QStringLiteral("/icons/hicolor/");
    if (suffix == QLatin1String("svg"))
        return theme + QStringLiteral("scalable/apps/") + name + QStringLiteral(".svg");
    if (suffix == QLatin1String("png"))
        return theme + QStringLiteral("48x48/apps/") + name + QStringLiteral(".png");
    return QString();
}

Status InstallThemeIcon(const QString& picture, const QString& name) {
    // Rejects an empty name, a name with a slash, and a name that starts with a dot, such as ../x
    // or .hidden.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
        return Status::error(QStringLiteral("图标名称“%1”不能用作文件名。").arg(name));
    const QString path = themeIconPath(picture, name);
    if (path.isEmpty())
        return Status::error(QStringLiteral("图标“%1”不是 SVG 或 PNG 图片。").arg(picture));
    // mkpath also makes every missing parent folder, such as hicolor/48x48/apps on first use.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return Status::error(QStringLiteral("无法建立文件夹“%1”。").arg(QFileInfo(path).path()));
    return AtomicFile::copyOver(picture, path);
}

} // namespace cw
