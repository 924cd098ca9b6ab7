#pragma once

#include "platform/core/Status.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace cw::data {

// What a database file must hold to be taken for one of a program's own: the tables with (at
// least) their columns, and a schema version (the file's user_version) from 1 to newestVersion.
// A table that a later version brought is asked only of files of that version or newer, so an
// older copy still passes and is brought up to date by the program when it opens it.
struct DatabaseSchema {
    struct Table {
        QString name;
        QStringList columns;
        int sinceVersion = 1;
    };
    int newestVersion = 0;
    QList<Table> tables;
};

// Operations on a database file as a whole, for a time when no connection of the program has it
// open. Every file is replaced in one step: the new content is written to a temporary file
// beside the file it replaces, synced, checked, and renamed over it (all but a snapshot, which
// is renamed unsynced and unchecked, see there). Any failure (no room, a folder that cannot be
// written, a file that another connection holds open) leaves every existing file exactly as it
// was and no temporary file behind. The engine's own writes go through FaultVfs, so tests can
// make them fail.
namespace DatabaseFile {

// The schema version (user_version) of the file at `path`, read without writing anything.
Status readVersion(const QString& path, int* version);

// The engine's change counter of the file at `path`, read from its header without opening it as
// a database: every write the engine commits in rollback-journal mode raises it.
Status readChangeCounter(const QString& path, quint32* counter);

// Fails with a message for a person when the file's schema version is newer than
// `newestVersion`, so that a program never writes to a file that a later version of it made.
// A file whose version cannot be read passes: opening it will tell what is wrong.
Status checkNotNewer(const QString& path, int newestVersion);

// Whether the file is a sound database of the schema: it opens read-only, passes the engine's
// integrity check, has a known schema version and every table of that version with its columns
// (names compared without regard to letter case).
Status validate(const QString& path, const DatabaseSchema& schema);

// Puts a consistent copy of the database at `source` in place of `target` (created or replaced).
Status backup(const QString& source, const QString& target);

// Puts a copy of the database at `source`, its pages exactly as they are on the disk, in place of
// `target`: cheap enough to run whenever the program ends. The pages are read under the engine's
// read lock, so no writer of any process changes them meanwhile; a file with a journal still to
// be rolled back is refused rather than copied half-done. The copy takes the target's name only
// once all of it is written, but it is neither validated nor synced: before it is relied on, it
// is to pass validate() and be synced (AtomicFile::moveOver does both the sync and the rename).
Status snapshot(const QString& source, const QString& target);

// Validates `source` against `schema` and only then puts a copy of it in place of `live`. The
// journal files that `live` may have left (-journal, -wal, -shm) are set aside, so the engine
// never rolls them into the restored file; they come back when the replacement fails.
Status restore(const QString& source, const QString& live, const DatabaseSchema& schema);

// Rebuilds the database at `path` into a compact file and puts it in its place. The rebuilt file
// is first written under a fresh name made from `temporaryTemplate` (a path whose last six
// characters are "XXXXXX"), which no longer exists when this returns.
Status compact(const QString& path, const QString& temporaryTemplate);

} // namespace DatabaseFile
} // namespace cw::data
