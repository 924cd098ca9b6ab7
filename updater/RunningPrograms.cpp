#include "updater/RunningPrograms.h"

#include "platform/core/InstanceRegistry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>

namespace RunningPrograms {
namespace {

// Waits, with the event loop running, until no copy is listed or the time is up.
QList<qint64> waitUntilGone(const QString& name, const QString& program, int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    QList<qint64> left = running(name, program);
    while (!left.isEmpty() && !deadline.hasExpired()) {
        QEventLoop pause;
        QTimer::singleShot(50, &pause, &QEventLoop::quit);
        pause.exec();
        left = running(name, program);
    }
    return left;
}

// Sends `signal` to each process; those that cannot be reached for lack of rights are added to
// `refused`. A process that is already gone is fine.
void signalAll(const QList<qint64>& pids, int signal, QList<qint64>* refused) {
    for (const qint64 pid : pids) {
        if (::kill(pid_t(pid), signal) != 0 && errno == EPERM && !refused->contains(pid))
            refused->append(pid);
    }
}

QString listOf(const QList<qint64>& pids) {
    QStringList ids;
    for (const qint64 pid : pids)
        ids << QString::number(pid);
    return ids.join(QStringLiteral("、"));
}

} // namespace

QList<qint64> running(const QString& registryName, const QString& program) {
    QList<qint64> pids = cw::InstanceRegistry::enumerate(registryName, program);
    pids.removeAll(QCoreApplication::applicationPid());
    return pids;
}

cw::Status endAll(const QString& registryName, const QString& program, const Patience& patience) {
    QList<qint64> refused;
    QList<qint64> left = running(registryName, program);
    // Without a bound the search could go on for ever: a process that cannot be ended keeps its
    // registration.
    for (int round = 0; round < patience.rounds && !left.isEmpty(); ++round) {
        signalAll(left, SIGTERM, &refused);
        left = waitUntilGone(registryName, program, patience.afterTerminateMs);
        if (left.isEmpty())
            break;
        signalAll(left, SIGKILL, &refused);
        left = waitUntilGone(registryName, program, patience.afterKillMs);
    }
    if (left.isEmpty())
        return cw::Status::ok();
    const QString why =
        std::any_of(left.begin(), left.end(), [&](qint64 pid) { return refused.contains(pid); })
            ? QStringLiteral("没有结束它的权限")
            : QStringLiteral("它没有响应");
    return cw::Status::error(
        QStringLiteral("无法结束正在运行的主程序（进程 %1，%2），请先关闭主程序再进行升级!")
            .arg(listOf(left), why));
}

} // namespace RunningPrograms
