// The restore dialog and the restore command (code 62).
#include "main/maintenance/uDataHF.h"
#include "tests/main/maintenance/MaintenanceFixture.h"
#include "tests/support/Files.h"

#include <QLineEdit>

namespace {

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
    EXPECT_EQ(cw::FileDialog::asked().first().kind, cw::FileDialogRequest::Kind::Open);
    EXPECT_EQ(cw::FileDialog::asked().first().filter, QStringLiteral("数据文件|*.mdb"));
}

class RestoreCommand : public MaintenanceFixture {
protected:
    void restore(const QString& chosen, bool ok = true) {
        answerFileDialog(chosen, ok);
        window->RunCommand(62, QStringLiteral("数据恢复"));
    }

    // A backup of the database as it is now, made by the backup command.
    QString backUp() {
        const QString target = install.folder() + QStringLiteral("备份.mdb");
        answerFileDialog(target);
        window->RunCommand(61, QStringLiteral("数据备份"));
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("数据备份成功！")});
        cw::MessageBox::clearShown();
        return target;
    }
};

TEST_F(RestoreCommand, ARestoredBackupBringsItsRowsBack) {
    addEntry(QStringLiteral("备份里有"));
    const QString backup = backUp();
    addEntry(QStringLiteral("备份后才记"));
    ASSERT_EQ(summaries(), (QStringList{QStringLiteral("备份里有"), QStringLiteral("备份后才记")}));

    restore(backup);
    expectOutcome(QStringLiteral("数据恢复成功！"));
    EXPECT_EQ(summaries(), QStringList{QStringLiteral("备份里有")});
    EXPECT_TRUE(fmdm->tblsyspass->isOpen());
}

TEST_F(RestoreCommand, WhatIsNotASoundDatabaseOfTheProgramIsRefused) {
    addEntry(QStringLiteral("现有"));
    for (int i = 0; i < 100; ++i)
        addEntry(QString(300, QLatin1Char('y')));
    const QString backup = backUp();
    const QString folder = install.folder();

    QFile text(folder + QStringLiteral("文本.mdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray("这不是数据库。\n").repeated(500));
    text.close();
    QFile truncated(folder + QStringLiteral("截断.mdb"));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    truncated.write(contentOf(backup).left(contentOf(backup).size() / 2));
    truncated.close();
    cw::test::execOn(folder + QStringLiteral("别的程序.mdb"),
                     QStringLiteral("CREATE TABLE songs (ID INTEGER PRIMARY KEY, title TEXT);"
                                    "INSERT INTO songs (title) VALUES ('a');"));

    const QString newer = folder + QStringLiteral("新版本.mdb");
    ASSERT_TRUE(QFile::copy(backup, newer));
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
        cw::FileFaults::inject(c.fault, 4096);
        restore(folder + QString::fromUtf8(c.name));
        cw::FileFaults::clear();
        expectFailure(QStringLiteral("数据恢复失败！"), QString::fromUtf8(c.reason));
        EXPECT_EQ(contentOf(install.databasePath()), live);
        EXPECT_EQ(summaries().size(), 101);
    }
}

// A copy made by the version before the statement import is restored and brought up to this
// version when the program opens it again; a copy of a later version is refused.
TEST_F(RestoreCommand, AnOlderCopyIsUpgradedAtItsFirstOpenAndANewerOneIsRefused) {
    addEntry(QStringLiteral("旧版本的账"));
    const QString older = backUp();
    const QString newer = install.folder() + QStringLiteral("新版本.mdb");
    ASSERT_TRUE(QFile::copy(older, newer));
    cw::test::execOn(
        older, QStringLiteral("DROP TABLE ImportedRow; DROP TABLE ImportBatch; PRAGMA user_version = 1;"));
    cw::test::execOn(newer, QStringLiteral("PRAGMA user_version = %1;").arg(kSchemaVersion + 1));
    addEntry(QStringLiteral("之后记的"));

    restore(older);
    expectOutcome(QStringLiteral("数据恢复成功！"));
    EXPECT_EQ(summaries(), QStringList{QStringLiteral("旧版本的账")});
    int version = 0;
    ASSERT_TRUE(cw::data::DatabaseFile::readVersion(install.databasePath(), &version).isOk());
    EXPECT_EQ(version, kSchemaVersion);
    EXPECT_TRUE(fmdm->SysConn->execute(QStringLiteral("select count(*) from ImportedRow")).isOk());

    const QByteArray live = contentOf(install.databasePath());
    cw::MessageBox::clearShown();
    restore(newer);
    expectOutcome(QStringLiteral("数据恢复失败！"));
    EXPECT_EQ(contentOf(install.databasePath()), live);
}

TEST_F(RestoreCommand, OkWithoutAChosenFileFailsAndCancelDoesNothing) {
    addEntry(QStringLiteral("现有"));
    restore(QString());
    expectFailure(QStringLiteral("数据恢复失败！"), QStringLiteral("没有选择要恢复的文件"));
    EXPECT_EQ(summaries(), QStringList{QStringLiteral("现有")});

    cw::MessageBox::clearShown();
    const QString backup = backUp();
    const QPointer<QWidget> page = new QLabel(QStringLiteral("页面"));
    window->DockPage(page);
    window->wbClientWeb->navigate(QString());
    QSignalSpy closings(fmdm->SysConn, &cw::data::Connection::afterDisconnect);
    restore(backup, false);
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
    EXPECT_EQ(closings.count(), 0);
    EXPECT_TRUE(page.isNull());
    EXPECT_EQ(window->wbClientWeb->currentAddress(), pageAddress(QStringLiteral("pages/home.html")));
}

} // namespace
