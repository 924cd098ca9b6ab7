#pragma once

#include <QString>
#include <optional>

namespace cw::AppPaths {

// The folder of the running program, with a trailing separator. Every file of a program is found
// from it. Tests point it at a temporary folder laid out like an installation.
QString appFolder();
void setAppFolderOverride(const QString& folder); // empty text removes the override

// The one place where the Windows-style names stored in the database and written in the programs
// ("data\main.mdb", "download\down.exe", "pages\home.html") become paths of this platform.
QString localPath(const QString& windowsRelativePath);
// A program file name on this platform: "down.exe" and "down" both become "down" here.
QString executableName(const QString& windowsFileName);
// The prefix of a local file address formed from an absolute folder: "file:///" for a folder
// beginning with a drive letter, "file://" for one beginning with "/".
QString fileUrlPrefix(const QString& absoluteFolder);

// A file name of a package or a configuration, written Windows-style relative to a folder with a
// leading backslash ("\tallyo.exe", "\data\main.mdb"), as a path of this platform under
// `folder`. Empty when the folder is empty or the name would not land inside it: one without the leading
// backslash (it would extend the folder's own name), an absolute or network name, a drive, a ".."
// part (also one left by dropping ".exe", as in "...exe"), a NUL character, or a name whose last
// part names no file ("\", "\a\.", "\.exe").
std::optional<QString> underFolder(const QString& folder, const QString& windowsName);
// A folder typed by a person or written in a configuration, as a path of this platform:
// backslashes become separators, a leading "~" is the home folder, a trailing separator is
// dropped unless the folder is the root.
QString systemFolder(const QString& text);

} // namespace cw::AppPaths
