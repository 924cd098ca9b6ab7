#pragma once

#include "platform/core/Status.h"

#include <QString>

// Ends the running copies of a program, found by the name under which they register in the
// instance registry (the main program's main window registers as "TfmMain_TY").
namespace RunningPrograms {

// How long a program is given to end: after the request to end (SIGTERM), and again after it is
// killed (SIGKILL). Each wait ends as soon as no copy is left.
struct Patience {
    int afterTerminateMs = 3000;
    int afterKillMs = 3000;
    int rounds = 2; // copies started meanwhile are looked for again, this many times
};

// Asks every registered copy (but the calling process) to end, kills those that do not, and
// returns once none is left. The event loop keeps running while it waits. An error names the
// copies that could not be ended within the patience given.
cw::Status endAll(const QString& registryName, const Patience& patience = {});

} // namespace RunningPrograms
