#include "platform/core/AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace cw::AppPaths {
namespace {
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
    overrideFolder() = folder.isEmpty() ? QString() : withTrailingSeparator(QDir::cleanPath(folder));
}

QString localPath(const QString& windowsRelativePath) {
    QString path = windowsRelativePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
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

} // namespace cw::AppPaths
