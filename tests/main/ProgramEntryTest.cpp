/*
 * Starts the program's entry object inside the test process and checks what it creates, shows and
 * frees for each state of the book: no password, a stored password typed right or refused, a
 * missing or damaged database, a main window that cannot be built, and a run of the message loop.
 * Each test works on its own temporary installation from the fixture. The login window is answered
 * through cw::test::onNextModal, registered before start() because that window comes up during
 * start(). A filter on the application records every window shown, and the record of message boxes
 * is cleared first so each test counts only its own boxes.
 */
#include "main/ProgramEntry.h"
#include "main/app/PasswordStore.h"
#include "main/app/uDm.h"
#include "main/app/uLogin.h"
#include "main/app/uWaitForm.h"
#include "main/controls/PimEdit.h"
#include "main/controls/PimSpeedButton.h"
#include "main/events/uNoteTX.h"
#include "main/shell/uMain.h"
#include "platform/core/FileLock.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/Files.h"
#include "tests/support/Gui.h"
#include "tests/support/TempInstall.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Records every window that is shown while it lives, by object name.
class ShownWindows final : public QObject {
public:
    // Installed on the application object, so it sees Show events of every widget in every window;
    // removed in the destructor so no later test reaches a freed filter.
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    bool contains(const char* name) const { return m_names.contains(QString::fromLatin1(name)); }

protected:
    // Keeps only Show events of top-level windows and ignores child widgets. It returns false, so
    // the event still reaches the window. A window shown twice is recorded twice; contains() only
    // asks whether it was shown at all.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            m_names << watched->objectName();
        return false;
    }

private:
    QStringList m_names;
};

// What the person does with the login window when it comes up.
void answerLogin(std::function<void(TfmLogin*)> action) {
    // ASSERT_NE inside this lambda leaves only the lambda, so a modal window that is not the login
    // window fails the test without calling the action.
    cw::test::onNextModal([action = std::move(action)](QWidget* dialog) {
        auto* login = qobject_cast<TfmLogin*>(dialog);
        ASSERT_NE(login, nullptr) << "the modal window is the login window";
        action(login);
    });
}

// Types the password key by key into the password box, then clicks the log-in button, as a person
// would.
void logIn(TfmLogin* login, const QString& password) {
    QTest::keyClicks(login->PimEdit1, password);
    QTest::mouseClick(login->pimlog, Qt::LeftButton);
}

using cw::test::contentOf;

// Used after the entry is destroyed, to show that nothing was left on screen.
bool anyWindowVisible() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](QWidget* w) { return w->isVisible(); });
}

class ProgramEntryTest : public ::testing::Test {
protected:
    // Boxes recorded by earlier tests would otherwise count against this test's sizes.
    void SetUp() override { cw::MessageBox::clearShown(); }
    void storePassword(const QString& password) {
        // This data module writes into the temporary installation's book and is destroyed at the
        // end of the function, before the test creates its ProgramEntry.
        Tfmdm dm;
        ASSERT_TRUE(PasswordStore::write(dm.tblsyspass, password).isOk());
    }

    cw::test::TempInstall install;
    ShownWindows shown;
};

TEST_F(ProgramEntryTest, WithoutAPasswordNoLoginAndTheWindowsAreCreatedHidden) {
    // Four ways of having no password: an empty value, only blanks, NULL, and no row at all. In
    // every case the start must succeed without a login window.
    const char* noPassword[] = {"UPDATE pass SET pass = ''", "UPDATE pass SET pass = '   '",
                                "UPDATE pass SET pass = NULL", "DELETE FROM pass"};
    for (const char* sql : noPassword) {
        install.exec(QString::fromLatin1(sql));
        // A new entry is made on each round in the same installation and destroyed at the end of
        // the loop body. The checks after the loop rely on this to find the globals null again.
        ProgramEntry entry;
        ASSERT_TRUE(entry.start()) << sql;
        EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Cashwren"));
        ASSERT_NE(fmdm, nullptr);
        ASSERT_NE(fmMain_TY, nullptr);
        ASSERT_NE(fmWaitForm, nullptr);
        ASSERT_NE(fmNoteTx, nullptr);
        // After start() but before the message loop runs, the windows exist but stay hidden;
        // TheMessageLoopShowsTheMainWindow checks that exec() shows the main one.
        EXPECT_FALSE(fmMain_TY->isVisible());
        EXPECT_FALSE(fmWaitForm->isVisible());
        EXPECT_FALSE(fmNoteTx->isVisible());
        EXPECT_FALSE(shown.contains("fmLogin")) << sql;
        EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
    }
    EXPECT_EQ(fmMain_TY, nullptr) << "freed with the entry";
    EXPECT_EQ(fmdm, nullptr);
}

// Copies cut off at an earlier run (the program killed during a compaction, a backup, a write
// of its settings) are removed at the next start, unless another running program still writes
// them; the person's own files stay.
TEST_F(ProgramEntryTest, TheStartRemovesTheLeftoversOfCutOffCopies) {
    const QString folder = install.folder();
    // The last leftover lives in data/backup, so the folder must exist before the files are
    // written.
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("data/backup")));
    const QStringList leftovers = {
        QStringLiteral("~ACPa1b2C3"),
        QStringLiteral("~ACPa1b2C3-journal"), // compaction
        QStringLiteral("data/.main.mdb.Xy12zZ"),
        QStringLiteral("data/.main.mdb.Xy12zZ-journal"),                          // restore
        QStringLiteral("data/.autobackup.state.Qq11qq"),                          // an atomic write
        QStringLiteral("data/backup/.main-20260101-101010.mdb.unchecked.Ab3dE6"), // the automatic backup
    };
    const QStringList kept = {
        QStringLiteral("data/.main.mdb.L1ve00"),         // another running program writes it
        QStringLiteral("data/.main.mdb-journal.Aside1"), // a journal set aside, not a copy
        QStringLiteral("~ACPnotes.txt"),
        QStringLiteral("data/mine.mdb"),
    };
    for (const QString& name : leftovers + kept) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write(QByteArray(4096, 'x'));
    }
    // An exclusive lock held by the test stands for another running program still writing this
    // copy. It stays held past start(), which must leave the file in place.
    cw::FileLock live;
    ASSERT_TRUE(
        live.tryLock(folder + QStringLiteral("data/.main.mdb.L1ve00"), cw::FileLock::Mode::Exclusive));

    ProgramEntry entry;
    ASSERT_TRUE(entry.start());
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFile::exists(folder + name)) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFile::exists(folder + name)) << name.toStdString();
}

// Inside one modal window, the wrong password is tried first: one box with the error text appears
// and the login window stays open. The right password is then typed.
TEST_F(ProgramEntryTest, TheRightPasswordLetsTheProgramGoOn) {
    storePassword(QStringLiteral("pw"));
    answerLogin([](TfmLogin* login) {
        logIn(login, QStringLiteral("bad"));
        EXPECT_TRUE(login->isVisible());
        ASSERT_EQ(cw::MessageBox::shown().size(), 1);
        EXPECT_EQ(cw::MessageBox::shown().first().text, QStringLiteral("密码输入有误，请重新输入！"));
        // keyClicks appends to the field, so without clearing it the second try would be "badpw".
        login->PimEdit1->clear();
        logIn(login, QStringLiteral("pw"));
    });
    ProgramEntry entry;
    ASSERT_TRUE(entry.start());
    EXPECT_TRUE(shown.contains("fmLogin"));
    // The main window is created but not shown by start(); only exec() shows it.
    EXPECT_FALSE(shown.contains("fmMain_TY"));
    EXPECT_NE(fmNoteTx, nullptr);
    EXPECT_NE(fmWaitForm, nullptr);
}

TEST_F(ProgramEntryTest, RefusingTheLoginEndsTheProgramWithoutShowingAnything) {
    // Three ways of refusing: the cancel button, closing the window, and a wrong password sent
    // with Enter followed by closing.
    const std::function<void(TfmLogin*)> refusals[] = {
        [](TfmLogin* login) { QTest::mouseClick(login->pimcancel, Qt::LeftButton); },
        [](TfmLogin* login) { login->close(); },
        [](TfmLogin* login) {
            // Enter with a wrong password is told and leaves the window; then the close key.
            QTest::keyClicks(login->PimEdit1, QStringLiteral("pass"));
            QTest::keyClick(login->PimEdit1, Qt::Key_Return);
            EXPECT_TRUE(login->isVisible());
            ASSERT_FALSE(cw::MessageBox::shown().isEmpty());
            EXPECT_EQ(cw::MessageBox::shown().last().text, QStringLiteral("密码输入有误，请重新输入！"));
            login->close();
        },
    };
    storePassword(QStringLiteral("pw"));
    for (const auto& refuse : refusals) {
        {
            answerLogin(refuse);
            ProgramEntry entry;
            EXPECT_FALSE(entry.start());
            // Refusing is no error: start() returns false with exit code 0, while a damaged
            // database below gives exit code 1.
            EXPECT_EQ(entry.exitCode(), 0);
            EXPECT_EQ(fmWaitForm, nullptr);
            EXPECT_EQ(fmNoteTx, nullptr);
        }
        EXPECT_TRUE(shown.contains("fmLogin"));
        EXPECT_FALSE(shown.contains("fmMain_TY"));
        EXPECT_FALSE(shown.contains("fmNoteTx"));
        EXPECT_FALSE(anyWindowVisible());
        EXPECT_EQ(fmMain_TY, nullptr);
    }
}

TEST_F(ProgramEntryTest, AMissingOrDamagedDatabaseIsReportedAndNothingIsShown) {
    // Each case damages a fresh installation of its own, because the damage cannot be undone
    // before the next case.
    const struct {
        const char* name;
        std::function<void(cw::test::TempInstall&)> damage;
        const char* named; // what the message must name
    } cases[] = {
        {"missing file", [](cw::test::TempInstall& i) { QFile::remove(i.databasePath()); }, "main.mdb"},
        {"not a database",
         [](cw::test::TempInstall& i) {
             QFile f(i.databasePath());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("this is not a database file at all, just some text long enough to be read");
         },
         "main.mdb"},
        {"no password table", [](cw::test::TempInstall& i) { i.exec(QStringLiteral("DROP TABLE pass")); },
         "密码"},
        {"made by a newer version",
         [](cw::test::TempInstall& i) { i.exec(QStringLiteral("PRAGMA user_version = 99")); }, "新版本"},
    };
    for (const auto& c : cases) {
        cw::test::TempInstall fresh;
        c.damage(fresh);
        // Taken after the damage, so the last check shows that the failed start wrote nothing to
        // the file.
        const QByteArray before = contentOf(fresh.databasePath());
        cw::MessageBox::clearShown();
        {
            ProgramEntry entry;
            EXPECT_FALSE(entry.start()) << c.name;
            EXPECT_EQ(entry.exitCode(), 1) << c.name;
        }
        // Exactly one box per case, with an error caption and icon, and text that names the file,
        // the password or the newer version, depending on the case.
        ASSERT_EQ(cw::MessageBox::shown().size(), 1) << c.name;
        const cw::MessageRequest& box = cw::MessageBox::shown().first();
        EXPECT_EQ(box.caption, QStringLiteral("错误")) << c.name;
        EXPECT_EQ(box.icon, cw::MessageIcon::Error) << c.name;
        EXPECT_TRUE(box.text.contains(QString::fromUtf8(c.named)))
            << c.name << ": " << box.text.toStdString();
        EXPECT_FALSE(shown.contains("fmLogin")) << c.name;
        EXPECT_FALSE(anyWindowVisible()) << c.name;
        EXPECT_EQ(fmMain_TY, nullptr);
        EXPECT_EQ(fmdm, nullptr);
        EXPECT_EQ(contentOf(fresh.databasePath()), before) << c.name; // never written to
    }
}

// The window's box has said what is wrong; the start ends there, with the window never shown and
// no second question about quitting.
TEST_F(ProgramEntryTest, AMainWindowThatCannotBeBuiltEndsTheStartAfterItsOneBox) {
    // The caption differs by case: the SQL error caption for a failing statement, the program's
    // name for a missing column it reads.
    const struct {
        const char* name;
        const char* damage;
        const char* caption;
        const char* named;
    } cases[] = {
        {"failing navigation statement", "DROP TABLE ToolsList", "SQL执行错误！", "ToolsList"},
        {"failing tool bar statement", "ALTER TABLE ToolsList DROP COLUMN isBtn", "SQL执行错误！", "isBtn"},
        {"navigation without a column it reads", "ALTER TABLE ToolsList DROP COLUMN vi", "Cashwren", "vi"},
    };
    for (const auto& c : cases) {
        cw::test::TempInstall fresh;
        fresh.exec(QString::fromUtf8(c.damage));
        cw::MessageBox::clearShown();
        {
            ProgramEntry entry;
            EXPECT_FALSE(entry.start()) << c.name;
            EXPECT_EQ(entry.exitCode(), 1) << c.name;
            // Lets queued events run while the entry still lives, so a window shown or a box
            // posted during the failed start is counted by the checks below.
            QCoreApplication::processEvents();
        }
        // Only the window's own box; no question about quitting follows it.
        ASSERT_EQ(cw::MessageBox::shown().size(), 1) << c.name;
        const cw::MessageRequest& box = cw::MessageBox::shown().first();
        EXPECT_EQ(box.caption, QString::fromUtf8(c.caption)) << c.name;
        EXPECT_TRUE(box.text.contains(QString::fromUtf8(c.named)))
            << c.name << ": " << box.text.toStdString();
        EXPECT_FALSE(shown.contains("fmMain_TY")) << c.name;
        EXPECT_FALSE(shown.contains("fmLogin")) << c.name;
        EXPECT_EQ(fmMain_TY, nullptr) << c.name;
    }
}

TEST_F(ProgramEntryTest, TheMessageLoopShowsTheMainWindow) {
    ProgramEntry entry;
    ASSERT_TRUE(entry.start());
    bool visibleInLoop = false;
    // A zero-delay timer fires only once exec() runs the loop. It records whether the main window
    // is visible there and ends the loop with 7. That value coming back from exec() proves the
    // timer ran.
    QTimer::singleShot(0, [&] {
        visibleInLoop = fmMain_TY->isVisible();
        QApplication::exit(7);
    });
    EXPECT_EQ(entry.exec(), 7);
    EXPECT_TRUE(visibleInLoop);
    EXPECT_TRUE(shown.contains("fmMain_TY"));
}

} // namespace
