// The main window's command handler: pages, web pages, the status bar, the upgrade and the about
// box.
#include "main/charts/ChartAnnotations.h"
#include "main/charts/uImgTab.h"
#include "platform/web/WebPane.h"
#include "tests/main/shell/MainWindowFixture.h"
#include "tests/support/Gui.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// The window is shown in SetUp, and the message boxes recorded while it showed are cleared so that
// each test sees only its own.
class MainCommandsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        showWindow();
        cw::MessageBox::clearShown();
    }

    // A stand-in page form docked over the client pane.
    QPointer<QWidget> dockPage() {
        auto* page = new QLabel(QStringLiteral("页面"));
        window->DockPage(page);
        page->show();
        return page;
    }

    QString clientAddress() const { return window->wbClientWeb->currentAddress(); }

    void writeUpdater(const QByteArray& content, QFile::Permissions permissions) {
        // The download folder is made first because the installed copy need not have one.
        QDir(install.folder()).mkpath(QStringLiteral("download"));
        QFile file(install.folder() + QStringLiteral("download/down"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // The permissions are set after closing, so a test can leave out the execute bit.
        file.setPermissions(permissions);
    }
};

TEST_F(MainCommandsTest, CodesWithoutACommandOnlyWriteTheStatusBar) {
    for (const int code : {0, 9, 30, 40, 50, 60, 66, 70, 74, 100, -1}) {
        SCOPED_TRACE(code);
        // Command 21 runs first so that panel 1 holds text, which each unknown code is expected to
        // clear.
        window->RunCommand(21, QStringLiteral("理财常识")); // leaves text in panel 1
        const QPointer<QWidget> page = dockPage();
        const QString before = clientAddress();
        // Counts every navigation the client pane starts, so any load by the unknown code shows
        // up.
        QSignalSpy loads(window->wbClientWeb, &cw::WebPane::beforeNavigate);

        window->RunCommand(code, QStringLiteral("某项"));
        EXPECT_EQ(window->StatusText(0), QStringLiteral("当前操作：某项"));
        EXPECT_TRUE(window->StatusText(1).isEmpty());
        EXPECT_EQ(window->CurrentPage, page);
        EXPECT_EQ(clientAddress(), before);
        EXPECT_EQ(loads.count(), 0);
        EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
    }
}

// 分类管理 and 分类规则 open their windows over the page shown, which stays.
TEST_F(MainCommandsTest, CategoryWindowsOpenOverThePage) {
    const struct {
        int code;
        const char* window;
    } cases[] = {{19, "cw::categories::CategoryWindow"}, {20, "cw::categories::RuleWindow"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QPointer<QWidget> page = dockPage();
        QString opened;
        QString title;
        // Records the class and title of the next modal window and closes it, which lets
        // RunCommand return.
        cw::test::onNextModal([&](QWidget* modal) {
            opened = QLatin1String(modal->metaObject()->className());
            title = modal->windowTitle();
            modal->close();
        });
        window->RunCommand(c.code, QStringLiteral("某项"));
        EXPECT_EQ(opened, QLatin1String(c.window));
        EXPECT_EQ(title, c.code == 19 ? QStringLiteral("分类管理") : QStringLiteral("分类规则"));
        EXPECT_EQ(window->CurrentPage, page);
    }
}

TEST_F(MainCommandsTest, PageCommandsFreeThePageAndShowTheirPage) {
    struct Case {
        int code;
        QString address;               // empty: the client pane keeps its page
        const char* newPage = nullptr; // the class of the page docked instead, if any
    };
    const Case cases[] = {
        {1, QStringLiteral("pages/home.html")},
        {7, QStringLiteral("pages/home.html")},
        {16, QString(), "TfmimgTab"},
        {21, QStringLiteral("pages/tips.html")},
        {51, QStringLiteral("pages/home.html"), "TfmNote"},
        {59, QStringLiteral("pages/home.html"), "TfmNote"},
        {73, QStringLiteral("pages/help.html")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The client pane is emptied first so that a case expecting no address does not see one
        // left by the case before.
        window->wbClientWeb->navigate(QString());
        const QPointer<QWidget> page = dockPage();
        window->RunCommand(c.code, QStringLiteral("某页"));
        // Every case frees the docked page.
        EXPECT_TRUE(page.isNull());
        if (c.newPage) {
            ASSERT_TRUE(window->CurrentPage);
            EXPECT_EQ(QLatin1String(window->CurrentPage->metaObject()->className()),
                      QLatin1String(c.newPage));
        } else
            EXPECT_TRUE(window->CurrentPage.isNull());
        // An empty expected address means that the command leaves the pane as it was emptied
        // above.
        EXPECT_EQ(clientAddress(), c.address.isEmpty() ? QString() : pageAddress(c.address));
    }
}

TEST_F(MainCommandsTest, QuickStartPageLoadsBehindTheCurrentPage) {
    const QPointer<QWidget> page = dockPage();
    // Code 72 keeps the docked page and loads the help page behind it.
    window->RunCommand(72, QStringLiteral("快速入门"));
    EXPECT_EQ(window->CurrentPage, page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(clientAddress(), pageAddress(QStringLiteral("pages/help.html#start")));
}

TEST_F(MainCommandsTest, HomePageIsNotReloadedWhileShown) {
    ASSERT_EQ(clientAddress(), pageAddress(QStringLiteral("pages/home.html")));
    QSignalSpy loads(window->wbClientWeb, &cw::WebPane::beforeNavigate);
    // home.html is already shown, so command 1 starts no load.
    window->RunCommand(1, QStringLiteral("日常记账"));
    EXPECT_EQ(loads.count(), 0);
    // The stored address in another letter case names the same page.
    install.exec(QStringLiteral("UPDATE SetWeb SET Url='PAGES\\HOME.HTML' WHERE iType=3"));
    window->RunCommand(2, QStringLiteral("事件提醒"));
    EXPECT_EQ(loads.count(), 0);
}

TEST_F(MainCommandsTest, ClientPaneLoadsWriteTheStatusBar) {
    QStringList seen;
    // Both handlers record panel 1 at the moment their signal fires, giving the text before the
    // load and after it.
    QObject::connect(window->wbClientWeb, &cw::WebPane::beforeNavigate, window.get(),
                     [&] { seen.append(window->StatusText(1)); });
    QObject::connect(window->wbClientWeb, &cw::WebPane::documentComplete, window.get(),
                     [&] { seen.append(window->StatusText(1)); });
    window->RunCommand(72, QStringLiteral("快速入门"));
    const QString address = pageAddress(QStringLiteral("pages/help.html#start"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("将要连接到:") + address + QStringLiteral("，请稍等...."),
                                 QStringLiteral("目前已连接到:") + address}));
    EXPECT_EQ(window->StatusText(0), QStringLiteral("当前操作：快速入门"));

    // The banner pane never writes the status bar.
    window->wbTopWeb->navigate(pageAddress(QStringLiteral("pages/tips.html")));
    EXPECT_EQ(window->StatusText(1), QStringLiteral("目前已连接到:") + address);
}

// A web page command whose row names a missing page or one outside the program's folder leaves
// the client pane empty and says so in Chinese instead of claiming a connection.
TEST_F(MainCommandsTest, WebPageThatCannotBeShownLeavesTheEmptyPageAndSaysWhy) {
    struct Case {
        QString url;
        QString reason;
    };
    // A missing page, and a path whose ".." leaves the program's folder; each reason shows the
    // address with slashes.
    const Case cases[] = {
        {QStringLiteral("pages\\gone.html"), QStringLiteral("找不到页面“") +
                                                 pageAddress(QStringLiteral("pages/gone.html")) +
                                                 QStringLiteral("”。")},
        {QStringLiteral("pages\\..\\..\\secret.html"),
         QStringLiteral("已拒绝打开“") + pageAddress(QStringLiteral("pages/../../secret.html")) +
             QStringLiteral("”：本地页面只能来自本程序的文件夹。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        // The help command takes its address from the ToolsList row for code 73.
        install.exec(QStringLiteral("UPDATE ToolsList SET Url='%1' WHERE iType=73").arg(c.url));
        window->RunCommand(73, QStringLiteral("操作帮助"));
        EXPECT_TRUE(clientAddress().isEmpty());
        EXPECT_EQ(window->StatusText(1), QString());
        EXPECT_EQ(window->StatusText(2), c.reason);
        // The next command starts with a clean status bar.
        window->RunCommand(21, QStringLiteral("理财常识"));
        EXPECT_EQ(window->StatusText(1),
                  QStringLiteral("目前已连接到:") + pageAddress(QStringLiteral("pages/tips.html")));
        EXPECT_EQ(window->StatusText(2), QString());
    }
}

TEST_F(MainCommandsTest, AboutBoxNamesTheProgramAndItsVersion) {
    const QPointer<QWidget> page = dockPage();
    window->RunCommand(71, QStringLiteral("关于本软件"));
    ASSERT_EQ(cw::MessageBox::shown().size(), 1);
    const cw::MessageRequest& box = cw::MessageBox::shown().at(0);
    // Name and version are joined by character 13, a carriage return.
    EXPECT_EQ(box.text, QStringLiteral("Cashwren") + QChar(13) + QStringLiteral("ver1.0"));
    EXPECT_EQ(box.caption, QStringLiteral("关于"));
    EXPECT_EQ(box.owner, window.get());
    EXPECT_EQ(window->CurrentPage, page);
}

TEST_F(MainCommandsTest, UpgradeWithoutTheUpdaterSaysItIsMissing) {
    // No download/down file exists, so only the missing-updater message shows.
    window->RunCommand(65, QStringLiteral("在线升级"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("升级文件丢失,不能升级!")});
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainCommandsTest, UpgradeThatCannotStartTheUpdaterSaysSo) {
    // The file lacks the execute bit, so starting it fails after both questions have been
    // answered.
    writeUpdater("#!/bin/sh\n", QFile::ReadOwner | QFile::WriteOwner); // not executable
    const QPointer<QWidget> page = dockPage();
    // The two answers are used in order: Yes to the first question, No to the exit question.
    cw::MessageBox::setNextAnswer(cw::MessageAnswer::Yes); // close the program for the upgrade
    cw::MessageBox::setNextAnswer(cw::MessageAnswer::No);  // ... but do not exit after all
    window->RunCommand(65, QStringLiteral("在线升级"));
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("为了能完成升级,请在升级之前请关闭本程序"),
                                         QStringLiteral("确定要退出系统吗？"),
                                         QStringLiteral("升级文件执行失败,不能升级!")}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->CurrentPage, page);
}

TEST_F(MainCommandsTest, UpgradeStartsTheUpdaterWithoutArgumentsEvenWhenTheProgramStays) {
    const QString marker = install.folder() + QStringLiteral("started");
    // The script writes its argument count, $#, to the marker, so "0" means it got no arguments.
    writeUpdater("#!/bin/sh\necho $# > \"" + QFile::encodeName(marker) + "\"\n",
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    cw::MessageBox::setNextAnswer(cw::MessageAnswer::Yes);
    cw::MessageBox::setNextAnswer(cw::MessageAnswer::No);
    window->RunCommand(65, QStringLiteral("在线升级"));
    EXPECT_EQ(shownTexts().size(), 2); // the two questions, no failure
    EXPECT_TRUE(window->isVisible());
    QFile started(marker);
    // The updater runs as its own process, so the test waits up to 30 seconds for the marker.
    EXPECT_TRUE(QTest::qWaitFor([&] { return started.exists() && started.size() > 0; }, 30000));
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll().trimmed(), QByteArray("0"));
}

TEST_F(MainCommandsTest, NoToTheUpgradeQuestionStartsNothing) {
    const QString marker = install.folder() + QStringLiteral("started");
    writeUpdater("#!/bin/sh\ntouch \"" + QFile::encodeName(marker) + "\"\n",
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // No to the first question ends the command, so the exit question is never asked.
    cw::MessageBox::setNextAnswer(cw::MessageAnswer::No);
    window->RunCommand(65, QStringLiteral("在线升级"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("为了能完成升级,请在升级之前请关闭本程序")});
    EXPECT_TRUE(window->isVisible());
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(MainCommandsTest, ExitClosesThePageAndAsks) {
    const QPointer<QWidget> page = dockPage();
    cw::MessageBox::setNextAnswer(cw::MessageAnswer::No);
    // The page is freed before the exit question, even when the answer keeps the program open.
    window->RunCommand(8, QStringLiteral("退出系统"));
    EXPECT_TRUE(page.isNull());
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("确定要退出系统吗？")});
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainCommandsTest, PageThatHidesItselfUncoversTheClientPane) {
    const QPointer<QWidget> page = dockPage();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->pnl2->isVisible());
    // A docked page covers pnl2 exactly.
    EXPECT_EQ(page->geometry(), window->pnl2->geometry());
    page->hide();
    // Hiding the page does not undock it; pnl2 is uncovered while CurrentPage still holds the
    // page.
    EXPECT_EQ(window->CurrentPage, page);
    EXPECT_TRUE(window->pnl2->isVisible());
}

TEST_F(MainCommandsTest, AllAccountsPageShowsThePieOfEveryKindWithTheToggle) {
    // Entries in accounts 11 and 12 and events 51 and 52; only the accounts become slices of the
    // pie.
    install.exec(QStringLiteral("INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother) VALUES "
                                "(11, '2026-01-05', 100, 0, 0, 0), (12, '2026-01-06', 5, 0, 0, 0), "
                                "(51, '2026-01-06', 999, 0, 0, 0)"));
    install.exec(
        QStringLiteral("INSERT INTO jz (iType, WriteDate, Caption) VALUES (52, '2026-01-07', '生日')"));
    const QPointer<QWidget> previous = dockPage();
    window->RunCommand(16, QStringLiteral("帐户总览"));
    EXPECT_TRUE(previous.isNull());
    auto* page = qobject_cast<TfmimgTab*>(window->CurrentPage.data());
    ASSERT_TRUE(page);
    EXPECT_EQ(window->StatusText(0), QStringLiteral("当前操作：帐户总览"));
    EXPECT_EQ(page->TitleLines(), (QStringList{QString(), QString(), QStringLiteral("我的帐户")}));
    EXPECT_EQ(page->PageCode, TfmimgTab::kAllAccounts);
    EXPECT_EQ(page->ChartKind, TfmimgTab::kPie);
    // Code 12 counts; the events (51 and 52) are no accounts.
    EXPECT_EQ(page->Annotations().rows().labels,
              (QStringList{QStringLiteral("现金帐户"), QStringLiteral("其他帐户")}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->geometry(), window->pnl2->geometry());
    EXPECT_TRUE(page->btn2->isVisible());
    // The button names the chart it switches to, so it reads 走势图 while the pie shows.
    EXPECT_EQ(page->btn2->text(), QStringLiteral("走势图"));

    // Clicking switches to the balance trend and renames the button for the pie.
    QTest::mouseClick(page->btn2, Qt::LeftButton);
    EXPECT_EQ(page->ChartKind, TfmimgTab::kTotalBalance);
    EXPECT_EQ(page->btn2->text(), QStringLiteral("饼状图"));
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
}

TEST_F(MainCommandsTest, AllAccountsPageWithoutEntriesClosesItselfOverTheClientPane) {
    window->RunCommand(16, QStringLiteral("帐户总览"));
    const QPointer<QWidget> page = window->CurrentPage;
    ASSERT_TRUE(qobject_cast<TfmimgTab*>(page.data()));
    EXPECT_TRUE(page->isVisible());
    // With no entries, the page is still shown right after the command and hides only once events
    // are processed; it stays the current page and shows no message.
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(window->CurrentPage, page);
    EXPECT_TRUE(window->pnl2->isVisible());
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
}

} // namespace
