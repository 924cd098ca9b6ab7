#pragma once

#include "platform/core/FileLock.h"

#include <QList>
#include <QString>

namespace cw {

// A per-user list of the running processes of a program, by name. Each running process keeps a
// file named after its process id in the name's folder and holds an exclusive lock on it for as
// long as it lives; the operating system drops the lock when the process ends in any way, so a
// file whose lock can be taken belongs to a dead process. The file holds the path of the program
// file the process runs: copies of one program installed in several folders register under the
// same name, and another program (the updater) lists the live processes of one installation
// with enumerate().
class InstanceRegistry final {
public:
    // Registers the calling process under `name` until the object is destroyed, as running
    // `program` (by default the file of the running program itself).
    explicit InstanceRegistry(const QString& name, const QString& program = QString());
    ~InstanceRegistry();
    InstanceRegistry(const InstanceRegistry&) = delete;
    InstanceRegistry& operator=(const InstanceRegistry&) = delete;

    bool isRegistered() const { return m_lock.isLocked(); }

    // The process ids registered under `name` whose process still runs, in ascending order;
    // given a `program`, only those that run that file (however its path is written: links and
    // ".." parts are resolved). Files left behind by ended processes are removed on the way.
    static QList<qint64> enumerate(const QString& name, const QString& program = QString());

    // The folder that holds the files of `name`: <runtime folder>/cashwren/instances/<name>,
    // the runtime folder being the user's runtime location, or a folder of the user's under the
    // temporary folder where the system has none.
    static QString folder(const QString& name);
    // Replaces the root that holds "cashwren/instances" (tests keep their registrations apart
    // from the person's running programs); empty text restores the default.
    static void setRootOverride(const QString& root);

private:
    FileLock m_lock;
    QString m_path;
};

} // namespace cw
