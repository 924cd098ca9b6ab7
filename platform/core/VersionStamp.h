#pragma once

#include "platform/core/Status.h"

#include <QString>

// A program's version written into its own file, so that another program (the updater, the
// release signing tool) learns it by reading the file, never by running it. A program carries
// its stamp as
//     [[gnu::used]] static constexpr char kVersionStamp[] = CW_VERSION_STAMP("1.2");
// The version travels with the program's bytes: replacing the file replaces its version in the
// same step, and no separate file can disagree with it.
#define CW_VERSION_STAMP(version) "CW-PROGRAM-VERSION=" version

namespace cw::VersionStamp {

// One to eight whole numbers of at most nine digits, separated by dots ("1.0", "2.10.3").
bool isVersion(const QString& text);

// Negative, zero or positive as `a` is older than, the same as or newer than `b`, both versions:
// number by number, a missing number counting as 0 ("1.0" is "1").
int compare(const QString& a, const QString& b);

// Reads the stamp of the program file at `path` into `version`. A file without a stamp (a
// program from before stamps) gives an empty version. An error, for a person, when the file
// cannot be read or carries more than one stamp.
Status read(const QString& path, QString* version);

} // namespace cw::VersionStamp
