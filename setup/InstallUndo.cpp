#include "setup/InstallUndo.h"

#include "platform/core/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

} // namespace

InstallUndo::~InstallUndo() {
    takeBack();
}

void InstallUndo::makeFolder(const QString& folder) {
    QStringList missing;
    for (QString at = QDir::cleanPath(folder); !QFileInfo::exists(at); at = QFileInfo(at).path()) {
        missing.prepend(at);
        if (QFileInfo(at).path() == at)
            break;
    }
    // Remembered also when only some of them could be made; a file that cannot be created in a
    // folder that is missing is told by the writer.
    m_folders.append(missing);
    QDir().mkpath(folder);
}

cw::Status InstallUndo::beforeWriting(const QString& target) {
    if (replacedAt(target) || m_created.contains(target))
        return cw::Status::ok();
    if (!QFileInfo::exists(target)) {
        m_created.append(target);
        return cw::Status::ok();
    }
    // A second name for the old file: it stays whole while the new one takes its place. Where
    // the file system has no second names, the old file is moved aside instead.
    const QString pattern = cw::AtomicFile::patternBeside(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString aside = pattern.chopped(6) + QStringLiteral("old%1-%2").arg(::getpid()).arg(attempt);
        if (::link(native(target).constData(), native(aside).constData()) == 0) {
            m_replaced.append({target, aside, true, false});
            return cw::Status::ok();
        }
        if (errno == EEXIST)
            continue;
        if (std::rename(native(target).constData(), native(aside).constData()) == 0) {
            m_replaced.append({target, aside, false, false});
            return cw::Status::ok();
        }
        break;
    }
    return cw::Status::error(
        QStringLiteral("无法保留原有的文件“%1”：%2")
            .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(std::strerror(errno))));
}

void InstallUndo::written(const QString& target) {
    if (Replaced* replaced = replacedAt(target))
        replaced->written = true;
}

void InstallUndo::takeBack() {
    // Newest first: a folder goes only after what was written into it.
    for (auto it = m_replaced.crbegin(); it != m_replaced.crend(); ++it) {
        // Two names of one file: renaming one over the other would leave both.
        if (it->linked && !it->written)
            ::unlink(native(it->aside).constData());
        else
            std::rename(native(it->aside).constData(), native(it->target).constData());
    }
    for (auto it = m_created.crbegin(); it != m_created.crend(); ++it)
        QFile::remove(*it);
    for (auto it = m_folders.crbegin(); it != m_folders.crend(); ++it)
        QDir().rmdir(*it);
    m_replaced.clear();
    m_created.clear();
    m_folders.clear();
}

void InstallUndo::keep() {
    for (const Replaced& replaced : m_replaced)
        ::unlink(native(replaced.aside).constData());
    m_replaced.clear();
    m_created.clear();
    m_folders.clear();
}

InstallUndo::Replaced* InstallUndo::replacedAt(const QString& target) {
    for (Replaced& replaced : m_replaced) {
        if (replaced.target == target)
            return &replaced;
    }
    return nullptr;
}
