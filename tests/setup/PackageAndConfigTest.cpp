// The package's signature, the configuration and the setup record.
#include "platform/core/Clock.h"
#include "setup/PackageFormat.h"
#include "setup/PackageReader.h"
#include "setup/SetupCompanions.h"
#include "setup/SetupInfo.h"
#include "tests/setup/SetupFixture.h"
#include "tests/support/QtPrinters.h"

#include <QDir>

namespace {

// Signature and reader tests need only the fixture's package path and package maker.
class PackageSignature : public SetupFixture {};

TEST_F(PackageSignature, OnlyTheFirst21BytesDecideByteForByte) {
    const QByteArray good = PackageFormat::header(3);
    QByteArray wrongCase = good;
    // Changes only the letter case of byte 1, which the check must refuse because it compares byte
    // for byte.
    wrongCase[1] = 'w';
    QByteArray otherLength = good;
    otherLength[0] = char(19);
    QByteArray reservedNoise = good;
    // Noise in bytes 25 to 36 is accepted, because the check never reads past byte 21.
    reservedNoise.replace(25, 12, QByteArray(12, '\xab'));
    const struct {
        const char* what;
        QByteArray bytes;
        bool passes;
    } cases[] = {
        {"a whole header", good, true},
        {"noise in the reserved bytes", reservedNoise, true},
        {"25 bytes with a count of 0", PackageFormat::header(0).left(25), true},
        {"a negative count", PackageFormat::header(-4), true},
        {"exactly the 21 signature bytes", good.left(21), true},
        {"letter case differs", wrongCase, false},
        {"length byte is not 20", otherLength, false},
        {"20 bytes", good.left(20), false},
        {"an empty file", QByteArray(), false},
    };
    // Each case overwrites the same package file, so no case depends on another.
    for (const auto& c : cases) {
        writePackage(c.bytes);
        EXPECT_EQ(VerifyPackageSignature(packagePath()), c.passes) << c.what;
    }
    // A missing file is refused rather than reported as an error.
    EXPECT_FALSE(VerifyPackageSignature(path(QStringLiteral("setup/none.dat"))));
}

TEST_F(PackageSignature, TheMakerWritesEntriesTheReaderReadsBack) {
    addSource(QStringLiteral("tallyo"), "program");
    // An empty file in a folder with a non-ASCII name shows that such names and zero sizes survive
    // the round trip.
    addSource(QStringLiteral("数据/空.txt"), QByteArray());
    makePackage();
    PackageReader reader(packagePath());
    ASSERT_TRUE(reader.open());
    ASSERT_EQ(reader.fileCount(), 2);
    PackageEntry entry;
    ASSERT_TRUE(reader.nextEntry(&entry));
    EXPECT_EQ(entry.name, QStringLiteral("\\tallyo"));
    QByteArray data;
    // The data arrives through the callback, possibly in several chunks, so each chunk is
    // appended.
    ASSERT_TRUE(reader.readData([&](const char* d, qint64 n) { data.append(d, n); }));
    EXPECT_EQ(data, QByteArray("program"));
    ASSERT_TRUE(reader.nextEntry(&entry));
    // Folder separators come back as backslashes, with a leading backslash.
    EXPECT_EQ(entry.name, QStringLiteral("\\数据\\空.txt"));
    EXPECT_EQ(entry.size, 0);
}

class SetupConfig : public SetupFixture {};

// Section and key names match regardless of case. The ~ is replaced by the home folder, and the
// trailing backslash is dropped and the rest turned into slashes.
TEST_F(SetupConfig, ReadsWithProfileRulesAndGb2312) {
    writeConfig(QStringLiteral(
        "[application]\r\nAPPNAME=记账本\r\nappversion=2.1\r\nPublishTime=2024-03-05 08:09:10\r\n"
        "MainFileName=\\tallyo.exe\r\n[SETUP PARAMER]\r\nsetuppath=~\\Cashwren\\\r\n"
        "ProgramGroup=记账\r\n"));
    const SetupInfo info = ReadSetupConfig(configPath());
    EXPECT_EQ(info.AppName.text(), QStringLiteral("记账本"));
    EXPECT_EQ(info.AppVersion.text(), QStringLiteral("2.1"));
    EXPECT_EQ(info.PublishTime, QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10)));
    EXPECT_EQ(info.MainFileName.text(), QStringLiteral("\\tallyo.exe"));
    EXPECT_EQ(info.SetupPath, QDir::homePath() + QStringLiteral("/Cashwren"));
    EXPECT_EQ(info.ProgramGroup.text(), QStringLiteral("记账"));
}

// The folder is kept whole: a cut one would be another folder than the one meant.
TEST_F(SetupConfig, MissingKeysGiveDefaultsAndLongTextsAreCutToTheirCapacityButTheFolderIsKeptWhole) {
    // The clock is pinned because a PublishTime that cannot be read (soon) falls back to now.
    cw::Clock::pin(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    const QString path60 = QStringLiteral("/") + QString(59, QLatin1Char('p'));
    // 79 ASCII bytes and then a two-byte character: 81 bytes, one too many to keep the character.
    const QString name = QString(79, QLatin1Char('n')) + QStringLiteral("账");
    writeConfig(
        QStringLiteral("[Application]\r\nAppName=%1\r\nAppVersion=1234567890123456789\r\nPublishTime=soon\r\n"
                       "[Setup Paramer]\r\nSetupPath=%2\r\n")
            .arg(name, path60));
    const SetupInfo info = ReadSetupConfig(configPath());
    EXPECT_EQ(info.AppName.text(), QString(79, QLatin1Char('n')));
    // The 19-digit version keeps its first 15 characters.
    EXPECT_EQ(info.AppVersion.text(), QStringLiteral("123456789012345"));
    // The 60-character folder is kept whole, not cut like the other texts.
    EXPECT_EQ(info.SetupPath, path60);
    EXPECT_EQ(info.PublishTime, cw::Clock::now());
    EXPECT_TRUE(info.MainFileName.isEmpty());
    EXPECT_TRUE(info.ProgramGroup.isEmpty());

    // A configuration file that does not exist gives empty fields rather than a failure.
    const SetupInfo none = ReadSetupConfig(path(QStringLiteral("setup/none.cfg")));
    EXPECT_TRUE(none.AppName.isEmpty());
    EXPECT_TRUE(none.SetupPath.isEmpty());
}

TEST(SetupCompanionsTest, AreNamedAfterTheSetupProgram) {
    const SetupCompanions plain = SetupCompanions::of(QStringLiteral("/media/cd/Install"));
    EXPECT_EQ(plain.PackagePath, QStringLiteral("/media/cd/Install.dat"));
    EXPECT_EQ(plain.ConfigPath, QStringLiteral("/media/cd/Install.cfg"));
    // The uninstaller's sources keep the fixed UnInstall name beside the setup, whatever the setup
    // program is called.
    EXPECT_EQ(plain.UninstallerSource, QStringLiteral("/media/cd/UnInstall"));
    EXPECT_EQ(plain.UninstallConfigSource, QStringLiteral("/media/cd/UnInstall.cfg"));
    // A .exe suffix is replaced, not kept: Y.exe gives Y.dat and Y.cfg.
    const SetupCompanions copy = SetupCompanions::of(QStringLiteral("/media/cd/Y.exe"));
    EXPECT_EQ(copy.PackagePath, QStringLiteral("/media/cd/Y.dat"));
    EXPECT_EQ(copy.ConfigPath, QStringLiteral("/media/cd/Y.cfg"));
}

} // namespace
