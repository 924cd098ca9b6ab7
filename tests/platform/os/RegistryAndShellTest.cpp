// The registry kept in files and the shell's launchers.
#include "platform/os/Registry.h"
#include "platform/os/ShellLink.h"
#include "platform/os/ThemeIcon.h"
#include "tests/support/DesktopFileCheck.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempUserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
using cw::RegistryKey;
using cw::RegistryRoot;

// Opening without create fails for a missing key. Leading, trailing and doubled backslashes and
// differences of case name the same key, and writing path overwrites Path.
TEST(Registry, KeysAreMadeOnRequestAndNamedWithoutRegardToCaseOrDoubledSeparators) {
    cw::test::TempUserFolders folders;
    EXPECT_FALSE(RegistryKey::open(RegistryRoot::CurrentUser, QStringLiteral("Software\\A"), false).isOpen());
    RegistryKey key = RegistryKey::open(RegistryRoot::CurrentUser, QStringLiteral("\\Software\\A"), true);
    ASSERT_TRUE(key.isOpen());
    ASSERT_TRUE(key.writeString(QStringLiteral("Path"), QStringLiteral(" /opt/记账 = x ")));
    ASSERT_TRUE(key.writeBinary(QStringLiteral("When"), QByteArray("\x00\x01\xff", 3)));
    ASSERT_TRUE(key.writeString(QStringLiteral("path"), QStringLiteral("/srv")));

    const RegistryKey again =
        RegistryKey::open(RegistryRoot::CurrentUser, QStringLiteral("software\\\\a\\"), false);
    ASSERT_TRUE(again.isOpen());
    EXPECT_EQ(again.readString(QStringLiteral("PATH")), QStringLiteral("/srv"));
    EXPECT_EQ(again.readBinary(QStringLiteral("When")), QByteArray("\x00\x01\xff", 3));
    // Asked as a string, the binary value reads as empty, the same as a missing one.
    EXPECT_EQ(again.readString(QStringLiteral("When")), QString()); // another kind reads as absent
    EXPECT_EQ(again.readString(QStringLiteral("Missing")), QString());
    // Each root keeps its keys in a file under the matching folder of the temporary user folders.
    EXPECT_TRUE(RegistryKey::rootFile(RegistryRoot::CurrentUser).startsWith(folders.configHome()));
    EXPECT_TRUE(RegistryKey::rootFile(RegistryRoot::LocalMachine).startsWith(folders.systemConfig()));
}

// The machine's config folder is replaced by a plain file, so creating a LocalMachine key fails
// while a CurrentUser key can still be made.
TEST(Registry, ARootThatCannotBeWrittenOpensNoNewKey) {
    cw::test::TempUserFolders folders;
    // A file where the machine's folder would be: nothing can be made under it, whatever the rights.
    ASSERT_TRUE(QDir(folders.systemConfig()).removeRecursively());
    QFile blocker(folders.systemConfig());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(
        RegistryKey::open(RegistryRoot::LocalMachine, QStringLiteral("\\SoftWare\\X"), true).isOpen());
    EXPECT_TRUE(RegistryKey::open(RegistryRoot::CurrentUser, QStringLiteral("\\SoftWare\\X"), true).isOpen());
}

// This key is read without create, and its Programs and Desktop values are the applications and
// desktop folders of the temporary user folders.
TEST(Registry, ShellFoldersAnswerWithThisDesktopsFolders) {
    cw::test::TempUserFolders folders;
    const RegistryKey key = RegistryKey::open(
        RegistryRoot::CurrentUser,
        QStringLiteral("Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"), false);
    ASSERT_TRUE(key.isOpen());
    EXPECT_EQ(key.readString(QStringLiteral("Programs")), folders.applications());
    EXPECT_EQ(key.readString(QStringLiteral("Desktop")), folders.desktop());
}

TEST(ShellLink, WritesAnExecutableLauncherNamedAfterTheCaption) {
    cw::test::TempUserFolders folders;
    const QString program = folders.root() + QStringLiteral("my app/tallyo");
    QDir().mkpath(QFileInfo(program).path());
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // The owner execute bit is set so the launcher points at a runnable program.
    file.setPermissions(file.permissions() | QFile::ExeOwner);

    // The name has a space, a percent sign and Chinese text, and all of it appears unchanged in
    // the launcher's file name and Name line.
    const QString link = folders.applications() + QStringLiteral("/记账 100%.lnk");
    ASSERT_TRUE(cw::CreateShellLink(program, link, QString()));
    const QString launcher = folders.applications() + QStringLiteral("/记账 100%.desktop");
    // The .lnk suffix becomes .desktop in the same folder, and no .lnk file is written.
    EXPECT_EQ(cw::launcherPath(link), launcher);
    QFile written(launcher);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nName=记账 100%\n"))) << text.toStdString();
    // Exec quotes the program, whose path has a space, and Path is the program's folder.
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"") + program + QStringLiteral("\"\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nPath=") + QFileInfo(program).path() + QStringLiteral("\n")));
    EXPECT_TRUE(QFileInfo(launcher).isExecutable());
    EXPECT_FALSE(QFile::exists(link));
    EXPECT_FALSE(text.contains(QStringLiteral("\nIcon="))) << "no empty lines for details not given";
    // When the validator's result is available it must have no complaints; when it is not, this
    // test does no validation.
    if (const auto complaints = cw::test::desktopFileComplaints(launcher)) {
        EXPECT_EQ(*complaints, QString());
    }
}

TEST(ShellLink, ALauncherCarriesItsIconCategoriesChineseNameAndCommentsAndStaysValid) {
    cw::test::TempUserFolders folders;
    const QString program = folders.root() + QStringLiteral("my app/tallyo");
    QDir().mkpath(QFileInfo(program).path());
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner);

    cw::LauncherDetails details;
    details.icon = QStringLiteral("cashwren");
    details.categories = QStringLiteral("Office;Finance;");
    details.localName = QStringLiteral("个人记账");
    details.comment = QStringLiteral("Personal bookkeeping");
    // The newline inside the Chinese comment is written as a backslash and n, so the line stays
    // whole.
    details.localComment = QStringLiteral("记录现金和存款\n的帐本"); // a line break cannot end the line
    const QString link = folders.applications() + QStringLiteral("/Cashwren.lnk");
    ASSERT_TRUE(cw::CreateShellLink(program, link, QString(), details));
    const QString launcher = cw::launcherPath(link);
    QFile written(launcher);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(written.readAll()).split(QLatin1Char('\n'));
    for (const QString& line :
         {QStringLiteral("Name=Cashwren"), QStringLiteral("Name[zh_CN]=个人记账"),
          QStringLiteral("Comment=Personal bookkeeping"),
          QStringLiteral("Comment[zh_CN]=记录现金和存款\\n的帐本"), QStringLiteral("Icon=cashwren"),
          QStringLiteral("Categories=Office;Finance;")})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n"
                                          << lines.join(QLatin1Char('|')).toStdString();
    if (const auto complaints = cw::test::desktopFileComplaints(launcher)) {
        EXPECT_EQ(*complaints, QString());
    } else {
        // Without the validator this test is reported as skipped rather than passed.
        GTEST_SKIP() << "desktop-file-validate is not installed (Debian package desktop-file-utils)";
    }
}

// The picture's suffix, regardless of case, chooses the folder: SVG goes under scalable and PNG
// under 48x48, each renamed after the icon name. An ICO gets no path, and installing it fails.
TEST(ThemeIcon, APictureBecomesAnIconOfTheUsersThemeByItsKind) {
    cw::test::TempUserFolders folders;
    const QString data = folders.root() + QStringLiteral("data/icons/hicolor/");
    struct Case {
        const char* picture;
        QString installed; // empty: refused
    };
    const Case cases[] = {
        {"logo.svg", data + QStringLiteral("scalable/apps/cashwren.svg")},
        {"logo.PNG", data + QStringLiteral("48x48/apps/cashwren.png")},
        {"logo.ico", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const QString picture = folders.root() + QLatin1String(c.picture);
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("picture ") + c.picture);
        file.close();
        EXPECT_EQ(cw::themeIconPath(picture, QStringLiteral("cashwren")), c.installed);
        EXPECT_EQ(cw::InstallThemeIcon(picture, QStringLiteral("cashwren")).isOk(), !c.installed.isEmpty());
        if (c.installed.isEmpty())
            continue;
        // The installed file holds the picture's bytes unchanged.
        QFile copy(c.installed);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), QByteArray("picture ") + c.picture);
    }
    // A name that would leave the theme folder is refused.
    EXPECT_FALSE(cw::InstallThemeIcon(folders.root() + QStringLiteral("logo.svg"), QStringLiteral("../x")));
    // An empty icon name is refused as well.
    EXPECT_FALSE(cw::InstallThemeIcon(folders.root() + QStringLiteral("logo.svg"), QString()));
}

} // namespace
