#pragma once

#include <QString>

// What the setup asks of the folder it installs into, before anything is written there.
namespace TargetFolder {

// Whether every file of a package fits under `folder` as far as the system's path length goes:
// room is left for the longest name an entry can hold, so that no file is refused by the
// system once copying has begun.
bool leavesRoomForEveryFile(const QString& folder);
// Whether files can be created in the existing `folder`.
bool canWriteInto(const QString& folder);
// The message for a folder that leaves no room, shown on the folder page and in its chooser.
QString tooLongMessage();

} // namespace TargetFolder
