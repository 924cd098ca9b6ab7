#pragma once

#include "platform/core/Status.h"

#include <QString>

// Ends the running copies of one installed program, found by the name under which they register
// in the instance registry (the main program's main window registers as "TfmMain_TY") and by the
// program file they run: copies installed elsewhere are none of the caller's business.
namespace RunningPrograms {

// How long a program is given to end: after the request to end (SIGTERM), and again after it is
// killed (SIGKILL). Each wait ends as soon as no copy is left.
struct Patience {
    int afterTerminateMs = 3000;
    int afterKillMs = 3000;
    int rounds = 2; // copies started meanwhile are looked for again, this many times
};

// Asks every registered copy of `program` (but the calling process) to end, kills those that do
// not, and returns once none is left. The event loop keeps running while it waits. An error
// names the copies that could not be ended within the patience given.
cw::Status endAll(const QString& registryName, const QString& program, const Patience& patience = {});

// The registered copies of `program`, but the calling process.
QList<qint64> running(const QString& registryName, const QString& program);

} // namespace RunningPrograms
