// The password change dialog and the command that opens it (code 64).
#include "main/app/uSetPass.h"
#include "main/app/PasswordStore.h"
#include "main/controls/PimColors.h"
#include "main/controls/PimEdit.h"
#include "main/controls/PimSpeedButton.h"
#include "tests/main/shell/MainWindowFixture.h"
#include "tests/main/app/StoredPassword.h"
#include "tests/support/Gui.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

// SetUp builds the data module over the install and sets the global fmdm; TearDown destroys any
// dialog before the data module it used.
class SetPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        dm = std::make_unique<Tfmdm>();
        fmdm = dm.get();
        cw::MessageBox::clearShown();
    }
    void TearDown() override {
        dialog.reset();
        dm.reset();
    }

    // The raw value goes into the file, then the connection is closed and reopened, so the
    // password table rereads it.
    void store(const QString& storedValue) {
        install.exec(QStringLiteral("UPDATE pass SET pass = '%1'").arg(storedValue));
        fmdm->SysConn->close();
        ASSERT_TRUE(fmdm->OpenDatabase().isOk());
    }

    // Waiting for the dialog to become active lets focus and keys reach its first box.
    void openDialog() {
        dialog = std::make_unique<TfmSetPass>();
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // Each of the three boxes is cleared, then given its text through commitText, before 确定 is
    // clicked.
    void fillAndConfirm(const QString& old, const QString& first, const QString& second) {
        for (auto [edit, text] :
             {std::pair{dialog->PimEdit1, old}, {dialog->PimEdit2, first}, {dialog->PimEdit3, second}}) {
            edit->clear();
            cw::test::commitText(edit, text);
        }
        QTest::mouseClick(dialog->pimlog, Qt::LeftButton);
    }

    // The dialog closed with the change made, and said so in one box over itself.
    void expectChanged() {
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        const QList<cw::MessageRequest>& shown = cw::MessageBox::shown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first().text, QStringLiteral("密码已修改"));
        EXPECT_EQ(shown.first().caption, QStringLiteral("提示"));
        EXPECT_EQ(shown.first().owner, dialog.get());
        // Cleared so that a later step in the same test, such as the next pass of a loop, starts
        // counting at zero.
        cw::MessageBox::clearShown();
    }

    cw::test::TempInstall install;
    std::unique_ptr<Tfmdm> dm;
    std::unique_ptr<TfmSetPass> dialog;
};

TEST_F(SetPassTest, LooksAsDesigned) {
    openDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("设置密码"));
    EXPECT_EQ(dialog->size(), QSize(392, 136));
    EXPECT_EQ(dialog->lbl1->text(), QStringLiteral("请输入原始密码："));
    EXPECT_EQ(dialog->lbl2->text(), QStringLiteral("请输入新密码："));
    EXPECT_EQ(dialog->lbl3->text(), QStringLiteral("请再次输入新密码："));
    EXPECT_EQ(dialog->pimlog->text(), QStringLiteral("确定"));
    EXPECT_EQ(dialog->pimcancel->text(), QStringLiteral("取消"));
    for (TPimEdit* edit : {dialog->PimEdit1, dialog->PimEdit2, dialog->PimEdit3}) {
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(edit->textType(), TPimEdit::tvAll);
        EXPECT_TRUE(edit->enterAsTab());
        EXPECT_EQ(edit->focusBackColor(), pim::clYellow);
        EXPECT_EQ(edit->focusFontColor(), pim::clBlack);
        EXPECT_FALSE(edit->accessibleName().isEmpty());
    }
    // Every label must end at or left of the first box's left edge.
    for (const QWidget* label : {dialog->lbl1, dialog->lbl2, dialog->lbl3})
        EXPECT_LE(label->geometry().right(), dialog->PimEdit1->geometry().left());

    // The picture is taller than the window: only rows it leaves empty may fall outside.
    const QImage picture = dialog->img1->pixmap().toImage();
    // The scan finds the first and the last row holding any pixel that is not fully transparent;
    // one such pixel ends the row's scan. Example: with img1 at y = -10 and the first such row at
    // 12, -10 + 12 = 2, which is ≥ 0 and passes.
    int first = picture.height();
    int last = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) != 0) {
                first = std::min(first, y);
                last = y;
                break;
            }
        }
    }
    EXPECT_GE(dialog->img1->y() + first, 0);
    EXPECT_LT(dialog->img1->y() + last, dialog->height());
}

// Enter moves the focus on, and the yellow fill follows the focus, leaving the box before it.
TEST_F(SetPassTest, TheFocusedBoxTurnsYellowAndEnterMovesOn) {
    openDialog();
    ASSERT_EQ(QApplication::focusWidget(), dialog->PimEdit1);
    EXPECT_EQ(dialog->PimEdit1->backColor(), pim::clYellow);
    QTest::keyClick(dialog->PimEdit1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog->PimEdit2);
    EXPECT_EQ(dialog->PimEdit2->backColor(), pim::clYellow);
    EXPECT_NE(dialog->PimEdit1->backColor(), pim::clYellow);
    QTest::keyClick(dialog->PimEdit2, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog->PimEdit3);
    // Enter never presses "确定": nothing was checked, nothing said.
    QTest::keyClick(dialog->PimEdit3, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
}

// Each failed check says why and leaves the dialog open with what was typed; the password stays.
TEST_F(SetPassTest, AWrongOldPasswordOrTwoDifferentNewOnesAreRefused) {
    // The old password is compared exactly, including case and blanks; new passwords must match
    // exactly and must both be given.
    const struct {
        const char* name;
        const char* old;
        const char* first;
        const char* second;
        const char* message;
    } cases[] = {
        {"old password in another letter case", "secret", "new", "new", "原始密码错误，请重新输入！"},
        {"old password with a blank more", "Secret ", "new", "new", "原始密码错误，请重新输入！"},
        {"no old password typed", "", "new", "new", "原始密码错误，请重新输入！"},
        {"new passwords differ", "Secret", "new", "New", "新密码设置有误，请重新设置！"},
        {"second new password missing", "Secret", "new", "", "新密码设置有误，请重新设置！"},
    };
    // Secret is stored through PasswordStore, and its stored form is kept so every refusal can be
    // shown to leave it unchanged.
    ASSERT_TRUE(PasswordStore::write(fmdm->tblsyspass, QStringLiteral("Secret")).isOk());
    const QString stored = StoredPassword();
    openDialog();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog stays open between cases, so the boxes from the case before are cleared
        // first.
        cw::MessageBox::clearShown();
        fillAndConfirm(QString::fromUtf8(c.old), QString::fromUtf8(c.first), QString::fromUtf8(c.second));
        ASSERT_EQ(cw::MessageBox::shown().size(), 1);
        const cw::MessageRequest box = cw::MessageBox::shown().first();
        EXPECT_EQ(box.text, QString::fromUtf8(c.message));
        EXPECT_EQ(box.caption, QStringLiteral("提示"));
        EXPECT_EQ(box.icon, cw::MessageIcon::Information);
        // A refusal box has no owner, unlike the box that reports a successful change.
        EXPECT_TRUE(box.owner.isNull());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->PimEdit2->text(), QString::fromUtf8(c.first));
        EXPECT_EQ(StoredPassword(), stored);
    }
}

TEST_F(SetPassTest, TheNewPasswordIsStoredAsASaltedHash) {
    store(QStringLiteral("old clear text")); // from a file of before hashing
    openDialog();
    // The new password holds CJK characters and a blank; verify must accept it only exactly as
    // typed, so a trailing blank fails.
    fillAndConfirm(QStringLiteral("old clear text"), QStringLiteral("新密码 1"), QStringLiteral("新密码 1"));
    expectChanged();
    const QString stored = StoredPassword();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("新密码")));
    EXPECT_TRUE(PasswordStore::verify(stored, QStringLiteral("新密码 1")));
    EXPECT_FALSE(PasswordStore::verify(stored, QStringLiteral("新密码 1 ")));
}

TEST_F(SetPassTest, AnEmptyOrBlankNewPasswordMeansNone) {
    // An empty and an all-blank new password both leave an empty stored value. The dialog is
    // reopened on each pass, and expectChanged clears the boxes between passes.
    for (const QString& newPassword : {QString(), QStringLiteral("   ")}) {
        ASSERT_TRUE(PasswordStore::write(fmdm->tblsyspass, QStringLiteral("Secret")).isOk());
        openDialog();
        fillAndConfirm(QStringLiteral("Secret"), newPassword, newPassword);
        expectChanged();
        EXPECT_EQ(StoredPassword(), QString()); // the next start asks for none
    }
}

TEST_F(SetPassTest, WithoutAPasswordAnEmptyOldOnePasses) {
    // With an empty stored password, an empty old password passes the check.
    store(QString());
    openDialog();
    fillAndConfirm(QString(), QStringLiteral("abc"), QStringLiteral("abc"));
    expectChanged();
    EXPECT_TRUE(PasswordStore::verify(StoredPassword(), QStringLiteral("abc")));
}

TEST_F(SetPassTest, CancelAndTheCloseBoxChangeNothing) {
    ASSERT_TRUE(PasswordStore::write(fmdm->tblsyspass, QStringLiteral("Secret")).isOk());
    const QString stored = StoredPassword();
    openDialog();
    // Text is typed into all three boxes, so Cancel is tested with something that could be saved.
    for (TPimEdit* edit : {dialog->PimEdit1, dialog->PimEdit2, dialog->PimEdit3})
        QTest::keyClicks(edit, QStringLiteral("x"));
    QTest::mouseClick(dialog->pimcancel, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    openDialog();
    dialog->close();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(StoredPassword(), stored);
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
}

class PasswordCommand : public MainWindowFixture {};

TEST_F(PasswordCommand, OpensTheDialogOverTheMainWindowAndKeepsThePage) {
    showWindow();
    // QPointer turns null if the page is deleted, so the final comparison also shows that the page
    // survived.
    const QPointer<QWidget> page = new QLabel(QStringLiteral("页面"));
    window->DockPage(page);
    bool opened = false;
    // The callback runs when the dialog is shown modally and presses Cancel, so the modal run
    // returns and RunCommand can finish.
    cw::test::onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TfmSetPass*>(modal);
        ASSERT_NE(dialog, nullptr);
        opened = true;
        EXPECT_EQ(dialog->parentWidget(), window.get());
        QTest::mouseClick(dialog->pimcancel, Qt::LeftButton);
    });
    // Command 64 opens the password dialog with the main window as its parent.
    window->RunCommand(64, QStringLiteral("修改密码"));
    EXPECT_TRUE(opened);
    EXPECT_EQ(window->CurrentPage, page);
}

} // namespace
