#pragma once

#include <QString>

// Rebuilds the database file at `path` into a new, compact file and puts it in place of the old
// one in one step; the caller closes the connection before and reopens it after. Returns false,
// silently, when anything fails (the file open elsewhere, no room, no temporary name); the old
// file is then as it was, and no temporary "~ACP" file stays in the program's folder.
bool CompactDb(const QString& path);
