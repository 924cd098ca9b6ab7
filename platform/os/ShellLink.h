#pragma once

#include "platform/core/Status.h"

#include <QString>

namespace cw {

// What a launcher tells the desktop besides what it starts, so that the menu files it under its
// category with a picture and a name in the person's language. An empty field leaves its line out.
struct LauncherDetails {
    QString icon;         // Icon: a name of the icon theme, or a picture file's absolute path
    QString categories;   // Categories: "Office;Finance;"
    QString localName;    // Name[zh_CN]
    QString comment;      // Comment
    QString localComment; // Comment[zh_CN]
};

// A shell link as this desktop knows it: a freedesktop launcher. `linkFile` names the link as the
// Windows shell would ("…/Caption.lnk"); the launcher is written beside it as "…/Caption.desktop",
// named after the caption, starting `target` (a program, or any other file through the default
// handler) with `arguments` in the target's folder. An existing launcher is replaced.
Status CreateShellLink(const QString& target, const QString& linkFile, const QString& arguments,
                       const LauncherDetails& details = {});

// The launcher file that CreateShellLink writes for `linkFile`.
QString launcherPath(const QString& linkFile);

} // namespace cw
