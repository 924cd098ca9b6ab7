#pragma once

#include <QString>

// A folder of the current user's "Shell Folders" key by its value name ("Programs", "Desktop");
// empty when the key or the value is missing.
QString ShellFolder(const QString& name);
