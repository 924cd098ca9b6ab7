// The setup's file copy onto a disk that fills up for real: a small file system of its own
// (needs the administrator; skipped otherwise).
#include "platform/core/FileFaults.h"
#include "platform/widgets/MessageBox.h"
#include "tests/setup/SetupFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SmallDisk.h"

#include <QDir>

namespace {

class FullDiskInstall : public SetupFixture {
protected:
    void SetUp() override {
        if (!disk.mounted())
            GTEST_SKIP() << disk.whyNot().toStdString();
    }
    cw::test::SmallDisk disk{2};
};

TEST_F(FullDiskInstall, AFileThatDoesNotFitIsReportedAndTheInstalledOneStays) {
    addSource(QStringLiteral("a-readme.txt"), "read me");
    addSource(QStringLiteral("tallyo"), QByteArray(3 * 1024 * 1024, 'p'));
    makePackage();
    const QString installed = disk.folder() + QStringLiteral("tallyo");
    writeFile(installed, "the installed program");

    EXPECT_FALSE(CopyPackageFiles(packagePath(), disk.folder(), view));
    ASSERT_EQ(cw::MessageBox::shown().size(), 1);
    EXPECT_EQ(cw::MessageBox::shown().front().text, cw::FileFaults::diskFullMessage(installed));
    EXPECT_EQ(cw::MessageBox::shown().front().caption, QStringLiteral("错误"));
    EXPECT_EQ(readAll(installed), QByteArray("the installed program"));
    // The file before it, written by this run, is taken back; nothing half-written is left.
    EXPECT_EQ(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("tallyo")});
}

} // namespace
