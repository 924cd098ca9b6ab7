// The restore dialog and the restore command (code 62).
#include "main/maintenance/uDataHF.h"
#include "main/maintenance/AutoBackup.h"
#include "platform/core/MessageDetails.h"
#include "tests/main/maintenance/MaintenanceFixture.h"
#include "tests/support/Files.h"
#include "tests/support/OlderBook.h"

#include <QDateTime>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// Builds the restore dialog over a temporary install, checks its fixed layout, and checks that an
// open-file dialog fills the read-only name box.
TEST(RestoreDialog, ShowsTheChosenFile) {
    cw::test::TempInstall install;
    Tfmdm dm;
    fmdm = &dm;
    TfmDataHF dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("数据恢复"));
    EXPECT_EQ(dialog.size(), QSize(329, 82));
    EXPECT_EQ(dialog.lbl1->text(), QStringLiteral("请选择要恢复的文件："));
    EXPECT_TRUE(dialog.edt1->isReadOnly());
    cw::FileDialog::clearAsked();
    // An open dialog takes the name as chosen, whatever its extension.
    cw::FileDialog::setNextFileName(install.folder() + QStringLiteral("备份.bak"));
    QTest::mouseClick(dialog.btn1, Qt::LeftButton);
    EXPECT_EQ(dialog.edt1->text(), install.folder() + QStringLiteral("备份.bak"));
    EXPECT_EQ(dialog.FileName(), install.folder() + QStringLiteral("备份.bak"));
    ASSERT_EQ(cw::FileDialog::asked().size(), 1);
    // An open dialog, unlike the backup's save dialog, with the same .mdb filter.
    EXPECT_EQ(cw::FileDialog::asked().first().kind, cw::FileDialogRequest::Kind::Open);
    EXPECT_EQ(cw::FileDialog::asked().first().filter, QStringLiteral("数据文件|*.mdb"));
}

class RestoreCommand : public MaintenanceFixture {
protected:
    // Answers the dialog of command 62, then runs the command.
    void restore(const QString& chosen, bool ok = true) {
        answerFileDialog(chosen, ok);
        window->RunCommand(62, QStringLiteral("数据恢复"));
    }

    // A backup of the database as it is now, made by the backup command.
    QString backUp() {
        // The backup goes to 备份.mdb in the install folder through command 61. It must succeed with
        // exactly one box, which is cleared so the restore's boxes are counted alone.
        const QString target = install.folder() + QStringLiteral("备份.mdb");
        answerFileDialog(target);
        window->RunCommand(61, QStringLiteral("数据备份"));
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("数据备份成功！")});
        cw::MessageBox::clearShown();
        return target;
    }
};

// The copies of replaced books in the backup folder.
QStringList keptBooks() {
    // Lists only the before-restore-*.mdb files in AutoBackup's folder, the copies a restore makes
    // of the book it replaces.
    return QDir(AutoBackup::folder()).entryList({QStringLiteral("before-restore-*.mdb")}, QDir::Files);
}

TEST_F(RestoreCommand, ARestoredBackupBringsItsRowsBackAfterAskingAndKeepsTheReplacedBook) {
    addEntry(QStringLiteral("备份里有"));
    const QString backup = backUp();
    addEntry(QStringLiteral("备份后才记"));
    // Both rows are there before the restore; only the first one is in the backup.
    ASSERT_EQ(summaries(), (QStringList{QStringLiteral("备份里有"), QStringLiteral("备份后才记")}));
    {
        QFile file(backup);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The modification time is set to a known value because the question quotes it to the
        // minute, as 2026-03-01 08:05.
        ASSERT_TRUE(
            file.setFileTime(QDateTime(QDate(2026, 3, 1), QTime(8, 5)), QFileDevice::FileModificationTime));
    }

    cw::MessageBox::setNextAnswer(cw::MessageAnswer::Yes);
    restore(backup);
    const QList<cw::MessageRequest> shown = cw::MessageBox::shown();
    ASSERT_EQ(shown.size(), 2) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(
        shown[0].text,
        QStringLiteral("当前帐本的全部数据将被替换为“备份.mdb”（保存于 2026-03-01 08:05），是否继续？"));
    EXPECT_EQ(shown[0].buttons, cw::MessageButtons::YesNo);
    EXPECT_TRUE(shown[0].defaultNo) << "Enter never replaces the book";
    // The question is owned by the main window, while outcome boxes have no owner.
    EXPECT_EQ(shown[0].owner, window.get());
    // The book was replaced: the row written after the backup is gone, and tblsyspass is open on
    // the new file.
    EXPECT_EQ(summaries(), QStringList{QStringLiteral("备份里有")});
    EXPECT_TRUE(fmdm->tblsyspass->isOpen());
    EXPECT_FALSE(afterOk.open) << "a restore done closes its dialog";

    // The book as it was before the restore, under a name the message gives.
    const QStringList kept = keptBooks();
    ASSERT_EQ(kept.size(), 1);
    const QString copy = AutoBackup::folder() + kept.first();
    // The success box gives the kept copy's path with native separators, on the line after \r.
    EXPECT_EQ(shown[1].text,
              QStringLiteral("数据恢复成功！\r原来的帐本已保存为“%1”。").arg(QDir::toNativeSeparators(copy)));
    // The kept copy's name is before-restore-, eight digits, a dash, six digits and .mdb.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^before-restore-\\d{8}-\\d{6}\\.mdb$"))
                    .match(kept.first())
                    .hasMatch())
        << kept.first().toStdString();

    // The automatic backup's rotation leaves it, while it removes an old automatic copy.
    ASSERT_TRUE(QFile::copy(backup, AutoBackup::folder() + QStringLiteral("main-20200101-000000.mdb")));
    // The connection is closed before AutoBackup::atExit makes its copy, and is reopened after the
    // rotation check.
    fmdm->SysConn->close();
    ASSERT_EQ(AutoBackup::atExit(1), AutoBackup::Outcome::Made);
    AutoBackup::checkNewCopies();
    // The rotation removed the old main- copy but left the before-restore copy.
    EXPECT_FALSE(QFileInfo::exists(AutoBackup::folder() + QStringLiteral("main-20200101-000000.mdb")));
    EXPECT_TRUE(QFileInfo::exists(copy));
    ASSERT_TRUE(fmdm->OpenDatabase());

    // Going back: the kept copy restores the rows written after the backup.
    cw::MessageBox::clearShown();
    cw::MessageBox::setNextAnswer(cw::MessageAnswer::Yes);
    // Restoring the kept copy brings both rows back and keeps a second copy, of the book it
    // replaced.
    restore(copy);
    EXPECT_EQ(summaries(), (QStringList{QStringLiteral("备份里有"), QStringLiteral("备份后才记")}));
    EXPECT_EQ(keptBooks().size(), 2) << "each restore keeps the book it replaces";
    (void)cw::MessageBox::shown();
}

TEST_F(RestoreCommand, NoToTheQuestionLeavesTheBookAndMakesNoCopy) {
    addEntry(QStringLiteral("备份里有"));
    const QString backup = backUp();
    addEntry(QStringLiteral("备份后才记"));
    const QByteArray live = contentOf(install.databasePath());
    // No disconnect and an unchanged file show that No stops the restore before the connection is
    // closed or anything is copied.
    QSignalSpy closings(fmdm->SysConn, &cw::data::Connection::afterDisconnect);

    cw::MessageBox::setNextAnswer(cw::MessageAnswer::No);
    restore(backup);
    ASSERT_EQ(cw::MessageBox::shown().size(), 1);
    EXPECT_TRUE(
        cw::MessageBox::shown().first().text.startsWith(QStringLiteral("当前帐本的全部数据将被替换为")));
    EXPECT_EQ(closings.count(), 0);
    EXPECT_EQ(contentOf(install.databasePath()), live);
    EXPECT_TRUE(keptBooks().isEmpty());
}

TEST_F(RestoreCommand, ABookThatCannotBeKeptIsNotReplaced) {
    addEntry(QStringLiteral("备份里有"));
    const QString backup = backUp();
    addEntry(QStringLiteral("备份后才记"));
    // A file where the backup folder should be: the folder cannot be made.
    QDir().mkpath(QFileInfo(AutoBackup::folder().chopped(1)).path());
    QFile blocker(AutoBackup::folder().chopped(1));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    cw::MessageBox::setNextAnswer(cw::MessageAnswer::Yes);
    restore(backup);
    const QStringList texts = shownTexts();
    // The question, then the failure; the book still has both rows, so nothing is replaced when
    // its copy cannot be kept.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("数据恢复失败！\r当前帐本的副本无法保存：")))
        << texts[1].toStdString();
    expectDialogKept(backup, QStringLiteral("当前帐本的副本无法保存："));
    EXPECT_EQ(summaries(), (QStringList{QStringLiteral("备份里有"), QStringLiteral("备份后才记")}));
}

TEST_F(RestoreCommand, WhatIsNotASoundDatabaseOfTheProgramIsRefused) {
    addEntry(QStringLiteral("现有"));
    // 101 rows in all, the count each refusal below must leave readable.
    for (int i = 0; i < 100; ++i)
        addEntry(QString(300, QLatin1Char('y')));
    const QString backup = backUp();
    const QString folder = install.folder();

    // A text file under a database name.
    QFile text(folder + QStringLiteral("文本.mdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray("这不是数据库。\n").repeated(500));
    text.close();
    // The first half of the backup's bytes.
    QFile truncated(folder + QStringLiteral("截断.mdb"));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    truncated.write(contentOf(backup).left(contentOf(backup).size() / 2));
    truncated.close();
    // A real database whose only table is songs, none of the program's tables.
    cw::test::execOn(folder + QStringLiteral("别的程序.mdb"),
                     QStringLiteral("CREATE TABLE songs (ID INTEGER PRIMARY KEY, title TEXT);"
                                    "INSERT INTO songs (title) VALUES ('a');"));

    const QString newer = folder + QStringLiteral("新版本.mdb");
    ASSERT_TRUE(QFile::copy(backup, newer));
    // A copy of the backup with user_version set to 99, which the restore refuses as a newer
    // version.
    cw::test::execOn(newer, QStringLiteral("PRAGMA user_version = 99"));

    // Each refusal keeps the usual first line and says why below it.
    const struct {
        const char* name;
        const char* reason;
        cw::FileFaults::Fault fault;
    } cases[] = {
        {"文本.mdb", "不是数据库文件", cw::FileFaults::Fault::None},
        {"截断.mdb", "已损坏", cw::FileFaults::Fault::None},
        {"别的程序.mdb", "不是本程序的数据库", cw::FileFaults::Fault::None},
        {"不存在.mdb", "不存在", cw::FileFaults::Fault::None},
        {"新版本.mdb", "更新版本", cw::FileFaults::Fault::None},
        {"备份.mdb", "磁盘空间不足", cw::FileFaults::Fault::DiskFull},
        {"备份.mdb", "没有权限", cw::FileFaults::Fault::NoPermission},
    };
    const QByteArray live = contentOf(install.databasePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(c.reason);
        cw::MessageBox::clearShown();
        // A sound file is asked about before anything is written; the failure comes after Yes.
        const bool sound = c.fault != cw::FileFaults::Fault::None;
        if (sound)
            cw::MessageBox::setNextAnswer(cw::MessageAnswer::Yes);
        cw::FileFaults::inject(c.fault, 4096);
        restore(folder + QString::fromUtf8(c.name));
        cw::FileFaults::clear();
        if (sound) {
            const QStringList texts = shownTexts();
            ASSERT_EQ(texts.size(), 2) << texts.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(texts[0].startsWith(QStringLiteral("当前帐本的全部数据将被替换为")));
            EXPECT_TRUE(texts[1].startsWith(QStringLiteral("数据恢复失败！\r")));
            EXPECT_TRUE(texts[1].contains(QString::fromUtf8(c.reason))) << texts[1].toStdString();
        } else {
            expectFailure(QStringLiteral("数据恢复失败！"), QString::fromUtf8(c.reason));
        }
        // Every refusal keeps the dialog open with the chosen name and the reason, leaves the live
        // file as it was, and leaves the 101 rows readable.
        expectDialogKept(folder + QString::fromUtf8(c.name), QString::fromUtf8(c.reason));
        EXPECT_EQ(contentOf(install.databasePath()), live);
        EXPECT_EQ(summaries().size(), 101);
    }
}

// The person reads Chinese only: the engine's own words are kept for the box's details part.
TEST_F(RestoreCommand, TheEnginesEnglishGoesToTheDetailsNotTheText) {
    // A text file named .mdb fails in the engine, whose English message may only reach the box's
    // details.
    QFile text(install.folder() + QStringLiteral("记事.mdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray("这不是数据库。\n").repeated(500));
    text.close();
    restore(text.fileName());
    const cw::MessageRequest box = onlyMessage();
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("数据恢复失败！\r"))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("不是数据库文件"))) << box.text.toStdString();
    EXPECT_FALSE(box.text.contains(QStringLiteral("database"))) << box.text.toStdString();
    EXPECT_FALSE(box.text.contains(cw::kDetailsMark));
    // The engine's own message is kept word for word in details.
    EXPECT_EQ(box.details, QStringLiteral("file is not a database"));
    expectDialogKept(text.fileName(), QStringLiteral("不是数据库文件"));
    // The dialog's own reason text holds no English either.
    EXPECT_FALSE(afterOk.why.contains(QStringLiteral("database"))) << afterOk.why.toStdString();
}

// A copy made by the version before the statement import and the categories is restored and brought up to this
// version when the program opens it again; a copy of a later version is refused.
TEST_F(RestoreCommand, AnOlderCopyIsUpgradedAtItsFirstOpenAndANewerOneIsRefused) {
    addEntry(QStringLiteral("旧版本的账"));
    const QString older = backUp();
    const QString newer = install.folder() + QStringLiteral("新版本.mdb");
    ASSERT_TRUE(QFile::copy(older, newer));
    // makeOlderBook(older, 1) rewrites the backup as an older book; the second copy is marked
    // kSchemaVersion + 1, one past this program's version.
    cw::test::makeOlderBook(older, 1);
    cw::test::execOn(newer, QStringLiteral("PRAGMA user_version = %1;").arg(kSchemaVersion + 1));
    // This row is in neither copy, so it must be gone after the restore.
    addEntry(QStringLiteral("之后记的"));

    cw::MessageBox::setNextAnswer(cw::MessageAnswer::Yes);
    restore(older);
    ASSERT_EQ(shownTexts().size(), 2) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shownTexts().last().startsWith(QStringLiteral("数据恢复成功！")));
    EXPECT_EQ(summaries(), QStringList{QStringLiteral("旧版本的账")});
    int version = 0;
    // The restored file reports kSchemaVersion, and the ImportedRow table and jz's CategoryID
    // column can be queried, so the upgrade ran when the connection was reopened.
    ASSERT_TRUE(cw::data::DatabaseFile::readVersion(install.databasePath(), &version).isOk());
    EXPECT_EQ(version, kSchemaVersion);
    EXPECT_TRUE(fmdm->SysConn->execute(QStringLiteral("select count(KeyDigest) from ImportedRow")).isOk());
    EXPECT_TRUE(fmdm->SysConn->execute(QStringLiteral("select count(CategoryID) from jz")).isOk());

    const QByteArray live = contentOf(install.databasePath());
    cw::MessageBox::clearShown();
    // No answer is set because the newer copy is refused before any question, leaving exactly one
    // box.
    restore(newer);
    expectFailure(QStringLiteral("数据恢复失败！"), QStringLiteral("更新版本"));
    EXPECT_EQ(contentOf(install.databasePath()), live);
}

TEST_F(RestoreCommand, OkWithoutAChosenFileSaysWhatIsMissingAndKeepsTheDialogOpen) {
    addEntry(QStringLiteral("现有"));
    QSignalSpy closings(fmdm->SysConn, &cw::data::Connection::afterDisconnect);
    bool stayedOpen = false;
    bool toldByTheDialog = false;
    // The dialog is driven by hand so the test can look at it while it is still open, after 确定 is
    // pressed with no file chosen.
    cw::test::onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TfmDataHF*>(modal);
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->btn4, Qt::LeftButton);
        stayedOpen = dialog->isVisible();
        // The hint box must be owned by the restore dialog, not the main window.
        toldByTheDialog =
            !cw::MessageBox::shown().isEmpty() && cw::MessageBox::shown().first().owner == dialog;
        QTest::mouseClick(dialog->btn5, Qt::LeftButton);
    });
    window->RunCommand(62, QStringLiteral("数据恢复"));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(cw::MessageBox::shown().size(), 1);
    EXPECT_EQ(cw::MessageBox::shown().first().text, QStringLiteral("请先点击右边的按钮，选择要恢复的文件。"));
    EXPECT_TRUE(toldByTheDialog);
    // No disconnect: the connection is not closed when no file was chosen.
    EXPECT_EQ(closings.count(), 0);
    EXPECT_EQ(summaries(), QStringList{QStringLiteral("现有")});
}

TEST_F(RestoreCommand, CancelDoesNothing) {
    addEntry(QStringLiteral("现有"));
    const QString backup = backUp();
    // A docked page and a blank web page are set up; even a cancelled restore closes the page and
    // sends wbClientWeb back to pages/home.html.
    const QPointer<QWidget> page = new QLabel(QStringLiteral("页面"));
    window->DockPage(page);
    window->wbClientWeb->navigate(QString());
    QSignalSpy closings(fmdm->SysConn, &cw::data::Connection::afterDisconnect);
    // 取消 after choosing a file shows no box and never disconnects.
    restore(backup, false);
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
    EXPECT_EQ(closings.count(), 0);
    EXPECT_TRUE(page.isNull());
    EXPECT_EQ(window->wbClientWeb->currentAddress(), pageAddress(QStringLiteral("pages/home.html")));
}

} // namespace
