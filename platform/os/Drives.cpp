/*
 * Builds the drive list from the home folder, the file system root and the ready volumes mounted
 * under the usual media folders. For a path, it picks the drive whose root is the longest one
 * containing that path. driveOf builds the list again on every call.
 */
#include "platform/os/Drives.h"

#include <QDir>
#include <QStorageInfo>

namespace cw::Drives {

QList<Drive> list() {
    // Home comes first, so front() in driveOf is the home drive. "/" comes second, so every
    // absolute path has at least one root that contains it.
    QList<Drive> drives{{QDir::homePath(), QDir::homePath()}, {QStringLiteral("/"), QStringLiteral("/")}};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        const bool userVolume = root.startsWith(QLatin1String("/media/")) ||
                                root.startsWith(QLatin1String("/mnt/")) ||
                                root.startsWith(QLatin1String("/run/media/"));
        if (userVolume && volume.isReady())
            drives.append({root, root});
    }
    return drives;
}

Drive driveOf(const QString& path) {
    const QList<Drive> drives = list();
    Drive best = drives.front();
    if (!QDir::isAbsolutePath(path))
        return best;
    qsizetype bestLength = -1;
    const QString clean = QDir::cleanPath(path);
    for (const Drive& d : drives) {
        const bool inside =
            clean == d.root ||
            clean.startsWith(d.root.endsWith(QLatin1Char('/')) ? d.root : d.root + QLatin1Char('/'));
        // A strict greater-than keeps the earlier drive on a tie. For example, "/home/me/doc" lies
        // inside "/" (length 1) and "/home/me" (length 8), so the home drive wins.
        if (inside && d.root.size() > bestLength) {
            best = d;
            bestLength = d.root.size();
        }
    }
    return best;
}

} // namespace cw::Drives
