#pragma once

#include <QDateTime>

namespace cw::Clock {

// "Now" and "today" for everything the programs date: new rows, today's lists, the current
// month's sums, reminders. Naive local calendar values (see DateText), seconds the finest unit.
// Tests pin the clock so that a run near midnight never sees two different days.
QDateTime now();
QDateTime today();

// ---- test seam ----
// From now on the clock reads `pinned` (a naive date-time); an invalid value unpins it.
void pin(const QDateTime& pinned);
void unpin();

} // namespace cw::Clock
