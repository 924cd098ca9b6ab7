#include "setup/TargetFolder.h"

#include "setup/PackageFormat.h"

#include <QFile>
#include <climits>
#include <unistd.h>

namespace TargetFolder {

bool leavesRoomForEveryFile(const QString& folder) {
    // An entry's name is at most kNameCapacity GB2312 bytes; in this system's UTF-8 each of its
    // two-byte characters takes three.
    constexpr qsizetype kLongestName = PackageFormat::kNameCapacity * 3 / 2;
    return QFile::encodeName(folder).size() + kLongestName < PATH_MAX;
}

bool canWriteInto(const QString& folder) {
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

QString tooLongMessage() {
    return QStringLiteral("目标文件夹的路径太长，安装程序无法在其中安装，请选择一个路径较短的文件夹！");
}

} // namespace TargetFolder
