/*
 * Supports the restore action: it builds the confirmation question from the chosen file's name and
 * change time, and saves the live book into the automatic backup folder under an unused
 * before-restore name. It also words the success message. KeepCurrentBook has to run before the
 * book is replaced, because the path it reports is what RestoredMessage shows.
 */
#include "main/maintenance/RestoreBook.h"

#include "main/maintenance/AutoBackup.h"
#include "platform/core/Clock.h"
#include "platform/core/FileFaults.h"
#include "platform/data/DatabaseFile.h"

#include <QDir>
#include <QFileInfo>

namespace RestoreBook {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// Not the automatic copies' "main-" names: their rotation must leave this copy alone.
QString freshPath() {
    const QString base = AutoBackup::folder() + QStringLiteral("before-restore-") +
                         cw::Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = base + QStringLiteral(".mdb");
    // At 12:00:05 the first try ends in -120005.mdb; while a name is taken, -2, -3 and so on are
    // put before the extension until one is free.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QStringLiteral("%1-%2.mdb").arg(base).arg(n);
    return path;
}

} // namespace

QString Question(const QString& source) {
    const QFileInfo file(source);
    return QStringLiteral("当前帐本的全部数据将被替换为“%1”（保存于 %2），是否继续？")
        .arg(file.fileName(), file.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

cw::Status KeepCurrentBook(const QString& live, QString* copy) {
    const QString folder = AutoBackup::folder();
    if (!QFileInfo(folder).isDir()) {
        if (cw::Status s = cw::FileFaults::checkCreate(folder); !s)
            return s;
        if (!QDir().mkpath(folder))
            return cw::Status::error(QStringLiteral("无法建立文件夹“%1”。").arg(shown(folder)));
    }
    *copy = freshPath();
    // `copy` is set before the backup runs, so it names the path that was tried even when the
    // backup fails.
    return cw::data::DatabaseFile::backup(live, *copy);
}

QString RestoredMessage(const QString& copy) {
    return QStringLiteral("数据恢复成功！\r原来的帐本已保存为“%1”。").arg(shown(copy));
}

} // namespace RestoreBook
