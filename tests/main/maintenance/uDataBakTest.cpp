// The backup dialog and the backup command (code 61).
#include "main/maintenance/uDataBak.h"
#include "tests/main/maintenance/MaintenanceFixture.h"
#include "tests/support/SmallDisk.h"

#include <QLineEdit>

namespace {

// Each case pairs a name chosen in the file dialog with the name WithDatabaseExtension gives. An
// extension of .mdb in any letter case is kept as written. Any other last extension is replaced by
// .mdb, .mdbx and a bare trailing dot included. A dot in a folder name or an earlier dot in the
// file name is left alone, so 备份.2026.txt becomes 备份.2026.mdb.
TEST(BackupName, EndsInTheDatabaseExtension) {
    const struct {
        const char* chosen;
        const char* used;
    } cases[] = {
        {"/home/me/备份", "/home/me/备份.mdb"},
        {"/home/me/备份.mdb", "/home/me/备份.mdb"},
        {"/home/me/备份.MDB", "/home/me/备份.MDB"},
        {"/home/me/备份.Mdb", "/home/me/备份.Mdb"},
        {"/home/me/备份.bak", "/home/me/备份.mdb"},
        {"/home/me/备份.2026.txt", "/home/me/备份.2026.mdb"},
        {"/home/me/my.files/备份", "/home/me/my.files/备份.mdb"},
        {"/home/me/备份.mdbx", "/home/me/备份.mdb"},
        {"/home/me/备份.", "/home/me/备份.mdb"},
    };
    // The chosen name goes with each failure, so the failing case can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(TfmDataBak::WithDatabaseExtension(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.used))
            << c.chosen;
}

TEST(BackupDialog, ShowsTheChosenNameAndKeepsItInItsFileDialog) {
    cw::test::TempInstall install;
    Tfmdm dm;
    // The dialog reaches the database module through the global fmdm, so fmdm is set to this local
    // one first.
    fmdm = &dm;
    TfmDataBak dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("数据备份"));
    // The dialog is built at 331 by 84, and its name box can only be filled through btn1.
    EXPECT_EQ(dialog.size(), QSize(331, 84));
    EXPECT_TRUE(dialog.edt1->isReadOnly());
    EXPECT_EQ(dialog.btn4->text(), QStringLiteral("确定"));
    EXPECT_EQ(dialog.btn5->text(), QStringLiteral("取消"));
    // btn1 must carry an accessible name.
    EXPECT_FALSE(dialog.btn1->accessibleName().isEmpty());

    cw::FileDialog::clearAsked();
    // The next file dialog answers with a .bak name, which the dialog shows and returns with .mdb
    // instead.
    cw::FileDialog::setNextFileName(install.folder() + QStringLiteral("备份.bak"));
    QTest::mouseClick(dialog.btn1, Qt::LeftButton);
    EXPECT_EQ(dialog.edt1->text(), install.folder() + QStringLiteral("备份.mdb"));
    EXPECT_EQ(dialog.FileName(), install.folder() + QStringLiteral("备份.mdb"));
    // Exactly one save dialog was asked for, with its filter written as description|pattern for
    // .mdb files.
    ASSERT_EQ(cw::FileDialog::asked().size(), 1);
    EXPECT_EQ(cw::FileDialog::asked().first().kind, cw::FileDialogRequest::Kind::Save);
    EXPECT_EQ(cw::FileDialog::asked().first().filter, QStringLiteral("数据文件|*.mdb"));

    // A cancelled file dialog changes nothing.
    cw::FileDialog::setNextFileName(QString());
    QTest::mouseClick(dialog.btn1, Qt::LeftButton);
    EXPECT_EQ(dialog.FileName(), install.folder() + QStringLiteral("备份.mdb"));
    EXPECT_EQ(dialog.edt1->text(), install.folder() + QStringLiteral("备份.mdb"));
}

class BackupCommand : public MaintenanceFixture {
protected:
    // Answers the dialog that command 61 opens, then runs the command; the checks that follow see
    // the boxes and files it left.
    void backUp(const QString& chosen, bool ok = true) {
        answerFileDialog(chosen, ok);
        window->RunCommand(61, QStringLiteral("数据备份"));
    }
};

TEST_F(BackupCommand, CopiesTheDatabaseUnderTheNameWithTheDatabaseExtension) {
    addEntry(QStringLiteral("备份前"));
    // A page docked before the backups must be closed by the first one.
    const QPointer<QWidget> page = new QLabel(QStringLiteral("页面"));
    window->DockPage(page);
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {{"无扩展名", "无扩展名.mdb"}, {"大写.MDB", "大写.MDB"}, {"别的.bak", "别的.mdb"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Cleared for each case, so expectOutcome sees only this backup's box.
        cw::MessageBox::clearShown();
        backUp(install.folder() + QString::fromUtf8(c.chosen));
        expectOutcome(QStringLiteral("数据备份成功！"));
        EXPECT_FALSE(afterOk.open);
        const QString written = install.folder() + QString::fromUtf8(c.written);
        ASSERT_TRUE(QFileInfo::exists(written));
        // The written file must pass the program's schema check, not just exist.
        EXPECT_EQ(cw::data::DatabaseFile::validate(written, ProgramSchema()).isOk(), true);
        EXPECT_EQ(summaries(), QStringList{QStringLiteral("备份前")}); // the connection works again
    }
    // Nothing was written under the .bak name.
    EXPECT_FALSE(QFileInfo::exists(install.folder() + QStringLiteral("别的.bak")));
    EXPECT_TRUE(page.isNull()); // the page was closed first
}

TEST_F(BackupCommand, AnExistingTargetIsOverwrittenOnlyAfterYes) {
    const QString target = install.folder() + QStringLiteral("旧备份.mdb");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older backup");
    old.close();

    // Records disconnects: after No there must be none, and after Yes exactly one, for the copy.
    QSignalSpy closings(fmdm->SysConn, &cw::data::Connection::afterDisconnect);
    cw::MessageBox::setNextAnswer(cw::MessageAnswer::No);
    backUp(target);
    ASSERT_EQ(cw::MessageBox::shown().size(), 1); // the question, and no outcome
    const cw::MessageRequest question = cw::MessageBox::shown().first();
    EXPECT_EQ(question.text, QStringLiteral("目标文件[%1]已经存在，是否要覆盖?").arg(target));
    EXPECT_EQ(question.caption, QStringLiteral("询问"));
    EXPECT_EQ(question.buttons, cw::MessageButtons::YesNo);
    // The question's default button is No.
    EXPECT_TRUE(question.defaultNo) << "Enter never replaces a file";
    EXPECT_EQ(contentOf(target), QByteArray("an older backup"));
    EXPECT_EQ(closings.count(), 0);
    // After No the dialog is closed rather than kept open for another name.
    EXPECT_FALSE(afterOk.open) << "No ends the backup";

    cw::MessageBox::clearShown();
    cw::MessageBox::setNextAnswer(cw::MessageAnswer::Yes);
    backUp(target);
    // The question again, then the success box.
    ASSERT_EQ(cw::MessageBox::shown().size(), 2);
    EXPECT_EQ(cw::MessageBox::shown().at(1).text, QStringLiteral("数据备份成功！"));
    EXPECT_TRUE(cw::data::DatabaseFile::validate(target, ProgramSchema()).isOk());
    EXPECT_EQ(closings.count(), 1);
    // The connection and tblsyspass are both open again after the copy.
    EXPECT_TRUE(fmdm->SysConn->isOpen());
    EXPECT_TRUE(fmdm->tblsyspass->isOpen());
}

TEST_F(BackupCommand, OkWithoutAChosenFileFailsAndReopensTheConnection) {
    // A null name presses 确定 without choosing a file; the failure box and the kept dialog both
    // give the reason, and the connection is open afterwards.
    backUp(QString());
    expectFailure(QStringLiteral("数据备份失败！"), QStringLiteral("没有选择备份文件"));
    expectDialogKept(QString(), QStringLiteral("没有选择备份文件"));
    EXPECT_TRUE(fmdm->SysConn->isOpen());
    EXPECT_TRUE(fmdm->tblsyspass->isOpen());
}

TEST_F(BackupCommand, CancelDoesNothing) {
    QSignalSpy closings(fmdm->SysConn, &cw::data::Connection::afterDisconnect);
    // The false argument presses 取消: no box, no disconnect and no file, even though a name was
    // chosen.
    backUp(install.folder() + QStringLiteral("取消的"), false);
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
    EXPECT_EQ(closings.count(), 0);
    EXPECT_FALSE(QFileInfo::exists(install.folder() + QStringLiteral("取消的.mdb")));
}

TEST_F(BackupCommand, AWriteFailingHalfWayLeavesTheOldBackupAsItWas) {
    // Enough rows that the copy is written in many pieces.
    for (int i = 0; i < 200; ++i)
        addEntry(QStringLiteral("第%1笔").arg(i) + QString(200, QLatin1Char('x')));
    const QString target = install.folder() + QStringLiteral("旧备份.mdb");
    // The older backup has the same content as the live file at this moment.
    ASSERT_TRUE(QFile::copy(install.databasePath(), target));
    const QByteArray before = contentOf(target);

    // Writes fail as a full disk after 16384 bytes, part way through the copy; the Yes answers the
    // overwrite question.
    cw::FileFaults::inject(cw::FileFaults::Fault::DiskFull, 16384);
    cw::MessageBox::setNextAnswer(cw::MessageAnswer::Yes);
    backUp(target);
    cw::FileFaults::clear();
    ASSERT_EQ(cw::MessageBox::shown().size(), 2);
    EXPECT_EQ(cw::MessageBox::shown().at(1).text,
              QStringLiteral("数据备份失败！\r") + cw::FileFaults::diskFullMessage(target));
    expectDialogKept(target, cw::FileFaults::diskFullMessage(target));
    // The older backup is byte for byte as before, and the install folder holds nothing but it, so
    // no partial copy was left there.
    EXPECT_EQ(contentOf(target), before);
    EXPECT_EQ(QDir(install.folder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("旧备份.mdb")});
    // All 200 rows still read through the connection.
    EXPECT_EQ(summaries().size(), 200);
}

// The disk really fills up (a small file system of its own; needs the administrator).
TEST_F(BackupCommand, ABackupThatDoesNotFitOnTheDiskFailsAndKeepsTheOlderBackup) {
    // Mounts a small file system of its own; when it cannot, the test is skipped with the helper's
    // reason.
    cw::test::SmallDisk disk(2);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    // 3500 rows, each with a 1000-character hex text from zeroblob(500), push the database past
    // the 3 MiB checked next, so the copy cannot fit on the small file system.
    install.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<3500) "
                                "INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy) "
                                "SELECT 11, '2026-03-01', i, 0, 0, 0, hex(zeroblob(500)) FROM n;"));
    ASSERT_GT(QFileInfo(install.databasePath()).size(), 3 * 1024 * 1024);
    const QString target = disk.folder() + QStringLiteral("旧备份.mdb");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older backup");
    old.close();
    const QByteArray liveBefore = contentOf(install.databasePath());

    cw::MessageBox::setNextAnswer(cw::MessageAnswer::Yes);
    backUp(target);
    ASSERT_EQ(cw::MessageBox::shown().size(), 2);
    EXPECT_EQ(cw::MessageBox::shown().at(1).text,
              QStringLiteral("数据备份失败！\r") + cw::FileFaults::diskFullMessage(target));
    // The older backup is untouched and the live file unchanged. The small file system holds only
    // the older backup, even with system files in the listing.
    EXPECT_EQ(contentOf(target), QByteArray("an older backup"));
    EXPECT_EQ(contentOf(install.databasePath()), liveBefore);
    EXPECT_EQ(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("旧备份.mdb")});
    EXPECT_EQ(summaries().size(), 3500);
}

} // namespace
