#pragma once

#include "platform/core/Status.h"

#include <QString>

// Rebuilds the database file at `path` into a new, compact file and puts it in place of the old
// one in one step; the caller closes the connection before and reopens it after. Fails with the
// reason, for a person, when anything fails (the file open elsewhere, no room, no temporary
// name); the old file is then as it was, and no temporary "~ACP" file stays in the program's
// folder.
cw::Status CompactDb(const QString& path);

// Where the rebuilt file is first written: a fresh "~ACP" name in the program's folder (a path
// ending in "XXXXXX").
QString CompactionTemplate();
