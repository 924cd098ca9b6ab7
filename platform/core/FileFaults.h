#pragma once

#include "platform/core/Status.h"

#include <QString>

// The faults a disk can give, for tests: every file the programs write goes through a writer of
// the platform (AtomicWriter, and the database engine's own file layer), which asks here first.
// A test injects a fault and proves that a failed write leaves every existing file as it was.
namespace cw::FileFaults {

enum class Fault {
    None,
    DiskFull,      // a write fails once `afterBytes` bytes of the file have been written
    NoPermission,  // a file cannot be created
    RenameRefused, // a finished file cannot be put in place of its target
};

// ---- test seam ----
// Holds for every write until clear().
void inject(Fault fault, qint64 afterBytes = 0);
void clear();

// ---- for the writers ----
Status checkCreate(const QString& path);
// `written` bytes of the file are already written; `size` more are about to be.
Status checkWrite(const QString& path, qint64 written, qint64 size);
Status checkRename(const QString& target);

// The messages of the faults, also used for the real ones.
QString diskFullMessage(const QString& path);
QString noPermissionMessage(const QString& path);
QString renameRefusedMessage(const QString& path);

} // namespace cw::FileFaults
