// The installation steps against real packages, folders, registry files and launchers.
#include "platform/core/Clock.h"
#include "platform/core/FileFaults.h"
#include "platform/core/FileLock.h"
#include "platform/os/FileTimes.h"
#include "platform/os/IniProfile.h"
#include "platform/os/Registry.h"
#include "platform/widgets/MessageBox.h"
#include "setup/PackageFormat.h"
#include "setup/SetupCompanions.h"
#include "setup/SetupInfo.h"
#include "tests/setup/SetupFixture.h"
#include "tests/support/DesktopFileCheck.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ShownTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QtEndian>
#include <cstring>
#include <functional>

namespace {
using cw::RegistryKey;
using cw::RegistryRoot;

// The copied tallyo was added without a time of its own, and the test below expects it to carry
// exactly this modification time, so this value must match the time such sources are given.
const QDateTime kStored(QDate(2020, 5, 17), QTime(9, 30, 12));

using cw::test::shownTexts;

// Helpers shared by the steps tests: each one builds on the fixture's package, config and target
// paths and on its progress view.
class InstallSteps : public SetupFixture {
protected:
    // Reads the configuration the way the setup does, then points SetupPath at the temporary
    // target, so registration, launchers and uninstaller records never use the folder named in the
    // config.
    SetupInfo info() const {
        SetupInfo i = ReadSetupConfig(configPath());
        i.SetupPath = target();
        return i;
    }
    // Runs the whole package copy into the target. A false result is always checked together with
    // the message boxes shown, because failures are reported to the person and not returned as
    // text.
    bool copy() { return CopyPackageFiles(packagePath(), target(), view); }
    // The exact damaged-package text, naming the package path. Tests compare it whole, so any
    // change to the setup's wording has to be mirrored here.
    QString damaged() const {
        return QStringLiteral("文件“%1”格式不正确或已损坏，请检查！").arg(packagePath());
    }
    // Reads an installed file by a '/'-separated path relative to the target.
    QByteArray installed(const QString& relative) const {
        return readAll(target() + QLatin1Char('/') + relative);
    }
};

TEST_F(InstallSteps, TwoFilesGoIntoAFreshFolderWithTheirTimesAndTheProgressEndsAtItsMaximum) {
    // The literal is split so that the hex escape ends after 7f; written as one literal, the
    // following E would be read as another hex digit of the same escape.
    addSource(QStringLiteral("tallyo"), "\x7f"
                                        "ELF program");
    // An empty file with its own time shows that a zero-byte entry is still created and still gets
    // its stored modification time.
    addSource(QStringLiteral("empty.txt"), QByteArray(), QDateTime(QDate(2019, 1, 2), QTime(3, 4, 6)));
    makePackage({QStringLiteral("--name=Cashwren"), QStringLiteral("--version=1.0")});
    ASSERT_TRUE(copy());
    // With two files the bar's maximum is 7, and the copy alone moves it to 2. The remaining steps
    // are filled by the three calls further down.
    EXPECT_EQ(pgsbInstall.maximum(), 7);
    EXPECT_EQ(pgsbInstall.value(), 2);
    // The per-file label is hidden again once the copy ends, even though its text is kept.
    EXPECT_FALSE(lbFileInfo.isVisibleTo(lbFileInfo.parentWidget()));
    EXPECT_EQ(installed(QStringLiteral("tallyo")), QByteArray("\x7f"
                                                              "ELF program"));
    EXPECT_EQ(QFileInfo(target() + QStringLiteral("/tallyo")).lastModified(), kStored);
    // The program comes out executable, while the plain text file below does not.
    EXPECT_TRUE(QFileInfo(target() + QStringLiteral("/tallyo")).isExecutable());
    EXPECT_EQ(installed(QStringLiteral("empty.txt")), QByteArray());
    EXPECT_EQ(QFileInfo(target() + QStringLiteral("/empty.txt")).lastModified(),
              QDateTime(QDate(2019, 1, 2), QTime(3, 4, 6)));
    EXPECT_FALSE(QFileInfo(target() + QStringLiteral("/empty.txt")).isExecutable());
    // The label keeps the full target path of tallyo after the last file, with its prefix.
    EXPECT_EQ(lbFileInfo.text(), QStringLiteral("文件：") + target() + QStringLiteral("/tallyo"));

    // Registration, launchers and uninstaller run in this order on the same view. Each one
    // advances the same bar until it reaches its maximum.
    const SetupInfo i = info();
    RegisterApplication(i, view);
    CreateShortcuts(i, configPath(), view);
    CreateUninstaller(i, SetupCompanions::of(setupProgram()), view);
    EXPECT_EQ(pgsbInstall.value(), 7);
    // The status line is left at the last step's text, the uninstaller's.
    EXPECT_EQ(lbInstallInfo.text(), QStringLiteral("正在创建卸载程序，请稍等..."));
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
}

// Each case lists the folders made in the target before reinstalling, and whether an existing dbc
// file survives. j-1 counts as a data folder despite its lower-case letter and sign. A bare J or
// Jx does not, so their pair behaves like no folder at all.
TEST_F(InstallSteps, AReinstallKeepsDbcFilesOnlyWhenTheFolderHoldsDataFolders) {
    const struct {
        QStringList folders;
        bool kept;
    } cases[] = {{{QStringLiteral("J2004")}, true},
                 {{QStringLiteral("j-1"), QStringLiteral("Jx")}, true},
                 {{QStringLiteral("J"), QStringLiteral("Jx")}, false},
                 {{}, false}};
    addSource(QStringLiteral("dbc/main.mdb"), "new database");
    // Dbc differs in case from dbc, so on a case-sensitive file system it is a separate folder.
    // Its file has no earlier copy and is written in every case.
    addSource(QStringLiteral("Dbc/extra.mdb"), "extra");
    addSource(QStringLiteral("tallyo"), "new program");
    makePackage();
    for (const auto& c : cases) {
        // Each case starts from an empty target, so folders from an earlier case cannot decide
        // this one.
        QDir(target()).removeRecursively();
        for (const QString& folder : c.folders)
            QDir().mkpath(target() + QLatin1Char('/') + folder);
        writeFile(target() + QStringLiteral("/dbc/main.mdb"), "my database");
        writeFile(target() + QStringLiteral("/tallyo"), "old program");
        ASSERT_TRUE(copy());
        // Only the existing database is protected, and only when a data folder is there. The
        // program at 210 is replaced in every case.
        EXPECT_EQ(installed(QStringLiteral("dbc/main.mdb")),
                  c.kept ? QByteArray("my database") : QByteArray("new database"))
            << c.folders.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(installed(QStringLiteral("Dbc/extra.mdb")), QByteArray("extra"));
        EXPECT_EQ(installed(QStringLiteral("tallyo")), QByteArray("new program"));
    }
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
}

TEST_F(InstallSteps, AFileInUseOrReadOnlyIsReportedAndKeptAndTheInstallationGoesOn) {
    addSource(QStringLiteral("readonly.txt"), "new");
    addSource(QStringLiteral("locked.mdb"), "new");
    addSource(QStringLiteral("a/b/c/deep.txt"), "deep");
    makePackage();
    writeFile(target() + QStringLiteral("/readonly.txt"), "old");
    // Leaves the file readable but not writable, so replacing it fails the same way a file in use
    // does.
    QFile::setPermissions(target() + QStringLiteral("/readonly.txt"), QFile::ReadOwner | QFile::ReadGroup);
    writeFile(target() + QStringLiteral("/locked.mdb"), "old");
    cw::FileLock lock;
    // The shared lock is held until the test ends, so it is still in place while the copy runs.
    ASSERT_TRUE(lock.tryLock(target() + QStringLiteral("/locked.mdb"), cw::FileLock::Mode::Shared));

    // Refused files do not fail the installation: the copy still returns true and goes on to the
    // nested file.
    ASSERT_TRUE(copy());
    EXPECT_EQ(installed(QStringLiteral("readonly.txt")), QByteArray("old"));
    EXPECT_EQ(installed(QStringLiteral("locked.mdb")), QByteArray("old"));
    EXPECT_EQ(installed(QStringLiteral("a/b/c/deep.txt")), QByteArray("deep"));
    // The \r characters break the message into lines. Both a read-only file and a locked one get
    // this same text.
    const QString inUse = QStringLiteral("文件：\r%1\r正在被其他程序使用，不能更新！");
    // One message per refused file, in the order the copy met them: locked.mdb before
    // readonly.txt.
    EXPECT_EQ(shownTexts(), (QStringList{inUse.arg(target() + QStringLiteral("/locked.mdb")),
                                         inUse.arg(target() + QStringLiteral("/readonly.txt"))}));
    EXPECT_EQ(cw::MessageBox::shown().front().caption, QStringLiteral("提示"));
}

TEST_F(InstallSteps, SizeLabelsShowBytesAndMegabytesWithOneDecimal) {
    // The expected texts are written with a comma and then given the system's decimal point, so
    // the test passes under any locale.
    const QChar point = QLocale::system().decimalPoint().front();
    const auto expected = [point](const char* text) {
        return QString::fromUtf8(text).replace(QLatin1Char(','), point);
    };
    // 1572864 / 1048576 = 1.5, shown as 1,5. At 243, 1100000 / 1048576 ≈ 1.049, which rounds to
    // 1,0 with one decimal.
    EXPECT_EQ(FileSizeText(1572864), expected("大小：1572864 Byte / 1,5 MB"));
    EXPECT_EQ(FileSizeText(0), expected("大小：0 Byte / 0,0 MB"));
    EXPECT_EQ(FileSizeText(1100000), expected("大小：1100000 Byte / 1,0 MB"));
}

TEST_F(InstallSteps, DataFoldersAreJFollowedByAWholeNumber) {
    const struct {
        const char* name;
        bool counts;
    } cases[] = {{"J2004", true}, {"j12", true}, {"J-1", true},   {"J$1F", true},   {"J0x10", true},
                 {"J", false},    {"Jx", false}, {"J12a", false}, {"K2004", false}, {"J 1", true}};
    for (const auto& c : cases) {
        // Each name is tried alone in a fresh target, so exactly one folder decides the result.
        QDir(target()).removeRecursively();
        QDir().mkpath(target() + QLatin1Char('/') + QString::fromLatin1(c.name));
        EXPECT_EQ(HasDataFolders(target()), c.counts) << c.name;
    }
    // A folder that does not exist simply has no data folders; it is not an error.
    EXPECT_FALSE(HasDataFolders(path(QStringLiteral("nowhere"))));
}

TEST_F(InstallSteps, LaunchersCarryThePackagesIconCategoriesAndChineseNameAndStayValid) {
    addSource(QStringLiteral("tallyo"), "#!/bin/sh\n");
    addSource(QStringLiteral("pages/logo.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    makePackage();
    ASSERT_TRUE(copy());
    // Checked only after both cases. Nothing in the loop removes it, so it must be written by the
    // case that has a theme name.
    const QString themeIcon = users.root() + QStringLiteral("data/icons/hicolor/scalable/apps/cashwren.svg");
    // Each case rewrites the configuration before the launchers are made, and gives the Icon line
    // it expects in both launcher files.
    struct Case {
        const char* what;
        std::function<void()> configure;
        QString iconLine;
    };
    const Case cases[] = {
        {"as the package maker writes it: installed as a theme icon",
         [this] {
             // Remakes the package so that its configuration carries the launcher options. The
             // files installed at 264 stay as they are, because the copy is not run again.
             makePackage({QStringLiteral("--shortcut=Cashwren=\\tallyo"),
                          QStringLiteral("--desktop=Cashwren=\\tallyo"),
                          QStringLiteral("--icon=\\pages\\logo.svg"), QStringLiteral("--icon-name=cashwren"),
                          QStringLiteral("--categories=Office;Finance;"),
                          QStringLiteral("--local-name=Cashwren 个人记账"),
                          QStringLiteral("--comment=Personal bookkeeping"),
                          QStringLiteral("--local-comment=记录现金、存款、投资和借贷的帐本")});
         },
         QStringLiteral("Icon=cashwren")},
        {"without a theme name: the picture itself",
         [this] {
             // The same launcher settings written by hand without an icon name, so the Icon line
             // must hold the installed picture's full path, with the backslashes turned into
             // slashes.
             writeConfig(QStringLiteral(
                 "[ProgramGroup Shortcut]\r\nCount=1\r\nFileName1=\\tallyo\r\nCaption1=Cashwren\r\n"
                 "[Desktop Shortcut]\r\nCount=1\r\nFileName1=\\tallyo\r\nCaption1=Cashwren\r\n"
                 "[Launcher]\r\nIcon=\\pages\\logo.svg\r\nCategories=Office;Finance;\r\n"
                 "LocalName=Cashwren 个人记账\r\nComment=Personal bookkeeping\r\n"
                 "LocalComment=记录现金、存款、投资和借贷的帐本\r\n"));
         },
         QStringLiteral("Icon=") + target() + QStringLiteral("/pages/logo.svg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Launchers from the previous case are removed, so each case is judged only on what it
        // wrote.
        QDir(users.applications()).removeRecursively();
        c.configure();
        SetupInfo i = info();
        // A program group makes the group launcher go into a Cashwren subfolder of the
        // applications folder.
        i.ProgramGroup = QStringLiteral("Cashwren");
        CreateShortcuts(i, configPath(), view);
        const QStringList launchers = {users.applications() + QStringLiteral("/Cashwren/Cashwren.desktop"),
                                       users.desktop() + QStringLiteral("/Cashwren.desktop")};
        for (const QString& file : launchers) {
            SCOPED_TRACE(file.toStdString());
            // The launcher is split on line feeds and each expected line must match a whole line,
            // so a key with extra text after it would fail.
            const QStringList lines = QString::fromUtf8(readAll(file)).split(QLatin1Char('\n'));
            // LocalName and LocalComment come out as the zh_CN forms of Name and Comment.
            for (const QString& line :
                 QStringList{c.iconLine, QStringLiteral("Categories=Office;Finance;"),
                             QStringLiteral("Name=Cashwren"), QStringLiteral("Name[zh_CN]=Cashwren 个人记账"),
                             QStringLiteral("Comment=Personal bookkeeping"),
                             QStringLiteral("Comment[zh_CN]=记录现金、存款、投资和借贷的帐本")})
                EXPECT_TRUE(lines.contains(line)) << line.toStdString();
            // When the check gives no result, nothing is compared. When it does, its complaints
            // must be empty.
            if (const auto complaints = cw::test::desktopFileComplaints(file)) {
                EXPECT_EQ(*complaints, QString());
            }
        }
    }
    EXPECT_EQ(readAll(themeIcon), QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"));
}

TEST_F(InstallSteps, ShortcutsFollowTheConfigurationAndSkipIncompleteEntries) {
    addSource(QStringLiteral("tallyo"), "#!/bin/sh\n");
    makePackage();
    // Group entry 2 has no file and entry 3 has no caption, so only entry 1 may produce a
    // launcher. The desktop entry names tallyo.exe while the installed file is tallyo.
    writeConfig(QStringLiteral("[Application]\r\nAppName=Cashwren\r\n[ProgramGroup Shortcut]\r\nCount=3\r\n"
                               "FileName1=\\tallyo\r\nCaption1=记账\r\nFileName2=\r\nCaption2=空\r\n"
                               "FileName3=\\tallyo\r\nCaption3=\r\n[Desktop Shortcut]\r\nCount=1\r\n"
                               "FileName1=\\tallyo.exe\r\nCaption1=Cashwren\r\n"));
    ASSERT_TRUE(copy());
    SetupInfo i = info();
    i.ProgramGroup = QStringLiteral("我的软件");
    CreateShortcuts(i, configPath(), view);
    // The launcher's file name comes from the caption, not from the program.
    EXPECT_EQ(QDir(users.applications() + QStringLiteral("/我的软件")).entryList(QDir::Files),
              QStringList{QStringLiteral("记账.desktop")});
    EXPECT_EQ(QDir(users.desktop()).entryList(QDir::Files), QStringList{QStringLiteral("Cashwren.desktop")});
    // The Exec line quotes the installed program's path without the .exe suffix the configuration
    // gave.
    EXPECT_TRUE(readAll(users.desktop() + QStringLiteral("/Cashwren.desktop"))
                    .contains(QByteArray("Exec=\"" + QFile::encodeName(target()) + "/tallyo\"")));

    // An empty program folder puts the launchers straight into the applications folder; a
    // configuration without shortcut sections makes none.
    i.ProgramGroup = QString();
    // The configuration from 323 is still in place; only the group is now empty.
    CreateShortcuts(i, configPath(), view);
    EXPECT_TRUE(QFile::exists(users.applications() + QStringLiteral("/记账.desktop")));
    // Both folders are cleared so the configuration without shortcut sections is judged on its
    // own.
    QDir(users.desktop()).removeRecursively();
    QDir(users.applications()).removeRecursively();
    writeConfig(QStringLiteral("[Application]\r\nAppName=Cashwren\r\n"));
    CreateShortcuts(i, configPath(), view);
    // No launcher means the desktop folder is not even created.
    EXPECT_FALSE(QFileInfo::exists(users.desktop()));
    EXPECT_TRUE(QDir(users.applications()).isEmpty());

    // A program folder that would leave the applications folder is not used.
    i.ProgramGroup = QStringLiteral("..\\..\\elsewhere");
    // The group is written with backslashes and two parent parts. The test only checks that
    // nothing appears at users.root() plus elsewhere.
    writeConfig(QStringLiteral("[ProgramGroup Shortcut]\r\nCount=1\r\nFileName1=\\tallyo\r\nCaption1=x\r\n"));
    CreateShortcuts(i, configPath(), view);
    EXPECT_FALSE(QFileInfo::exists(users.root() + QStringLiteral("elsewhere")));
}

TEST_F(InstallSteps, RegistrationAndUninstallRecords) {
    // A pinned clock gives SetupDateTime a fixed value to compare.
    cw::Clock::pin(QDateTime(QDate(2026, 12, 13), QTime(18, 0)));
    addSource(QStringLiteral("tallyo"), "x");
    makePackage({QStringLiteral("--name=Cashwren"), QStringLiteral("--version=1.0"),
                 QStringLiteral("--main=\\tallyo.exe"), QStringLiteral("--group=记账")});
    // An uninstall configuration beside the setup. Its [Remove] section is carried over, while its
    // old SetupPath is replaced by the target, as 400 and 401 check.
    writeFile(path(QStringLiteral("setup/UnInstall.cfg")),
              "[Application]\r\nSetupPath=old\r\n[Remove]\r\nFiles=all\r\n");
    ASSERT_TRUE(copy());
    const SetupInfo i = info();
    RegisterApplication(i, view);
    CreateUninstaller(i, SetupCompanions::of(setupProgram()), view);

    const RegistryKey product = RegistryKey::open(
        RegistryRoot::CurrentUser, QStringLiteral("Software\\Orvo SoftWare\\Quillmark"), false);
    ASSERT_TRUE(product.isOpen());
    EXPECT_EQ(product.readString(QStringLiteral("Version")), QStringLiteral("1.0"));
    EXPECT_EQ(product.readString(QStringLiteral("SetupPath")), target());
    EXPECT_EQ(product.readString(QStringLiteral("ProgramGroup")), QStringLiteral("记账"));
    const QByteArray when = product.readBinary(QStringLiteral("SetupDateTime"));
    // SetupDateTime is stored as eight bytes: a little-endian double counting days.
    ASSERT_EQ(when.size(), 8);
    double days = 0;
    const quint64 bits = qFromLittleEndian<quint64>(when.constData());
    // memcpy turns the integer bits into a double without reading one type through a pointer to
    // another.
    std::memcpy(&days, &bits, 8);
    // The fraction .75 is 18 hours out of 24.
    EXPECT_DOUBLE_EQ(days, 46369.75); // 13 December 2026, 18:00

    // The App Paths key is named after the main file with its .exe kept, while the File value at
    // 385 is the installed path without it.
    const RegistryKey appPath = RegistryKey::open(
        RegistryRoot::LocalMachine,
        QStringLiteral("SoftWare\\Microsoft\\Windows\\CurrentVersion\\App Paths\\tallyo.exe"), false);
    ASSERT_TRUE(appPath.isOpen());
    EXPECT_EQ(appPath.readString(QStringLiteral("File")), target() + QStringLiteral("/tallyo"));
    EXPECT_EQ(appPath.readString(QStringLiteral("Path")), target());
    EXPECT_EQ(appPath.readString(QStringLiteral("Version")), QStringLiteral("1.0"));

    // No uninstaller beside the setup: none is copied, but the removal entry still names it.
    const RegistryKey removal = RegistryKey::open(
        RegistryRoot::LocalMachine,
        QStringLiteral("SoftWare\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillmark"), false);
    ASSERT_TRUE(removal.isOpen());
    // The display name is the name and version joined by one space.
    EXPECT_EQ(removal.readString(QStringLiteral("DisplayName")), QStringLiteral("Cashwren 1.0"));
    EXPECT_EQ(removal.readString(QStringLiteral("UninstallString")),
              target() + QStringLiteral("/Uninstall/Uninstall"));
    EXPECT_FALSE(QFileInfo::exists(target() + QStringLiteral("/Uninstall/Uninstall")));
    // The uninstaller's record is read back as GB2312, the encoding it is written in.
    const cw::IniProfile ini = cw::IniProfile::load(target() + QStringLiteral("/Uninstall/Uninstall.ini"),
                                                    cw::IniProfile::Encoding::Gb2312);
    EXPECT_EQ(ini.readString(QStringLiteral("Application"), QStringLiteral("SetupPath")), target());
    EXPECT_EQ(ini.readString(QStringLiteral("Remove"), QStringLiteral("Files")), QStringLiteral("all"));
}

TEST_F(InstallSteps, TheUninstallerIsCopiedAsAProgramAndAnEmptyMainFileWritesNoAppPath) {
    addSource(QStringLiteral("tallyo"), "x");
    makePackage({QStringLiteral("--version=1.0")});
    // Only the uninstaller program is placed beside the setup, with no UnInstall.cfg, so the
    // record below holds nothing but SetupPath.
    writeFile(path(QStringLiteral("setup/UnInstall")), "#!/bin/sh\n");
    ASSERT_TRUE(copy());
    const SetupInfo i = info();
    RegisterApplication(i, view);
    CreateUninstaller(i, SetupCompanions::of(setupProgram()), view);
    EXPECT_TRUE(QFileInfo(target() + QStringLiteral("/Uninstall/Uninstall")).isExecutable());
    // The whole record text is compared: one section, one key, CRLF line ends.
    EXPECT_EQ(cw::IniProfile::load(target() + QStringLiteral("/Uninstall/Uninstall.ini"),
                                   cw::IniProfile::Encoding::Gb2312)
                  .text(),
              QStringLiteral("[Application]\r\nSetupPath=") + target() + QStringLiteral("\r\n"));
    // Without a main file the App Paths key is not created at all, not even its parent.
    EXPECT_FALSE(RegistryKey::open(RegistryRoot::LocalMachine,
                                   QStringLiteral("SoftWare\\Microsoft\\Windows\\CurrentVersion\\App Paths"),
                                   false)
                     .isOpen());
    // The per-user product record is still written with the version.
    EXPECT_TRUE(RegistryKey::open(RegistryRoot::CurrentUser,
                                  QStringLiteral("Software\\Orvo SoftWare\\Quillmark"), false)
                    .readString(QStringLiteral("Version")) == QStringLiteral("1.0"));
}

TEST_F(InstallSteps, AMachineRootThatCannotBeWrittenIsSkippedWithoutAMessage) {
    addSource(QStringLiteral("tallyo"), "x");
    makePackage({QStringLiteral("--main=\\tallyo")});
    ASSERT_TRUE(copy());
    // A file where the machine's registry folder would go: nothing can be created under it.
    QDir(users.systemConfig()).removeRecursively();
    // With a plain file in the machine folder's place, the machine-wide keys cannot be created.
    writeFile(users.systemConfig(), "not a folder");
    const SetupInfo i = info();
    RegisterApplication(i, view);
    CreateUninstaller(i, SetupCompanions::of(setupProgram()), view);
    // The user's key is written while the machine's is skipped, and 444 checks that no message is
    // shown for it.
    EXPECT_TRUE(RegistryKey::open(RegistryRoot::CurrentUser,
                                  QStringLiteral("Software\\Orvo SoftWare\\Quillmark"), false)
                    .isOpen());
    EXPECT_FALSE(RegistryKey::open(
                     RegistryRoot::LocalMachine,
                     QStringLiteral("SoftWare\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillmark"),
                     false)
                     .isOpen());
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
}

// A package without files would install nothing: it never ends as if it had.
TEST_F(InstallSteps, EmptyOrNegativeCountsAreRefused) {
    // Both headers pass the signature check in PackageAndConfigTest, so it is the copy itself that
    // has to refuse a count of zero or below.
    for (const QByteArray& bytes : {PackageFormat::header(0).left(25), PackageFormat::header(-3)}) {
        // Messages are cleared on each pass, so each header is judged only on its own message.
        cw::MessageBox::clearShown();
        writePackage(bytes);
        EXPECT_FALSE(copy());
        EXPECT_EQ(shownTexts(), QStringList{damaged()});
        // The target must stay empty, which shows that nothing was written before the refusal.
        EXPECT_TRUE(QDir(target()).isEmpty());
    }
}

// A package whose k-th entry is bad: the installation fails with the damaged message, the good
// entry before it is taken back, and nothing lands outside the target or from data never read.
TEST_F(InstallSteps, DamagedPackagesFailWithoutWritingOutsideOrFromUnreadData) {
    // A good first entry with two bytes of data. It is written before the bad entry is read, so it
    // must be taken back.
    const QByteArray ok = PackageFormat::entry("\\ok.txt", 2, 0) + "ok";
    // A declared result: the concatenation would otherwise refer to the entry after it is gone.
    const auto named = [](const QByteArray& name) -> QByteArray {
        // Each named case declares four bytes of data and supplies exactly four, so only the name
        // makes the entry bad.
        return PackageFormat::entry(name, 4, 0) + "evil";
    };
    QByteArray longName = PackageFormat::entry(QByteArray(200, 'a'), 1, 0) + "x";
    // Overwrites the entry's first byte with 201, the case the table calls a name over 200.
    longName[0] = char(201);
    const struct {
        const char* what;
        QByteArray rest;
    } cases[] = {
        {"a parent part", named("\\..\\escaped.txt")},
        {"a parent part further in", named("\\sub\\..\\..\\escaped.txt")},
        {"an absolute name", named("/tmp-escaped.txt")},
        {"a drive", named("C:\\escaped.txt")},
        {"a network name", named("\\\\server\\escaped.txt")},
        {"no leading backslash", named("escaped.txt")},
        {"no name", named("\\")},
        {"a parent left by the program suffix", named("\\...exe")},
        {"a NUL in the name", named(QByteArray("\\a\0\\..\\x", 8))},
        {"data cut short", PackageFormat::entry("\\short.txt", 10, 0) + "four"},
        {"an entry cut short", PackageFormat::entry("\\short.txt", 10, 0).left(100)},
        {"a missing entry", QByteArray()},
        {"a negative size", PackageFormat::entry("\\short.txt", -1, 0) + "four"},
        {"a name over 200", longName},
    };
    for (const auto& c : cases) {
        QDir(target()).removeRecursively();
        cw::MessageBox::clearShown();
        // The header declares two entries. In the missing-entry case nothing follows the good one,
        // so the second entry is absent.
        writePackage(PackageFormat::header(2) + ok + c.rest);
        EXPECT_FALSE(copy()) << c.what;
        EXPECT_EQ(shownTexts(), QStringList{damaged()}) << c.what;
        // Only the package may be left in the fixture's tree. That means ok.txt was removed and no
        // escaping name landed anywhere in it.
        EXPECT_EQ(allFiles(), QStringList{QStringLiteral("setup/Install.dat")}) << c.what;
    }
}

TEST_F(InstallSteps, AFullDiskIsReportedAndLeavesNoHalfWrittenFile) {
    addSource(QStringLiteral("big.bin"), QByteArray(100000, 'n'));
    makePackage();
    writeFile(target() + QStringLiteral("/big.bin"), "old");
    // The full-disk fault is cleared right after the copy, so the checks and later tests write
    // normally.
    cw::FileFaults::inject(cw::FileFaults::Fault::DiskFull, 1000);
    EXPECT_FALSE(copy());
    cw::FileFaults::clear();
    EXPECT_EQ(shownTexts(),
              QStringList{cw::FileFaults::diskFullMessage(target() + QStringLiteral("/big.bin"))});
    EXPECT_EQ(cw::MessageBox::shown().front().caption, QStringLiteral("错误"));
    // The earlier file's content survives a write that failed part way.
    EXPECT_EQ(installed(QStringLiteral("big.bin")), QByteArray("old"));
    // Hidden files are listed too, so a leftover partial or temporary file would show up here.
    EXPECT_EQ(QDir(target()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("big.bin")});
}

// An installation over an earlier one that stops half way: what this run wrote goes, and the
// earlier installation's files are back as they were, the same files with their times and
// permissions; the files the package does not touch, and the folders that were there, stay.
TEST_F(InstallSteps, AnInstallationThatStopsHalfWayIsTakenBack) {
    using cw::FileFaults::Fault;
    const QString program = target() + QStringLiteral("/tallyo");
    const QDateTime earlier(QDate(2018, 3, 4), QTime(5, 6, 8));
    // The damaged case injects no fault and instead cuts the package short. The full-disk case
    // uses the fault on the last file. Both must end with the same rollback.
    const struct {
        const char* what;
        Fault fault;
        QString message;
    } cases[] = {
        {"a damaged package", Fault::None, damaged()},
        {"a full disk", Fault::DiskFull,
         cw::FileFaults::diskFullMessage(target() + QStringLiteral("/zz/big.bin"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(target()).removeRecursively();
        // The sources are cleared too, so the second case's package holds exactly the same four
        // files.
        QDir(path(QStringLiteral("source"))).removeRecursively();
        cw::MessageBox::clearShown();
        // The earlier installation.
        writeFile(program, "the earlier program");
        // Owner-only read, write and execute. 555 checks that exactly these come back after the
        // rollback.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(cw::FileTimes::setLastWrite(program, earlier));
        // The person's data is not in the package and must survive untouched.
        writeFile(target() + QStringLiteral("/data/main.mdb"), "the person's book");
        // This run, in the package's order: a file in a new folder, a new read-me, the program
        // over the earlier one, and last a big file in another new folder, which does not go in.
        addSource(QStringLiteral("new/deeper/a.txt"), "a");
        addSource(QStringLiteral("readme.txt"), "read me");
        addSource(QStringLiteral("tallyo"), "the new program");
        addSource(QStringLiteral("zz/big.bin"), QByteArray(5000, 'z'));
        makePackage();
        if (c.fault == Fault::None) {
            const QByteArray whole = readAll(packagePath());
            // Removing the last 10 bytes cuts short the data of the last entry, zz/big.bin, which
            // is only reached after the first three files are written.
            writePackage(whole.left(whole.size() - 10));
        }
        cw::FileFaults::inject(c.fault, 1000);
        EXPECT_FALSE(copy());
        cw::FileFaults::clear();

        EXPECT_EQ(shownTexts(), QStringList{c.message});
        EXPECT_EQ(readAll(program), QByteArray("the earlier program"));
        EXPECT_EQ(QFileInfo(program).lastModified(), earlier);
        // Only the nine owner, group and other bits are compared. The user-relative flags Qt also
        // reports depend on who runs the test.
        EXPECT_EQ(QFile::permissions(program) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                 QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                 QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QStringList installed;
        // Only files under the target are compared. The source and setup files in the fixture do
        // not count.
        for (const QString& file : allFiles()) {
            if (file.startsWith(u"target/"))
                installed.append(file);
        }
        // New files from this run, in a new folder or not, are gone. Only the earlier program and
        // the data remain.
        EXPECT_EQ(installed,
                  (QStringList{QStringLiteral("target/data/main.mdb"), QStringLiteral("target/tallyo")}));
        // The new, new/deeper and zz folders this run created are removed again; the earlier data
        // folder stays.
        EXPECT_EQ(QDir(target()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("data")});
    }
}

// A file that cannot be created is no file installed: the installation fails and says why.
TEST_F(InstallSteps, AFileThatCannotBeCreatedFailsTheInstallation) {
    addSource(QStringLiteral("tallyo"), "program");
    makePackage();
    // With creation refused, the first and only file fails before any byte is written.
    cw::FileFaults::inject(cw::FileFaults::Fault::NoPermission);
    EXPECT_FALSE(copy());
    cw::FileFaults::clear();
    EXPECT_EQ(shownTexts(),
              QStringList{cw::FileFaults::noPermissionMessage(target() + QStringLiteral("/tallyo"))});
    EXPECT_EQ(cw::MessageBox::shown().front().caption, QStringLiteral("错误"));
    // The target folder that the copy would have made is not left behind either.
    EXPECT_FALSE(QFileInfo::exists(target()));
}

} // namespace
