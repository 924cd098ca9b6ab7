#include "platform/core/InstanceRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cw {
namespace {

const QLatin1String kNewPrefix(".new-");

QString& rootOverride() {
    static QString root;
    return root;
}

QString defaultRoot() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime;
    return QDir::tempPath() + QStringLiteral("/cashwren-") + QString::number(::getuid());
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// One text for one program file, however its path is written. A file that does not exist (yet)
// has no links to resolve.
QString programIdentity(const QString& program) {
    const QFileInfo info(program);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString registeredProgram(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

bool processExists(qint64 pid) {
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Whether the file at `path` is held by a live process. A file nobody holds is removed, but only
// if the path still names the file that was probed: a process that just replaced it (same pid
// reused) keeps its fresh file.
bool holdOrRemove(const QString& path) {
    const QByteArray name = native(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return true;
    }
    struct stat probed {};
    struct stat current {};
    if (::fstat(fd, &probed) == 0 && ::stat(name.constData(), &current) == 0 &&
        probed.st_dev == current.st_dev && probed.st_ino == current.st_ino)
        ::unlink(name.constData());
    ::close(fd);
    return false;
}

} // namespace

InstanceRegistry::InstanceRegistry(const QString& name, const QString& program) {
    const QString dir = folder(name);
    if (!QDir().mkpath(dir))
        return;
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString pid = QString::number(QCoreApplication::applicationPid());
    // The file appears under its final name only once it is locked, so that no lister takes a
    // half-made registration for the leftover of an ended process.
    const QString fresh = dir + QLatin1Char('/') + kNewPrefix + pid;
    QFile file(fresh);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(
        programIdentity(program.isEmpty() ? QCoreApplication::applicationFilePath() : program).toUtf8());
    file.close();
    if (!m_lock.tryLock(fresh, FileLock::Mode::Exclusive)) {
        QFile::remove(fresh);
        return;
    }
    const QString path = dir + QLatin1Char('/') + pid;
    // rename() replaces a file that an ended process with the same id left behind.
    if (::rename(native(fresh).constData(), native(path).constData()) != 0) {
        m_lock.unlock();
        QFile::remove(fresh);
        return;
    }
    m_path = path;
}

InstanceRegistry::~InstanceRegistry() {
    if (!isRegistered())
        return;
    QFile::remove(m_path);
    m_lock.unlock();
}

QList<qint64> InstanceRegistry::enumerate(const QString& name, const QString& program) {
    const QString wanted = program.isEmpty() ? QString() : programIdentity(program);
    QList<qint64> pids;
    const QDir dir(folder(name));
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        const QString path = dir.filePath(entry);
        if (entry.startsWith(kNewPrefix)) {
            // A registration that never got its final name: its owner died while making it.
            bool ok = false;
            const qint64 pid = entry.mid(kNewPrefix.size()).toLongLong(&ok);
            if (ok && !processExists(pid))
                holdOrRemove(path);
            continue;
        }
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (ok && pid > 0 && holdOrRemove(path) && (wanted.isEmpty() || registeredProgram(path) == wanted))
            pids.append(pid);
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

QString InstanceRegistry::folder(const QString& name) {
    const QString root = rootOverride().isEmpty() ? defaultRoot() : rootOverride();
    return root + QStringLiteral("/cashwren/instances/") + name;
}

void InstanceRegistry::setRootOverride(const QString& root) {
    rootOverride() = root;
}

} // namespace cw
