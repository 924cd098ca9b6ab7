#pragma once

namespace cw {

// Makes the system's dates and numbers Chinese for this process, as the programs' own are: the
// toolkit's file dialog writes its files' dates in the system's format, not the program's. The
// toolkit reads the system's settings once, at their first use, so this runs before anything
// else (the application object calls it too). A locale set for everything (LC_ALL) keeps what
// it said of characters and sorting.
void UseChineseSystemLocale();

} // namespace cw
