#pragma once

#include "platform/core/Status.h"

#include <QString>

namespace cw::AtomicFile {

// Puts a copy of `source` in place of `target` so that a reader sees either the old file or the
// whole new one, never a torn file: the bytes go to a temporary file beside the target, are
// flushed to disk, and the temporary file is renamed over the target. On failure the target is
// left as it was and no temporary file stays behind.
Status copyOver(const QString& source, const QString& target);

// Renames `source` over `target` in one step when both are on one file system; otherwise falls
// back to copyOver and removes `source`. The target's directory entry is synced afterwards.
Status moveOver(const QString& source, const QString& target);

// Flushes a file's content to the disk.
Status sync(const QString& path);

} // namespace cw::AtomicFile
