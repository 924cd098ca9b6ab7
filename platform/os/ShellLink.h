#pragma once

#include "platform/core/Status.h"

#include <QString>

namespace cw {

// A shell link as this desktop knows it: a freedesktop launcher. `linkFile` names the link as the
// Windows shell would ("…/Caption.lnk"); the launcher is written beside it as "…/Caption.desktop",
// named after the caption, starting `target` (a program, or any other file through the default
// handler) with `arguments` in the target's folder. An existing launcher is replaced.
Status CreateShellLink(const QString& target, const QString& linkFile, const QString& arguments);

// The launcher file that CreateShellLink writes for `linkFile`.
QString launcherPath(const QString& linkFile);

} // namespace cw
