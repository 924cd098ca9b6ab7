#pragma once

#include <QString>

class QLabel;
class QProgressBar;
struct SetupCompanions;
struct SetupInfo;

// What the installation steps show their work on: the installation page's status line, its file
// and size labels and its progress bar. Each step sets the status line first and lets the page
// repaint; the page stays responsive while files are copied.
struct InstallView {
    QLabel* lbInstallInfo;
    QLabel* lbFileInfo;
    QLabel* lbFileSizeInfo;
    QProgressBar* pgsbInstall;

    void setStatus(const QString& text) const;
};

// Unpacks every file of the package under SetupPath, in the stored order, with the stored
// last-write times; progress k after the k-th file of count + 5. An existing file is kept when it
// is in use (with a message naming it), or, when the folder already holds data folders (J2004…),
// when its name begins with "\DBC". False, after a message, when the package is damaged: no
// signature, no files, ending early, an entry with a negative size, a name over 200 bytes or a
// name that would land outside SetupPath; nothing outside SetupPath is ever written, and a file
// is written only from data that was read whole. False too when a file cannot be created or
// written whole (a full disk): the message says which. Whenever it returns false, the run is
// taken back: the files it wrote and the folders it made are gone, and the files of an earlier
// installation that it replaced are back as they were.
bool CopyPackageFiles(const QString& PackagePath, const QString& SetupPath, const InstallView& view);

// Writes the product's registry values: its folder, program folder, version and installation
// time for the current user; the main program's App Paths entry for the machine when
// MainFileName is set. Keys that cannot be opened or created are skipped.
void RegisterApplication(const SetupInfo& info, const InstallView& view);

// Creates the launchers the configuration lists, in the program folder (created when missing) and
// on the desktop (never created). Entries without a file name or caption are skipped, as are
// folders that cannot be determined. Every launcher carries the configuration's Launcher section:
// its picture, installed first as an icon of the user's icon theme (named IconName; when that
// fails the launcher names the installed picture itself), its categories, Chinese name and
// comments.
void CreateShortcuts(const SetupInfo& info, const QString& ConfigPath, const InstallView& view);

// Puts the uninstaller and its Uninstall.ini (holding SetupPath) into SetupPath\Uninstall and
// registers the product for removal; the progress bar ends at its maximum.
void CreateUninstaller(const SetupInfo& info, const SetupCompanions& companions, const InstallView& view);

// True when the folder has a subfolder named J followed by a whole number (J2004, j-1, J$1F).
bool HasDataFolders(const QString& folder);
// True when the file exists and cannot be opened for reading and writing without others: it is
// read-only, or another program holds a lock on it.
bool IsFileLocked(const QString& path);
// "大小：%d Byte / %s MB" for a size in bytes, the megabytes with one decimal.
QString FileSizeText(qint64 size);
