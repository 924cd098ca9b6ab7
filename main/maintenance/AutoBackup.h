#pragma once

#include "platform/core/Status.h"

#include <QString>

// Automatic copies of the database, made when the program ends normally and kept in rotation in
// the installation's data\backup folder as main-YYYYMMDD-HHMMSS.mdb (the clock's local time; a
// second copy within the same second gets "-2", "-3" ... before the extension). A copy is due
// when the database file changed since the last automatic copy, or that copy is gone; a copy
// that failed is therefore tried again at the next end, changed or not.
//
// The end only copies the file's bytes, under a name ending in ".unchecked", so that closing the
// program costs little more than copying the file. The next start checks that copy as a restore
// source is checked, in a thread of its own while the start goes on, syncs it to the disk and
// gives it its name; only then are the oldest copies beyond the number to keep removed, the copy
// just checked never among them, whatever the clock says. A copy that fails its check is removed
// and never pushes a good one out.
//
// What is remembered between runs (the last copy, what the database file looked like then, the
// number to keep and a failure not yet told) lives in data\autobackup.state, never in the
// database, which a note of its own would change. A failure never touches the database file or
// the older copies; it is told once, at the next start.
namespace AutoBackup {

inline constexpr int kDefaultKeep = 10;

// The number of copies to keep from the text of the setting AutoBackupKeep: a whole number from
// 0 up; anything else (no row, empty, not a number, negative) gives kDefaultKeep. 0 turns the
// copies off.
int keepFromText(const QString& text);
// AutoBackupKeep of the open database (the data module's connection); kDefaultKeep when it
// cannot be read, that refusal in `*refused`.
int keepSetting(cw::Status* refused = nullptr);

// The folder of the copies, data\backup under the program's folder.
QString folder();

enum class Outcome {
    Off,       // nothing to keep: no copy, the existing copies left alone
    Unchanged, // the last copy is still the database as it is
    Made,      // a new copy waits for its check at the next start
    Failed,    // no new copy; the failure is remembered for the next start
};

// At the normal end of the program, when no connection has the database open any more: makes a
// copy when one is due, to keep the newest `keep` once it is checked.
Outcome atExit(int keep);

// At the start of the program: checks the copies made at the last ends, gives the good ones their
// names, removes the bad ones and the oldest beyond the number to keep, and remembers what went
// wrong for reportFailure(). Touches no database but the copies, so it may run in any thread
// while nothing else works on the copies.
void checkNewCopies();

// The message about the last automatic backup that went wrong, or an empty text; forgotten as it
// is taken.
QString takeFailure();
// Tells the last failure, if any, in a warning box, once.
void reportFailure();

} // namespace AutoBackup
