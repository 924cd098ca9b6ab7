// The main window: building the bar, menu and tool bar from ToolsList, key preview with the
// access word, the help key, closing, and the registration for the updater.
#include "main/events/uNoteTX.h"
#include "main/journal/EntryDialogOpen.h"
#include "main/journal/uJz.h"
#include "main/shell/uSetUp.h"
#include "platform/web/WebPane.h"
#include "platform/widgets/NavBar.h"
#include "platform/widgets/NavBarHeader.h"
#include "tests/main/shell/MainWindowFixture.h"
#include "tests/main/shell/NavBarCaptions.h"
#include "tests/support/Gui.h"

#include <QAccessible>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Scans the bar's groups in order and returns the first whose caption matches, or nullptr when
// none does. Callers that use the result directly, such as the tag check in the first test, rely
// on the caption being present.
const cw::NavBarGroup* header(const TfmMain_TY& w, const QString& caption) {
    for (const cw::NavBarGroup* h : w.mpr->headers())
        if (h->caption() == caption)
            return h;
    return nullptr;
}

// Returns the texts of the menu bar's top actions in their order, so they can be compared
// one-to-one with the bar's header captions.
QStringList menuTitles(const TfmMain_TY& w) {
    QStringList titles;
    for (const QAction* action : w.mm1->actions())
        titles.append(action->text());
    return titles;
}

// Collects the entries of every top action that has the given text and a submenu. Two tops with
// the same title would have their entries joined, and a title with no match gives an empty list.
QStringList menuEntries(const TfmMain_TY& w, const QString& title) {
    QStringList entries;
    for (const QAction* action : w.mm1->actions())
        if (action->text() == title && action->menu())
            for (const QAction* entry : action->menu()->actions())
                entries.append(entry->text());
    return entries;
}

// Every caption the bar and the menu show, at any level.
QStringList everyNavigationCaption(const TfmMain_TY& w) {
    // Gathers headers, menu titles, each group's items and the menu entries under each header's
    // caption, so one contains() check covers every level of both the bar and the menu.
    QStringList all = headerCaptions(*w.mpr) + menuTitles(w);
    for (const cw::NavBarGroup* h : w.mpr->headers())
        all += itemCaptions(h) + menuEntries(w, h->caption());
    return all;
}

using MainWindowTest = MainWindowFixture;

// With the fixture's starter ToolsList, the bar and the menu must list the same four tops in the
// same order and the same help entries. Every group starts closed, and no message box appears
// while the window is built.
TEST_F(MainWindowTest, StarterNavigationBuildsBarAndMenuWithGroupsClosed) {
    TfmMain_TY& w = makeWindow();
    const QStringList tops{QStringLiteral("日常记账"), QStringLiteral("事件提醒"), QStringLiteral("系统维护"),
                           QStringLiteral("帮助信息")};
    EXPECT_EQ(headerCaptions(*w.mpr), tops);
    EXPECT_EQ(menuTitles(w), tops);
    const QStringList help{QStringLiteral("操作帮助"), QStringLiteral("理财常识"), QStringLiteral("快速入门"),
                           QStringLiteral("关于本软件")};
    EXPECT_EQ(itemCaptions(header(w, QStringLiteral("帮助信息"))), help);
    EXPECT_EQ(menuEntries(w, QStringLiteral("帮助信息")), help);
    for (const cw::NavBarGroup* h : w.mpr->headers())
        EXPECT_FALSE(h->isExpanded()) << h->caption().toStdString();
    // The header carries its top row's code as its tag.
    EXPECT_EQ(header(w, QStringLiteral("日常记账"))->tag(), 1);
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
}

// Hiding the top row removes its header, its menu title and its children from both bar and menu.
// The tool bar is filled separately, so a child's button stays.
TEST_F(MainWindowTest, HiddenTopRowHidesItsGroupMenuAndChildrenButNotTheirToolButtons) {
    install.exec(QStringLiteral("UPDATE ToolsList SET vi=0 WHERE ID=2"));
    TfmMain_TY& w = makeWindow();
    const QStringList all = everyNavigationCaption(w);
    for (const QString& gone :
         {QStringLiteral("事件提醒"), QStringLiteral("日常事件"), QStringLiteral("纪念日")})
        EXPECT_FALSE(all.contains(gone)) << gone.toStdString();
    QStringList buttons;
    for (const QAction* action : w.tlb1->actions())
        buttons.append(action->text());
    EXPECT_TRUE(buttons.contains(QStringLiteral("日常事件")));
}

TEST_F(MainWindowTest, ChildrenBelongToTheirParentsCodeNotItsRowKey) {
    // A top row whose ID differs from its code, a child naming the ID, one naming the code and a
    // hidden one naming the code.
    install.exec(QStringLiteral("INSERT INTO ToolsList (ID, PID, Caption, iType, vi) VALUES "
                                "(9, 0, '测试组', 7, 1), (901, 9, '按行号', 22, 1), "
                                "(902, 7, '按代码', 23, 1), (903, 7, '隐藏的', 24, 0)"));
    // 测试组 has ID 9 but code 7. Row 901 names the ID, so it is left out; 902 names the code and is
    // listed; 903 names the code but is hidden.
    TfmMain_TY& w = makeWindow();
    EXPECT_EQ(itemCaptions(header(w, QStringLiteral("测试组"))), QStringList{QStringLiteral("按代码")});
    EXPECT_EQ(menuEntries(w, QStringLiteral("测试组")), QStringList{QStringLiteral("按代码")});
    // everyNavigationCaption is checked, so the row must not have landed under any other group or
    // menu either.
    EXPECT_FALSE(everyNavigationCaption(w).contains(QStringLiteral("按行号")));
    EXPECT_FALSE(everyNavigationCaption(w).contains(QStringLiteral("隐藏的")));
}

// Buttons follow ascending isBtn: ID 102 (isBtn 1), then 103 (isBtn 2), then 101 (isBtn 3). This
// gives captions 银行存款, 投资帐户, 现金帐户 and codes 13, 14, 11. The k-th button takes image k of il1,
// whatever its row.
TEST_F(MainWindowTest, ToolBarReadsInAscendingOrderWithPicturesByPosition) {
    // Every row is cleared first, so only these three rows get a button; a row with isBtn 0 gets
    // none.
    install.exec(QStringLiteral(
        "UPDATE ToolsList SET isBtn=0; UPDATE ToolsList SET isBtn=3 WHERE ID=101; "
        "UPDATE ToolsList SET isBtn=1 WHERE ID=102; UPDATE ToolsList SET isBtn=2 WHERE ID=103"));
    TfmMain_TY& w = makeWindow();
    const QList<QAction*> buttons = w.tlb1->actions();
    // The loop below indexes three buttons, so a different count stops the test before it can
    // index out of range.
    ASSERT_EQ(buttons.size(), 3);
    const QString captions[] = {QStringLiteral("银行存款"), QStringLiteral("投资帐户"),
                                QStringLiteral("现金帐户")};
    const int codes[] = {13, 14, 11};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(buttons[k]->text(), captions[k]);
        EXPECT_EQ(buttons[k]->data().toInt(), codes[k]);
        // Equal cache keys show the icon is the list's image at the button's position, not one
        // picked by the row.
        EXPECT_EQ(buttons[k]->icon().cacheKey(), w.il1[k].cacheKey());
        auto* button = qobject_cast<QToolButton*>(w.tlb1->widgetForAction(buttons[k]));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    }
}

// Each way in (a header click, an item click, a menu entry, a tool button) runs the command and
// puts the item's caption into status field 0.
TEST_F(MainWindowTest, EveryKindOfItemRunsItsCommandWithItsCaption) {
    TfmMain_TY& w = showWindow();
    const auto status = [&w] { return w.StatusText(0); };

    // Index 2 is 系统维护 in the starter order.
    cw::NavBarGroup* maintenance = w.mpr->headers().at(2);
    QTest::mouseClick(maintenance->header(), Qt::LeftButton);
    EXPECT_EQ(status(), QStringLiteral("当前操作：系统维护"));
    QCoreApplication::processEvents(); // lays the opened group out

    // The password dialog opens; closing it changes nothing.
    cw::test::onNextModal([](QWidget* dialog) { dialog->close(); });
    // The fourth item of the maintenance group is 修改密码; the modal hook above closes what it opens.
    QTest::mouseClick(maintenance->items().at(3), Qt::LeftButton);
    EXPECT_EQ(status(), QStringLiteral("当前操作：修改密码"));

    // Entry 1 of the help menu is 理财常识, going by the starter list checked in the first test.
    for (QAction* top : w.mm1->actions())
        if (top->text() == QStringLiteral("帮助信息"))
            top->menu()->actions().at(1)->trigger();
    EXPECT_EQ(status(), QStringLiteral("当前操作：理财常识"));

    // The button widget is clicked rather than the action triggered, so the tool bar's own path is
    // what runs. Button 1 is 银行存款 in the starter order.
    QTest::mouseClick(w.tlb1->widgetForAction(w.tlb1->actions().at(1)), Qt::LeftButton);
    EXPECT_EQ(status(), QStringLiteral("当前操作：银行存款"));
}

// Tool tips are read from the button widgets in tool bar order, one per button.
TEST_F(MainWindowTest, ToolButtonsTellWhatTheyDoAndTheHelpEntryShowsItsKey) {
    TfmMain_TY& w = showWindow();
    QStringList tips;
    for (QAction* action : w.tlb1->actions())
        tips << w.tlb1->widgetForAction(action)->toolTip();
    EXPECT_EQ(tips, (QStringList{QStringLiteral("打开“现金帐户”的记账页面，记下每一笔收支"),
                                 QStringLiteral("打开“银行存款”的记账页面，记下每一笔收支"),
                                 QStringLiteral("打开“投资帐户”的记账页面，记下每一笔收支"),
                                 QStringLiteral("打开“借贷帐户”的记账页面，记下每一笔收支"),
                                 QStringLiteral("用饼状图和走势图查看所有帐户的余额"),
                                 QStringLiteral("打开“日常事件”页面，查看和记下事件"),
                                 QStringLiteral("把当前帐本备份到一个文件"), QStringLiteral("退出本程序"),
                                 QStringLiteral("在全部帐户中查找记录（Ctrl+Shift+F）")}));

    // value(0) returns nullptr on an empty menu, so the ASSERT below fails cleanly instead of
    // crashing.
    QAction* help = nullptr;
    for (QAction* top : w.mm1->actions()) {
        if (top->text() == QStringLiteral("帮助信息"))
            help = top->menu()->actions().value(0);
    }
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text(), QStringLiteral("操作帮助"));
    EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
    help->trigger();
    EXPECT_EQ(w.StatusText(0), QStringLiteral("当前操作：操作帮助"));
    // F1 itself runs the command once, through the window's own key.
    w.wbClientWeb->navigate(QString());
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(w.wbClientWeb->currentAddress(), pageAddress(QStringLiteral("pages/help.html")));
}

// Header and item both expose their caption as the accessible name and the push button role.
TEST_F(MainWindowTest, NavigationIsNamedForAssistiveTechnology) {
    TfmMain_TY& w = makeWindow();
    const cw::NavBarGroup* money = w.mpr->headers().at(0);
    QAccessibleInterface* h = QAccessible::queryAccessibleInterface(money->header());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->text(QAccessible::Name), QStringLiteral("日常记账"));
    EXPECT_EQ(h->role(), QAccessible::PushButton);
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(money->items().at(0));
    EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("现金帐户"));
    EXPECT_EQ(item->role(), QAccessible::PushButton);
}

// Types `text` and Enter into the window and tells which modal window, if any, opened.
struct TypedResult {
    // The modal's window title; it stays empty when no modal opened.
    QString caption;
    // The modal's class name, taken from its meta object.
    QString className;
    // Whether the modal's parent widget is the main window itself.
    bool ownedByWindow = false;
};

// The timer is queued before typing. If Enter opens a modal, the timer fires inside the modal's
// own event loop, records it and closes it, so the key click can return. Otherwise it fires at the
// processEvents below and finds no modal.
TypedResult typeAndEnter(TfmMain_TY& w, const QString& text) {
    TypedResult result;
    // Runs inside the dialog's own loop if one opens, else at the processEvents below.
    QTimer::singleShot(0, &w, [&result, &w] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            result.caption = modal->windowTitle();
            result.className = QLatin1String(modal->metaObject()->className());
            result.ownedByWindow = modal->parentWidget() == &w;
            modal->close();
        }
    });
    // Keys go to the focused child when there is one, so they travel the same path a person's
    // typing would; otherwise to the window.
    QWidget* target = w.focusWidget() ? w.focusWidget() : &w;
    QTest::keyClicks(target, text);
    QTest::keyClick(target, Qt::Key_Return);
    QCoreApplication::processEvents();
    return result;
}

// Matching ignores letter case but needs the exact word. After every Enter, whether or not it
// matched, the typed buffer is empty.
TEST_F(MainWindowTest, AccessWordOpensTheSettingsViewerInAnyLetterCase) {
    TfmMain_TY& w = showWindow();
    struct Case {
        QString typed;
        bool opens;
    };
    const Case cases[] = {
        {QStringLiteral("SETUP.CASHWREN"), true},   {QStringLiteral("Setup.CashWren"), true},
        {QStringLiteral("xsetup.cashwren"), false}, // a stray character before the word
        {QStringLiteral("setup.cashwre"), false},   {QString(), false},
        {QStringLiteral("setup.cashwren"), true}, // the failed tries were forgotten at their Enter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const TypedResult opened = typeAndEnter(w, c.typed);
        EXPECT_EQ(!opened.caption.isEmpty(), c.opens);
        if (c.opens) {
            EXPECT_EQ(opened.caption, QStringLiteral("参数设置"));
            EXPECT_EQ(opened.className, QStringLiteral("TfmSetup"));
            EXPECT_TRUE(opened.ownedByWindow);
        }
        // The buffer is cleared at each Enter, which is why the last case opens the viewer despite
        // the failed tries before it.
        EXPECT_TRUE(w.TypedKeys.isEmpty());
    }
    // The viewer is deleted once closed, so no TfmSetup child is left under the window.
    EXPECT_TRUE(w.findChildren<TfmSetup*>().isEmpty()); // freed after closing
}

// The window's preview records keys while the focused control still receives them. Text committed
// by an input method is appended as well.
TEST_F(MainWindowTest, KeysReachTheControlThatHasTheFocusToo) {
    TfmMain_TY& w = showWindow();
    auto* edit = new QLineEdit(w.pnl1);
    edit->show();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("abc"));
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    EXPECT_EQ(w.TypedKeys, QStringLiteral("abc"));
    cw::test::commitText(edit, QStringLiteral("记账"));
    EXPECT_EQ(w.TypedKeys, QStringLiteral("abc记账"));

    // A key the focused control ignores travels up through its parents; it counts once.
    w.TypedKeys.clear();
    QWidget* header = w.mpr->headers().at(0)->header();
    header->setFocus();
    QTest::keyClicks(header, QStringLiteral("xy"));
    EXPECT_EQ(w.TypedKeys, QStringLiteral("xy"));
}

// A stored AccessWord makes the built-in word stop working, and the stored one still matches
// whatever its letter case.
TEST_F(MainWindowTest, AccessWordStoredInTheDatabaseReplacesTheBuiltInOne) {
    install.exec(QStringLiteral("INSERT INTO Setting (Name, Value) VALUES ('AccessWord', 'www.example.cn')"));
    TfmMain_TY& w = showWindow();
    EXPECT_TRUE(typeAndEnter(w, QStringLiteral("setup.cashwren")).caption.isEmpty());
    EXPECT_EQ(typeAndEnter(w, QStringLiteral("WWW.EXAMPLE.CN")).caption, QStringLiteral("参数设置"));
}

// With no Setting table, the built-in word works and no error box is shown.
TEST_F(MainWindowTest, DatabaseWithoutTheSettingTableUsesTheBuiltInWordQuietly) {
    install.exec(QStringLiteral("DROP TABLE Setting"));
    TfmMain_TY& w = showWindow();
    EXPECT_EQ(typeAndEnter(w, QStringLiteral("setup.cashwren")).caption, QStringLiteral("参数设置"));
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
}

// Answering No makes close() return false and leaves the window shown. One question is asked,
// owned by the window and with No not the default. Afterwards F1 still runs help, so the help key
// survives a refused close.
TEST_F(MainWindowTest, NoToTheExitQuestionKeepsTheWindowAndItsHelpKey) {
    TfmMain_TY& w = showWindow();
    cw::MessageBox::setNextAnswer(cw::MessageAnswer::No);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(cw::MessageBox::shown().size(), 1);
    EXPECT_EQ(cw::MessageBox::shown().at(0).text, QStringLiteral("确定要退出系统吗？"));
    EXPECT_EQ(cw::MessageBox::shown().at(0).owner, &w);
    EXPECT_FALSE(cw::MessageBox::shown().at(0).defaultNo) << "leaving loses nothing";

    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(w.StatusText(0), QStringLiteral("当前操作：操作帮助"));
    EXPECT_EQ(w.wbClientWeb->currentAddress(), pageAddress(QStringLiteral("pages/help.html")));

    // Yes lets the close go through and hides the window.
    cw::MessageBox::setNextAnswer(cw::MessageAnswer::Yes);
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
}

// F1 is sent to a modal dialog owned by the window. Status field 0 staying empty proves help did
// not run while it was open; after it closes, F1 works again.
TEST_F(MainWindowTest, HelpKeyWaitsWhileAnEntryDialogOrAnyModalDialogIsOpen) {
    TfmMain_TY& w = showWindow();
    QDialog dialog(&w);
    QString statusInsideDialog = QStringLiteral("not run");
    cw::test::onNextModal([&](QWidget* modal) {
        QTest::keyClick(modal, Qt::Key_F1);
        statusInsideDialog = w.StatusText(0);
        modal->close();
    });
    dialog.exec();
    EXPECT_TRUE(statusInsideDialog.isEmpty());

    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(w.StatusText(0), QStringLiteral("当前操作：操作帮助"));

    // The journal page's entry dialog, opened as 添加 opens it: the page holds the help key
    // until the dialog is gone. (An entry already there spares the opening balance question.)
    install.exec(QStringLiteral("INSERT INTO jz (iType, WriteDate, jf) VALUES (11, '2026-01-05', 1)"));
    // Command 11 opens the journal page as a Tfmjz child of the window.
    w.RunCommand(11, QStringLiteral("现金帐户"));
    auto* journal = w.findChild<Tfmjz*>();
    ASSERT_NE(journal, nullptr);
    const QString statusBefore = w.StatusText(0);
    // The status must differ from the help text beforehand, or an equal status afterwards would
    // prove nothing.
    ASSERT_NE(statusBefore, QStringLiteral("当前操作：操作帮助"));
    bool heldInEntryDialog = false;
    QString statusInEntryDialog = QStringLiteral("not run");
    cw::test::onNextModal([&](QWidget* modal) {
        // EntryDialogOpen is read while the entry dialog is open, to show the page set it.
        heldInEntryDialog = EntryDialogOpen;
        QTest::keyClick(modal, Qt::Key_F1);
        // F1 goes both to the dialog and to the main window; neither may run help.
        QTest::keyClick(&w, Qt::Key_F1);
        statusInEntryDialog = w.StatusText(0);
        modal->close();
    });
    journal->aAdd->trigger();
    EXPECT_TRUE(heldInEntryDialog);
    EXPECT_EQ(statusInEntryDialog, statusBefore);
    EXPECT_FALSE(EntryDialogOpen) << "released when the dialog closes";
    // The modal took activation, and the shortcut only answers an active window, so the test waits
    // for activation before pressing F1.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(w.StatusText(0), QStringLiteral("当前操作：操作帮助"));
}

// A failing navigation statement has shown its error; the window asks itself to close once the
// event loop runs, which asks like any close, and it has no help key.
void expectCloseRequest(TfmMain_TY& w) {
    // Showing the window lets its queued close request run. The failing statement's error is
    // expected to be the only box so far.
    w.show();
    ASSERT_EQ(cw::MessageBox::shown().size(), 1);
    EXPECT_EQ(cw::MessageBox::shown().at(0).caption, QStringLiteral("SQL执行错误！"));
    // No tool bar buttons and no QShortcut children: the help key was never created.
    EXPECT_TRUE(w.tlb1->actions().isEmpty());
    EXPECT_TRUE(w.findChildren<QShortcut*>().isEmpty());
    // The answer is set before events run, because the deferred close asks its question during
    // processEvents.
    cw::MessageBox::setNextAnswer(cw::MessageAnswer::Yes);
    QCoreApplication::processEvents();
    // The exit question must be the newest box shown, after the SQL error.
    EXPECT_EQ(MainWindowFixture::shownTexts().last(), QStringLiteral("确定要退出系统吗？"));
    EXPECT_FALSE(w.isVisible());
}

// Without ToolsList the bar's statement fails, so no header is built.
TEST_F(MainWindowTest, FailingBarStatementAsksToCloseWithoutBarOrToolBar) {
    install.exec(QStringLiteral("DROP TABLE ToolsList"));
    TfmMain_TY& w = makeWindow();
    EXPECT_TRUE(w.mpr->headers().isEmpty());
    expectCloseRequest(w);
}

// Renaming isBtn breaks only the tool bar's statement, so the bar keeps its four starter headers.
TEST_F(MainWindowTest, FailingToolBarStatementAsksToCloseKeepingTheBar) {
    install.exec(QStringLiteral("ALTER TABLE ToolsList RENAME COLUMN isBtn TO isButton"));
    TfmMain_TY& w = makeWindow();
    EXPECT_EQ(w.mpr->headers().size(), 4);
    expectCloseRequest(w);
}

// Two passes, each with one event dated today: code 52 must not bring up the reminder and code 51
// must. Each pass creates its own fmdm and fmNoteTx. It releases them with fmdm last, after the
// window that used it is reset.
TEST_F(MainWindowTest, FirstShowingLoadsBothPanesAndRemindsOfTodaysEventsOfCode51Only) {
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    struct Case {
        int code;
        bool reminds;
    };
    for (const Case c : {Case{52, false}, Case{51, true}}) {
        SCOPED_TRACE(c.code);
        // jz is emptied first, so only this pass's row can cause a reminder.
        install.exec(QStringLiteral("DELETE FROM jz; INSERT INTO jz (iType, Caption, WriteDate, NoteDate) "
                                    "VALUES (%1, '交房租', '%2', '%2')")
                         .arg(c.code)
                         .arg(today));
        fmdm = new Tfmdm;
        fmNoteTx = new TfmNoteTx;
        TfmMain_TY& w = showWindow();
        EXPECT_EQ(w.wbTopWeb->currentAddress(), pageAddress(QStringLiteral("pages/banner.html")));
        EXPECT_EQ(w.wbClientWeb->currentAddress(), pageAddress(QStringLiteral("pages/home.html")));
        // fmNoteTx is visible only when today's event has code 51.
        EXPECT_EQ(fmNoteTx->isVisible(), c.reminds);
        delete fmNoteTx;
        fmNoteTx = nullptr;
        window.reset();
        delete fmdm;
    }
}

// A book may name any address for the banner and the home page, and a book can come from
// anywhere: what lies outside the program's folder or is no web page never loads. The pane stays
// empty and the status bar says why, once: showing the home page again does not repeat it.
TEST_F(MainWindowTest, StartPageOutsideTheFolderOrOfAnotherSchemeShowsTheEmptyPageAndOneReason) {
    const QString outside = QStringLiteral("：本地页面只能来自本程序的文件夹。");
    const QString scheme = QStringLiteral("：只能打开本程序文件夹中的页面或 http、https 网页。");
    struct Case {
        int code; // 2: the banner, 3: the home page
        QString url;
        bool local;
        QString reason;
    };
    // The backslash path climbs out of the folder; its reason quotes the address with forward
    // slashes. A file address with loc 0 gets the outside-folder reason. Addresses of other
    // schemes get the scheme reason. The last case refuses the banner instead of the home page.
    const Case cases[] = {
        {3, QStringLiteral("pages\\..\\..\\..\\..\\etc\\passwd"), true,
         QStringLiteral("已拒绝打开“") + pageAddress(QStringLiteral("pages/../../../../etc/passwd")) +
             QStringLiteral("”") + outside},
        {3, QStringLiteral("file:///etc/passwd"), false,
         QStringLiteral("已拒绝打开“file:///etc/passwd”") + outside},
        {3, QStringLiteral("javascript:fetch(\'file:///etc/passwd\')"), false,
         QStringLiteral("已拒绝打开“javascript:fetch('file:///etc/passwd')”") + scheme},
        {3, QStringLiteral("data:text/html,<b>x</b>"), false,
         QStringLiteral("已拒绝打开“data:text/html,<b>x</b>”") + scheme},
        {2, QStringLiteral("javascript:alert(1)"), false,
         QStringLiteral("已拒绝打开“javascript:alert(1)”") + scheme},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        // Both start pages are reset to their defaults each pass before one is overridden, so an
        // earlier pass cannot leak. Single quotes are doubled to keep the SQL literal intact.
        install.exec(QStringLiteral("UPDATE SetWeb SET Url='pages\\banner.html', loc=1 WHERE iType=2; "
                                    "UPDATE SetWeb SET Url='pages\\home.html', loc=1 WHERE iType=3; "
                                    "UPDATE SetWeb SET Url='%1', loc=%2 WHERE iType=%3")
                         .arg(QString(c.url).replace(QLatin1Char('\''), QLatin1String("''")))
                         .arg(c.local ? 1 : 0)
                         .arg(c.code));
        // The window is made before the spies, so they are attached before showing loads the start
        // pages.
        TfmMain_TY& w = makeWindow();
        cw::WebPane* refusing = c.code == 2 ? w.wbTopWeb : w.wbClientWeb;
        QSignalSpy banner(w.wbTopWeb, &cw::WebPane::refused);
        QSignalSpy client(w.wbClientWeb, &cw::WebPane::refused);
        showWindow();
        EXPECT_TRUE(refusing->currentAddress().isEmpty());
        // Exactly one refusal across both panes.
        EXPECT_EQ(banner.count() + client.count(), 1);
        // Field 2 holds the reason. Field 1 shows the connection to the home page only when the
        // banner was the refused one and the home page loaded.
        EXPECT_EQ(w.StatusText(2), c.reason);
        const QString home = pageAddress(QStringLiteral("pages/home.html"));
        EXPECT_EQ(w.StatusText(1), c.code == 2 ? QStringLiteral("目前已连接到:") + home : QString());
        EXPECT_EQ(w.wbClientWeb->currentAddress(), c.code == 2 ? home : QString());
        EXPECT_TRUE(cw::MessageBox::shown().isEmpty());

        // Running command 1 must not add a second refusal, so the reason is reported once.
        w.RunCommand(1, QStringLiteral("日常记账"));
        EXPECT_EQ(banner.count() + client.count(), 1);
        // The window is released at the end of each pass so the next pass builds its own from the
        // updated SetWeb.
        window.reset();
    }
}

// Listed as a copy of this program file until the person has agreed to leave: the updater the
// upgrade command starts then must not wait for, or keep, a program that is on its way out.
TEST_F(MainWindowTest, TheWindowIsListedForTheUpdaterUntilItCloses) {
    // The registry name matches the window's class name.
    const QString name = QLatin1String(TfmMain_TY::kInstanceName);
    EXPECT_EQ(name, QStringLiteral("TfmMain_TY"));
    TfmMain_TY& w = showWindow();
    EXPECT_EQ(QLatin1String(window->metaObject()->className()), name);
    const QList<qint64> self{QCoreApplication::applicationPid()};
    // Looked up by name and this program's path, the registry lists exactly this process.
    EXPECT_EQ(cw::InstanceRegistry::enumerate(name, QCoreApplication::applicationFilePath()), self);
    cw::MessageBox::setNextAnswer(cw::MessageAnswer::No);
    EXPECT_FALSE(w.close());
    // A refused close keeps the window listed; only an accepted close removes it.
    EXPECT_EQ(cw::InstanceRegistry::enumerate(name), self);
    cw::MessageBox::setNextAnswer(cw::MessageAnswer::Yes);
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(cw::InstanceRegistry::enumerate(name).isEmpty());
}

} // namespace
