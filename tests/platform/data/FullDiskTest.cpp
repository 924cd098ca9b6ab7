// Backup and compaction when the disk really fills up: a small file system of its own (needs the
// administrator; skipped otherwise). The copy fails with its message, and every file that was
// there before is byte for byte as it was, with no temporary file left.
#include "platform/core/FileFaults.h"
#include "platform/data/DatabaseFile.h"
#include "tests/support/Files.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SmallDisk.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace DatabaseFile = cw::data::DatabaseFile;
using cw::test::contentOf;
using cw::test::execOn;

namespace {

// A database of `rows` entries of about a kilobyte each, without free pages.
void makeDatabase(const QString& path, int rows) {
    execOn(path, QStringLiteral(
                     "CREATE TABLE entries (ID INTEGER PRIMARY KEY, text TEXT);"
                     "PRAGMA user_version = 1;"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                     "INSERT INTO entries (text) SELECT printf('第%d笔', i) || hex(zeroblob(500)) FROM n;")
                     .arg(rows));
}

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (!disk.mounted())
            GTEST_SKIP() << disk.whyNot().toStdString();
    }

    QStringList filesOnDisk() const {
        return QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    cw::test::SmallDisk disk{2};
    QTemporaryDir dir;
};

TEST_F(FullDisk, ABackupThatDoesNotFitLeavesTheOlderBackupAndTheLiveFile) {
    const QString live = dir.filePath(QStringLiteral("main.mdb"));
    makeDatabase(live, 3500);
    ASSERT_GT(QFileInfo(live).size(), 3 * 1024 * 1024);
    const QString older = disk.folder() + QStringLiteral("备份.mdb");
    makeDatabase(older, 10);
    const QByteArray liveBefore = contentOf(live);
    const QByteArray olderBefore = contentOf(older);

    const cw::Status status = DatabaseFile::backup(live, older);
    EXPECT_FALSE(status.isOk());
    EXPECT_EQ(status.message(), cw::FileFaults::diskFullMessage(older));
    EXPECT_EQ(contentOf(older), olderBefore);
    EXPECT_EQ(contentOf(live), liveBefore);
    EXPECT_EQ(filesOnDisk(), QStringList{QStringLiteral("备份.mdb")});
}

TEST_F(FullDisk, ACompactionWithoutRoomForTheRebuiltFileLeavesTheLiveFile) {
    const QString live = disk.folder() + QStringLiteral("main.mdb");
    makeDatabase(live, 1300);
    ASSERT_GT(QFileInfo(live).size(), 1024 * 1024);
    const QByteArray before = contentOf(live);

    const cw::Status status = DatabaseFile::compact(live, disk.folder() + QStringLiteral("~ACPXXXXXX"));
    EXPECT_FALSE(status.isOk());
    EXPECT_EQ(status.message(), cw::FileFaults::diskFullMessage(live));
    EXPECT_EQ(contentOf(live), before);
    EXPECT_EQ(filesOnDisk(), QStringList{QStringLiteral("main.mdb")});
}

} // namespace
