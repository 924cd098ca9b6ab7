#pragma once

#include <QList>
#include <QString>

// The drives of a drive selector on a system without drive letters: the home folder (the drive a
// selector starts at), the root of the file system and the removable and mounted volumes.
namespace cw::Drives {

struct Drive {
    QString label; // what the selector shows
    QString root;  // an absolute folder path
};

QList<Drive> list();
// The drive holding `path` (the one with the longest root that contains it); the home drive when
// the path is empty or not absolute.
Drive driveOf(const QString& path);

} // namespace cw::Drives
