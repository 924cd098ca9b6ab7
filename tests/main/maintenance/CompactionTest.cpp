/*
 * Checks CompactDb both directly on a temporary install and through the main window's command 63.
 * The direct tests share SetUp, which inserts 5000 rows of iType 11 into jz and then deletes them,
 * so the file has room to shrink. Each one then checks the database file's size or bytes, the
 * ~ACP* files left in the install folder, and the message boxes recorded. The command tests use
 * MaintenanceFixture and check that fmdm->SysConn and fmdm->tblsyspass are open again afterwards,
 * or that the program ends when the connection cannot come back.
 */
#include "main/maintenance/Compaction.h"
#include "main/app/uDm.h"
#include "platform/core/AppPaths.h"
#include "platform/core/FileLock.h"
#include "platform/widgets/MessageBox.h"
#include "tests/main/maintenance/MaintenanceFixture.h"
#include "tests/support/Files.h"
#include "tests/support/TempInstall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Lists the files whose names start with ~ACP, hidden ones included; the tests treat these as the
// temporary copies and journals a compaction makes beside the database.
QStringList leftovers(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("~ACP*")}, QDir::Files | QDir::Hidden);
}

// The live file, which must still be there to be read.
QByteArray contentOf(const QString& path) {
    // A missing or unreadable file is recorded as a failure without stopping the test, so a
    // compaction that lost the live file shows up here.
    EXPECT_TRUE(QFileInfo(path).isReadable());
    return cw::test::contentOf(path);
}

class Compaction : public ::testing::Test {
protected:
    // Runs on a fresh TempInstall before each test; the one iType 13 row is all that is left of jz
    // once the 5000 rows of iType 11, each with a 500-character zy, are deleted.
    void SetUp() override {
        // Fill and empty the journal, so that the file has free pages to give back.
        install.exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<5000) "
                           "INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy) "
                           "SELECT 11, '2026-01-01', i, 0, 0, 0, printf('%0500d', i) FROM n;"
                           "INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy) "
                           "VALUES (13, '2026-02-02', 7.5, 0, 0, 0, '保留');"
                           "DELETE FROM jz WHERE iType=11;"));
        // Clears whatever boxes were recorded before the test body, so the checks of shown() start
        // from an empty list.
        cw::MessageBox::clearShown();
    }
    // Built with the fixture, before SetUp runs; it gives every test its folder and database path.
    cw::test::TempInstall install;
};

TEST_F(Compaction, RebuildsTheFileInPlaceAndLeavesNoTemporaryFile) {
    const qint64 before = QFileInfo(install.databasePath()).size();
    ASSERT_TRUE(CompactDb(install.databasePath()));
    // The size before was taken right after SetUp's delete, so a smaller file now means the freed
    // space was given back.
    EXPECT_LT(QFileInfo(install.databasePath()).size(), before);
    EXPECT_TRUE(leftovers(install.folder()).isEmpty());
    // Opening the data module on the compacted file checks that the program still accepts it.
    Tfmdm dm;
    ASSERT_TRUE(dm.openStatus().isOk());
    cw::data::Query q(dm.SysConn);
    q.setSql(QStringLiteral("select zy, jf from jz"));
    ASSERT_TRUE(q.open().isOk());
    // Only the iType 13 row survives SetUp, so exactly one row with its zy intact shows the rows
    // were carried over.
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("zy")).asString(), QStringLiteral("保留"));
    // A successful compaction shows no box.
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
}

// A compaction cut off earlier (the program killed) left its copy and journal; the next one
// removes them, but not the copy of a compaction that another program runs right now.
TEST_F(Compaction, TheNextCompactionRemovesTheLeftoversOfACutOffOne) {
    // Three leftovers of 8192 bytes each: a copy and its journal from a cut-off run, and a copy
    // belonging to a run still going on.
    for (const char* name : {"~ACPa1b2C3", "~ACPa1b2C3-journal", "~ACPL1ve00"}) {
        QFile file(install.folder() + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'x'));
    }
    // An exclusive lock on the third file marks it as in use by a running compaction; the cleanup
    // is expected to leave a file it cannot lock.
    cw::FileLock running;
    ASSERT_TRUE(
        running.tryLock(install.folder() + QStringLiteral("~ACPL1ve00"), cw::FileLock::Mode::Exclusive));
    ASSERT_TRUE(CompactDb(install.databasePath()));
    // Only the locked file remains; the lock is released when running goes out of scope at the end
    // of the test.
    EXPECT_EQ(leftovers(install.folder()), QStringList{QStringLiteral("~ACPL1ve00")});
}

TEST_F(Compaction, AFileOpenElsewhereIsLeftAloneSilently) {
    const QByteArray original = contentOf(install.databasePath());
    Tfmdm dm; // holds the file open, as another running copy of the program would
    ASSERT_TRUE(dm.openStatus().isOk());
    // A database held open elsewhere makes CompactDb return false without changing a byte of the
    // file, leaving a temporary file or showing a box.
    EXPECT_FALSE(CompactDb(install.databasePath()));
    EXPECT_EQ(contentOf(install.databasePath()), original);
    EXPECT_TRUE(leftovers(install.folder()).isEmpty());
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
}

TEST_F(Compaction, FailsWhenNoTemporaryFileCanBeMade) {
    const QByteArray original = contentOf(install.databasePath());
    // The application folder is pointed at a folder that does not exist, so there is nowhere to
    // make the temporary copy; the override is put back right after the call so the later checks
    // use the real folder.
    cw::AppPaths::setAppFolderOverride(install.folder() + QStringLiteral("gone"));
    EXPECT_FALSE(CompactDb(install.databasePath()));
    cw::AppPaths::setAppFolderOverride(install.folder());
    EXPECT_EQ(contentOf(install.databasePath()), original);
    EXPECT_TRUE(leftovers(install.folder()).isEmpty());
}

TEST_F(Compaction, AFileThatIsNotADatabaseFails) {
    // Overwrites the database with 8192 bytes of 'x', which CompactDb must refuse and leave
    // exactly as written.
    QFile junk(install.databasePath());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    EXPECT_FALSE(CompactDb(install.databasePath()));
    EXPECT_EQ(contentOf(install.databasePath()), QByteArray(8192, 'x'));
    EXPECT_TRUE(leftovers(install.folder()).isEmpty());
}

} // namespace

namespace {

// The main window fixture, with its database, recorded boxes and helpers, used unchanged.
class CompactCommand : public MaintenanceFixture {};

TEST_F(CompactCommand, CompactsTheLiveFileAndWorksOnWithIt) {
    addEntry(QStringLiteral("保留"));
    // A page holding result sets on the connection is freed first.
    const QPointer<QWidget> page = new QLabel(QStringLiteral("页面"));
    window->DockPage(page);
    // Command 63 runs under its caption; afterwards the docked page is gone and a single
    // information box reports success.
    window->RunCommand(63, QStringLiteral("数据压缩"));
    EXPECT_TRUE(page.isNull());
    expectOutcome(QStringLiteral("数据压缩成功！"));
    EXPECT_EQ(summaries(), QStringList{QStringLiteral("保留")});
    // The table opened on the connection is open again, and the journal still reads its one row
    // through fmdm->SysConn.
    EXPECT_TRUE(fmdm->tblsyspass->isOpen());
    EXPECT_TRUE(leftovers(install.folder()).isEmpty());
}

TEST_F(CompactCommand, AFileThatCannotBeReplacedIsLeftAsItWas) {
    addEntry(QStringLiteral("保留"));
    // The file is read while no connection holds it, and the connection is reopened before the
    // command so the command runs as usual.
    fmdm->SysConn->close();
    const QByteArray before = contentOf(install.databasePath());
    ASSERT_TRUE(fmdm->OpenDatabase().isOk());
    // With renames refused, the compacted copy cannot take the place of the live file; the fault
    // is cleared before the checks.
    cw::FileFaults::inject(cw::FileFaults::Fault::RenameRefused);
    window->RunCommand(63, QStringLiteral("数据压缩"));
    cw::FileFaults::clear();
    expectFailure(QStringLiteral("数据压缩失败！"), QStringLiteral("无法替换文件"));
    EXPECT_EQ(contentOf(install.databasePath()), before);
    EXPECT_TRUE(leftovers(install.folder()).isEmpty());
    // Neither the install folder nor its data subfolder keeps a temporary file after the failure.
    EXPECT_TRUE(leftovers(install.folder() + QStringLiteral("data")).isEmpty());
    // The connection is back and reads the row added before the command.
    EXPECT_EQ(summaries(), QStringList{QStringLiteral("保留")});
}

// Without its connection the program can do nothing: it says so and ends, rather than go on
// with every statement failing.
TEST_F(CompactCommand, AConnectionThatCannotBeReopenedEndsTheProgram) {
    // Another program takes the file for itself as soon as this one lets it go.
    cw::FileLock other;
    // Counts the connection's disconnects; one means the command closed it once and it never came
    // back.
    QSignalSpy closings(fmdm->SysConn, &cw::data::Connection::afterDisconnect);
    // At the disconnect, this lambda takes an exclusive lock on the database file as the command
    // lets it go, so neither the compaction nor the reopening can get the file.
    const QMetaObject::Connection takeOver =
        QObject::connect(fmdm->SysConn, &cw::data::Connection::afterDisconnect, fmdm, [&] {
            EXPECT_TRUE(other.tryLock(install.databasePath(), cw::FileLock::Mode::Exclusive));
        });
    window->RunCommand(63, QStringLiteral("数据压缩"));
    // Disconnected before the checks, so a later disconnect does not try the lock again.
    QObject::disconnect(takeOver);
    EXPECT_EQ(closings.count(), 1);
    // Two boxes: first the compaction failure, whose first line is followed by \r and a reason
    // saying the file is in use, then the error box saying the database cannot be reopened.
    ASSERT_EQ(shownTexts().size(), 2);
    EXPECT_TRUE(shownTexts().at(0).startsWith(QStringLiteral("数据压缩失败！\r")))
        << shownTexts().at(0).toStdString();
    EXPECT_TRUE(shownTexts().at(0).contains(QStringLiteral("正被使用"))) << shownTexts().at(0).toStdString();
    const cw::MessageRequest reopen = cw::MessageBox::shown().at(1);
    EXPECT_TRUE(reopen.text.contains(QStringLiteral("数据库无法重新打开")));
    EXPECT_EQ(reopen.icon, cw::MessageIcon::Error);
    // The window is hidden and the connection stays closed, so the program ends instead of running
    // on without a database.
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(fmdm->SysConn->isOpen());
}

} // namespace
