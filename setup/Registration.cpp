/*
 * Runs the setup steps that follow the file copy: it records the installation in the registry,
 * creates launchers in the programs and desktop folders from the configuration file, and installs
 * an uninstaller with its settings. Each step first shows its status in the install view. Failed
 * registry writes and link creations are not reported; only a failed write of the uninstall
 * settings is shown to the user. Names taken from the configuration are resolved through
 * AppPaths::underFolder, and any that it rejects are skipped. CreateUninstaller ends by filling
 * the progress bar that CopyPackageFiles sized.
 */
#include "setup/InstallSteps.h"

#include "platform/core/AppPaths.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Clock.h"
#include "platform/os/IniProfile.h"
#include "platform/os/Registry.h"
#include "platform/os/ShellLink.h"
#include "platform/os/ThemeIcon.h"
#include "setup/MessageBoxes.h"
#include "setup/SetupCompanions.h"
#include "setup/SetupConfigNames.h"
#include "setup/SetupInfo.h"
#include "setup/ShellFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QtEndian>
#include <cstring>

namespace {
using cw::RegistryKey;
using cw::RegistryRoot;

// The installation time as the registry keeps it: days since 30 December 1899 with the time of
// day as the fraction, an IEEE double of 8 bytes.
QByteArray dateTimeValue(const QDateTime& time) {
    // The epoch takes the time's own spec, so daysTo compares like with like.
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), time.timeSpec());
    // The whole days and the fraction of the day add up, e.g. two days after the epoch at 18:00
    // gives 2 + 64800000 / 86400000 = 2.75.
    const double days = double(epoch.daysTo(time)) + double(time.time().msecsSinceStartOfDay()) / 86400000.0;
    quint64 bits;
    // The double's bits are copied into an integer so that they can be stored little-endian
    // whatever the host's byte order.
    std::memcpy(&bits, &days, sizeof bits);
    QByteArray bytes(8, '\0');
    qToLittleEndian(bits, bytes.data());
    return bytes;
}

// One section of launchers.
void createLinks(const cw::IniProfile& cfg, const QString& section, const QString& folder,
                 const QString& SetupPath, const cw::LauncherDetails& details) {
    // An absent count reads as 0 and no links are made; keys are numbered from 1 to count.
    const int count = cfg.readInteger(section, SetupConfigNames::kCount, 0);
    for (int i = 1; i <= count; ++i) {
        const QString fileName = cfg.readString(section, SetupConfigNames::fileNameKey(i));
        const QString caption = cfg.readString(section, SetupConfigNames::captionKey(i));
        // An entry that lacks either its file or its caption is skipped without stopping the rest.
        if (fileName.isEmpty() || caption.isEmpty())
            continue;
        // A caption is a file name: one that would name another folder is not made.
        if (caption.contains(QLatin1Char('/')) || caption.contains(QLatin1Char('\\')) ||
            caption == QLatin1String("..") || caption == QLatin1String("."))
            continue;
        // A file name that underFolder rejects gets no link.
        const std::optional<QString> target = cw::AppPaths::underFolder(SetupPath, fileName);
        if (!target)
            continue;
        (void)cw::CreateShellLink(*target, folder + QLatin1Char('/') + caption + QStringLiteral(".lnk"),
                                  QString(), details);
    }
}

// What the launchers say besides their caption, the package's picture installed as a theme icon.
cw::LauncherDetails launcherDetails(const cw::IniProfile& cfg, const QString& SetupPath) {
    using namespace SetupConfigNames;
    cw::LauncherDetails details;
    details.categories = cfg.readString(kLauncher, kCategories);
    details.localName = cfg.readString(kLauncher, kLocalName);
    details.comment = cfg.readString(kLauncher, kComment);
    details.localComment = cfg.readString(kLauncher, kLocalComment);
    const QString icon = cfg.readString(kLauncher, kIcon);
    // An empty icon setting is not resolved at all.
    const std::optional<QString> picture =
        icon.isEmpty() ? std::nullopt : cw::AppPaths::underFolder(SetupPath, icon);
    // Without an existing regular file for the picture, the launchers get no icon.
    if (!picture || !QFileInfo(*picture).isFile())
        return details;
    const QString name = cfg.readString(kLauncher, kIconName);
    // A menu without the icon in its theme still shows the picture from its file.
    details.icon = !name.isEmpty() && cw::InstallThemeIcon(*picture, name) ? name : *picture;
    return details;
}

// Plain file attributes: the copy can be written and, for a program, started.
void makePlainFile(const QString& path, bool program) {
    // The owner and the current user may read and write, and group and others may only read.
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                           QFile::ReadGroup | QFile::ReadOther;
    // A program also gets execute permission for everyone.
    if (program)
        p |= QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    QFile::setPermissions(path, p);
}
} // namespace

void RegisterApplication(const SetupInfo& info, const InstallView& view) {
    view.setStatus(QStringLiteral("正在进行程序注册，请稍等..."));
    RegistryKey product = RegistryKey::open(RegistryRoot::CurrentUser,
                                            QStringLiteral("\\Software\\Orvo SoftWare\\Quillmark"), true);
    // If the key cannot be opened these values are skipped silently, and the rest of the
    // registration still runs.
    if (product.isOpen()) {
        (void)product.writeString(QStringLiteral("Version"), info.AppVersion);
        (void)product.writeString(QStringLiteral("SetupPath"), info.SetupPath);
        (void)product.writeString(QStringLiteral("ProgramGroup"), info.ProgramGroup);
        (void)product.writeBinary(QStringLiteral("SetupDateTime"), dateTimeValue(cw::Clock::now()));
    }
    const std::optional<QString> mainFile = cw::AppPaths::underFolder(info.SetupPath, info.MainFileName);
    // Without a main file name, or with one whose path underFolder rejects, the lookup key is not
    // written.
    if (info.MainFileName.isEmpty() || !mainFile)
        return;
    RegistryKey appPath =
        RegistryKey::open(RegistryRoot::LocalMachine,
                          QStringLiteral("\\SoftWare\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") +
                              info.MainFileName.text(),
                          true);
    if (appPath.isOpen()) {
        (void)appPath.writeString(QStringLiteral("File"), *mainFile);
        (void)appPath.writeString(QStringLiteral("Path"), info.SetupPath);
        (void)appPath.writeString(QStringLiteral("Version"), info.AppVersion);
    }
}

void CreateShortcuts(const SetupInfo& info, const QString& ConfigPath, const InstallView& view) {
    view.setStatus(QStringLiteral("正在建立程序组，请稍等..."));
    const QString programs = ShellFolder(QStringLiteral("Programs"));
    const QString desktop = ShellFolder(QStringLiteral("Desktop"));
    const cw::IniProfile cfg = cw::IniProfile::load(ConfigPath, cw::IniProfile::Encoding::Gb2312);
    const cw::LauncherDetails details = launcherDetails(cfg, info.SetupPath);

    // Without the programs folder no program folder can be formed; a group name that would leave
    // that folder is not used.
    std::optional<QString> programFolder;
    // An empty group name means the launchers go straight into the programs folder; a group name
    // is prefixed with a backslash, in the form underFolder takes.
    if (!programs.isEmpty())
        programFolder =
            info.ProgramGroup.isEmpty()
                ? std::optional<QString>(QDir::cleanPath(programs))
                : cw::AppPaths::underFolder(programs, QLatin1Char('\\') + info.ProgramGroup.text());
    // The program folder is used if it exists or can be made; the desktop folder below is never
    // made.
    if (programFolder && (QFileInfo(*programFolder).isDir() || QDir().mkpath(*programFolder)))
        createLinks(cfg, SetupConfigNames::kProgramGroupShortcuts, *programFolder, info.SetupPath, details);
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        createLinks(cfg, SetupConfigNames::kDesktopShortcuts, QDir::cleanPath(desktop), info.SetupPath,
                    details);
}

void CreateUninstaller(const SetupInfo& info, const SetupCompanions& companions, const InstallView& view) {
    view.setStatus(QStringLiteral("正在创建卸载程序，请稍等..."));
    const std::optional<QString> folder =
        cw::AppPaths::underFolder(info.SetupPath, QStringLiteral("\\Uninstall"));
    if (folder) {
        QDir().mkpath(*folder);
        const QString program = *cw::AppPaths::underFolder(*folder, QStringLiteral("\\Uninstall.exe"));
        const QString ini = *folder + QStringLiteral("/Uninstall.ini");
        // A copy is made only when its source exists, and permissions are set only after the copy
        // succeeded.
        if (QFileInfo::exists(companions.UninstallerSource) &&
            cw::AtomicFile::copyOver(companions.UninstallerSource, program))
            makePlainFile(program, true);
        if (QFileInfo::exists(companions.UninstallConfigSource) &&
            cw::AtomicFile::copyOver(companions.UninstallConfigSource, ini))
            makePlainFile(ini, false);
        // The setup path is written into the settings file even when no settings were copied; only
        // a failure here is shown.
        if (!cw::IniProfile::writeKey(ini, cw::IniProfile::Encoding::Gb2312, QStringLiteral("Application"),
                                      QStringLiteral("SetupPath"), info.SetupPath))
            MsgInfo(QStringLiteral("写卸载信息文件出现异常错误！"), 3, QStringLiteral("异常错误"));
        RegistryKey removal = RegistryKey::open(
            RegistryRoot::LocalMachine,
            QStringLiteral("\\SoftWare\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillmark"), true);
        if (removal.isOpen()) {
            (void)removal.writeString(QStringLiteral("DisplayName"),
                                      info.AppName.text() + QLatin1Char(' ') + info.AppVersion.text());
            (void)removal.writeString(QStringLiteral("UninstallString"), program);
        }
    }
    // Filled whether or not the uninstaller was made, which ends the progress begun by the file
    // copy.
    view.pgsbInstall->setValue(view.pgsbInstall->maximum());
    QCoreApplication::processEvents();
}
