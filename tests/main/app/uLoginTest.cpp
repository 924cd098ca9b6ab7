/*
 * Drives the TfmLogin window over a real temporary database with QTest key and mouse events,
 * checking its look, its password check, Enter, Cancel and close, and the site label. showLogin
 * writes the chosen clear text into the pass table before building Tfmdm and setting the global
 * fmdm, then shows the window, waits until it is active so typed keys reach it, and clears the
 * recorded boxes. Each wrong password is expected to raise one information box and leave the
 * window open. A password stored as clear text is expected to be stored hashed after the first
 * good login.
 */
#include "main/app/uLogin.h"
#include "main/app/PasswordStore.h"
#include "main/controls/PimColors.h"
#include "main/controls/PimEdit.h"
#include "main/controls/PimSpeedButton.h"
#include "main/app/uDm.h"
#include "platform/widgets/MessageBox.h"
#include "tests/main/app/StoredPassword.h"
#include "tests/support/TempInstall.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Receives the addresses the login window asks the system to open.
class UrlCatcher final : public QObject {
    Q_OBJECT
public:
    // Addresses in the order the window asked for them.
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// A login window shown over a real database whose stored password the test chooses.
class LoginTest : public ::testing::Test {
protected:
    // The password is written before Tfmdm is built, so the data module's password table opens
    // with it.
    void showLogin(const QString& storedClearText) {
        install.exec(QStringLiteral("UPDATE pass SET pass = '%1'").arg(storedClearText));
        dm = std::make_unique<Tfmdm>();
        fmdm = dm.get();
        login = std::make_unique<TfmLogin>();
        login->show();
        QApplication::setActiveWindow(login.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(login.get()));
        cw::MessageBox::clearShown();
    }
    void TearDown() override {
        login.reset();
        dm.reset();
    }

    // Clearing first makes each try replace the earlier text instead of adding to it; the click
    // goes to the log-in button pimlog.
    void typeAndLogIn(const QString& text) {
        login->PimEdit1->clear();
        QTest::keyClicks(login->PimEdit1, text);
        QTest::mouseClick(login->pimlog, Qt::LeftButton);
    }

    cw::test::TempInstall install;
    std::unique_ptr<Tfmdm> dm;
    std::unique_ptr<TfmLogin> login;
};

TEST_F(LoginTest, ShowsItsControlsAsTheProductDrawsThem) {
    showLogin(QStringLiteral("pw"));
    EXPECT_EQ(login->windowTitle(), QStringLiteral("登录"));
    EXPECT_TRUE(login->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(login->size(), QSize(400, 138));
    EXPECT_EQ(login->lbl3->text(), QStringLiteral("C a s h w r e n"));
    EXPECT_EQ(login->lbl2->text(), login->lbl3->text());
    // lbl2 repeats lbl3's text, offset one pixel right and one down.
    EXPECT_EQ(login->lbl2->pos(), login->lbl3->pos() + QPoint(1, 1));
    EXPECT_EQ(login->lbl1->text(), QStringLiteral("请输入密码："));
    EXPECT_EQ(login->pimlog->text(), QStringLiteral("登录"));
    EXPECT_EQ(login->pimcancel->text(), QStringLiteral("取消"));
    EXPECT_FALSE(login->img1->pixmap().isNull());
    EXPECT_TRUE(login->lbl4->font().underline());
    EXPECT_EQ(login->lbl4->palette().color(QPalette::WindowText), pim::clNavy);

    // The password box has the focus, black on white, and shows stars.
    EXPECT_TRUE(login->PimEdit1->hasFocus());
    EXPECT_EQ(login->PimEdit1->backColor(), pim::clWhite);
    EXPECT_EQ(login->PimEdit1->fontColor(), pim::clBlack);
    QTest::keyClicks(login->PimEdit1, QStringLiteral("ab"));
    EXPECT_EQ(login->PimEdit1->displayText(), QStringLiteral("**"));
}

TEST_F(LoginTest, WrongPasswordsSaySoAndLeaveTheWindowAndTextAsTheyAre) {
    showLogin(QStringLiteral("Secret"));
    // Boxes expected so far; qsizetype matches the type of shown().size().
    qsizetype tries = 0;
    // A different letter case, a trailing blank and unrelated text are all refused, so the
    // comparison is exact.
    for (const QString& wrong : {QStringLiteral("secret"), QStringLiteral("Secret "), QStringLiteral("x")}) {
        typeAndLogIn(wrong);
        ASSERT_EQ(cw::MessageBox::shown().size(), ++tries) << "one box for each try";
        const cw::MessageRequest& box = cw::MessageBox::shown().last();
        EXPECT_EQ(box.text, QStringLiteral("密码输入有误，请重新输入！"));
        EXPECT_EQ(box.caption, QStringLiteral("提示"));
        EXPECT_EQ(box.icon, cw::MessageIcon::Information);
        EXPECT_TRUE(login->isVisible());
        // The window is not accepted, so its result stays Rejected.
        EXPECT_EQ(login->result(), QDialog::Rejected) << "not closed";
        EXPECT_EQ(login->PimEdit1->text(), wrong);
    }
    EXPECT_EQ(cw::MessageBox::shown().size(), 3);
    EXPECT_EQ(StoredPassword(), QStringLiteral("Secret")) << "a failed try changes nothing";
}

// The stored value keeps its blanks: typing "pw" fails with one box, and only " pw " as typed logs
// in.
TEST_F(LoginTest, APasswordWithBlanksAtItsEndsOpensOnlyAsTyped) {
    showLogin(QStringLiteral(" pw "));
    typeAndLogIn(QStringLiteral("pw"));
    EXPECT_TRUE(login->isVisible());
    typeAndLogIn(QStringLiteral(" pw "));
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(login->result(), QDialog::Accepted);
    EXPECT_EQ(cw::MessageBox::shown().size(), 1);
}

// The pass row holds clear text. After a good login the stored value starts with the argon2id
// prefix and verifies against the same text.
TEST_F(LoginTest, ClearTextFromAnOlderFileIsAcceptedAndThenStoredHashed) {
    showLogin(QStringLiteral("abc"));
    typeAndLogIn(QStringLiteral("abc"));
    EXPECT_EQ(login->result(), QDialog::Accepted);
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
    const QString stored = StoredPassword();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(PasswordStore::verify(stored, QStringLiteral("abc")));

    // The next login checks against the hash.
    login = std::make_unique<TfmLogin>();
    login->show();
    typeAndLogIn(QStringLiteral("abc"));
    EXPECT_EQ(login->result(), QDialog::Accepted);
    EXPECT_EQ(StoredPassword(), stored) << "a current hash is left alone";
}

// Enter in the password box does what 登录 does: a wrong password is said and the window stays;
// the right one logs in.
TEST_F(LoginTest, EnterInThePasswordBoxLogsIn) {
    showLogin(QStringLiteral("pw"));
    QTest::keyClicks(login->PimEdit1, QStringLiteral("wrong"));
    QTest::keyClick(login->PimEdit1, Qt::Key_Return);
    EXPECT_TRUE(login->isVisible());
    ASSERT_EQ(cw::MessageBox::shown().size(), 1);
    EXPECT_EQ(cw::MessageBox::shown().first().text, QStringLiteral("密码输入有误，请重新输入！"));
    EXPECT_EQ(login->PimEdit1->text(), QStringLiteral("wrong"));
    EXPECT_TRUE(login->PimEdit1->hasFocus());

    login->PimEdit1->clear();
    QTest::keyClicks(login->PimEdit1, QStringLiteral("pw"));
    // The keypad Enter key, sent with its keypad modifier, must act like Return.
    QTest::keyClick(login->PimEdit1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(login->result(), QDialog::Accepted);
    EXPECT_EQ(cw::MessageBox::shown().size(), 1);
}

// The stars of a long password show whole, and the buttons stay clear of the box.
TEST_F(LoginTest, ThePasswordBoxShowsALongPasswordWhole) {
    showLogin(QStringLiteral("pw"));
    // Twenty characters, which the box must show as stars without cutting any off.
    const QString typed(20, QLatin1Char('x'));
    QTest::keyClicks(login->PimEdit1, typed);
    // The stars' drawn width must stay under the box width minus 8 pixels.
    const int written = login->PimEdit1->fontMetrics().horizontalAdvance(login->PimEdit1->displayText());
    EXPECT_LT(written, login->PimEdit1->width() - 8);
    for (QWidget* button : {static_cast<QWidget*>(login->pimlog), static_cast<QWidget*>(login->pimcancel)}) {
        EXPECT_FALSE(button->geometry().intersects(login->PimEdit1->geometry()));
        EXPECT_TRUE(login->rect().contains(button->geometry()));
    }
}

TEST_F(LoginTest, CancelAndTheCloseKeyRefuse) {
    showLogin(QStringLiteral("pw"));
    // The result is set to Accepted first, so a Rejected result afterwards shows that Cancel set
    // it.
    login->setResult(QDialog::Accepted);
    QTest::mouseClick(login->pimcancel, Qt::LeftButton);
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(login->result(), QDialog::Rejected);

    // The same check again, through close() instead of the Cancel button.
    login->show();
    login->setResult(QDialog::Accepted);
    login->close();
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(login->result(), QDialog::Rejected);
}

TEST_F(LoginTest, TheSiteLabelOpensTheSiteAndTheWindowStays) {
    showLogin(QStringLiteral("pw"));
    UrlCatcher catcher;
    // http addresses go to catcher's open slot instead of the system browser; the handler is
    // removed straight after, so later tests are not affected.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    QTest::mouseClick(login->lbl4, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first(), QUrl(QStringLiteral("http://www.cashwren.com")));
    // The label shows the same address that siteAddress returns.
    EXPECT_EQ(login->lbl4->text(), TfmLogin::siteAddress());
    EXPECT_TRUE(login->isVisible());
}

} // namespace

#include "uLoginTest.moc"
