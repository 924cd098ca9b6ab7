#pragma once

#include <QString>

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

} // namespace cw::AppPaths
