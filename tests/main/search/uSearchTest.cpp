// The 查找 page under the offscreen platform: results following the typing, their totals, the
// entry opened in its journal page, and Ctrl+Shift+F in the main window.
#include "main/search/uSearch.h"
#include "main/journal/uJz.h"
#include "main/report/uReport.h"
#include "main/search/AccountChooser.h"
#include "main/search/FoundEntries.h"
#include "platform/data/Query.h"
#include "platform/datawidgets/DataGrid.h"
#include "tests/main/search/BookFixture.h"
#include "tests/main/shell/MainWindowFixture.h"
#include "tests/support/Gui.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

// Fixture that adds three entries to the book BookFixture opens, then builds and shows a TfmSearch
// and waits for its first search, so each test starts from the finished result over all three
// entries, newest first.
class SearchPage : public BookFixture {
protected:
    void SetUp() override {
        BookFixture::SetUp();
        // The category is looked up by name so the first entry gets it; the second entry passes
        // none and is expected to show as 未分类.
        food = categoryId(QStringLiteral("餐饮美食")); // the starter book's own
        // The third field is the income and the fourth the spending: the totals read income
        // 8,000.00 from the salary entry and spending 12.3 + 30 = 42.30.
        add({11, "2026-05-01", "0", "12.3", "美团外卖", food});
        add({11, "2026-05-02", "0", "30", "地铁"});
        add({13, "2026-05-03", "8000", "0", "代发工资", 0, "", "招商银行"});
        page = std::make_unique<TfmSearch>();
        page->resize(800, 500);
        page->show();
        // The page already searches when shown, so the test can read its totals without typing
        // anything.
        settle();
    }
    void TearDown() override {
        // The page is destroyed before the base fixture tears down the book it searches.
        page.reset();
        BookFixture::TearDown();
    }

    // Waits until the newest search's result is on screen.
    void settle() {
        // Polls up to 500 times at 10 ms, about five seconds, and then fails if a search is still
        // running.
        for (int i = 0; i < 500 && page->Searching(); ++i)
            QTest::qWait(10);
        ASSERT_FALSE(page->Searching());
    }

    // Reads the display text of column c from the grid's model, top row first, so a comparison
    // also checks the order of the results.
    QStringList column(int c) const {
        QStringList values;
        QAbstractItemModel* model = page->found->grid->model();
        for (int row = 0; row < model->rowCount(); ++row)
            values << model->index(row, c).data().toString();
        return values;
    }

    qint64 food = 0;
    std::unique_ptr<TfmSearch> page;
};

TEST_F(SearchPage, ResultsFollowTheTypingWithTheirTotals) {
    // Three entries; income 8000 and spending 12.3 + 30, written with a thousands separator and
    // two decimals.
    EXPECT_EQ(page->found->total->text(), QStringLiteral("共 3 条，收入 8,000.00，支出 42.30"));
    // Each keystroke starts a search; only the last one's result is shown.
    page->edtText->setFocus();
    // No wait between the two characters, so the search for "美" can still be running when "美团"
    // starts.
    cw::test::commitText(page->edtText, QStringLiteral("美"));
    cw::test::commitText(page->edtText, QStringLiteral("团"));
    settle();
    EXPECT_EQ(column(FoundEntriesModel::Summary), QStringList{QStringLiteral("美团外卖")});
    EXPECT_EQ(column(FoundEntriesModel::Category), QStringList{QStringLiteral("餐饮美食")});
    // Code 11 shows as the account's name, 现金帐户.
    EXPECT_EQ(column(FoundEntriesModel::Account), QStringList{QStringLiteral("现金帐户")});
    EXPECT_EQ(column(FoundEntriesModel::Spending), QStringList{QStringLiteral("12.30")});
    EXPECT_EQ(page->found->total->text(), QStringLiteral("共 1 条，收入 0.00，支出 12.30"));

    // The text is cleared first so that only the amount filters.
    page->edtText->clear();
    // The range 10-40 takes 12.3 and 30 but not 8000.
    QTest::keyClicks(page->edtAmount, QStringLiteral("10-40"));
    settle();
    // 地铁 (2026-05-02) comes before 美团外卖 (2026-05-01) because results are listed newest first.
    EXPECT_EQ(column(FoundEntriesModel::Summary),
              (QStringList{QStringLiteral("地铁"), QStringLiteral("美团外卖")}));
    EXPECT_EQ(column(FoundEntriesModel::Category),
              (QStringList{QStringLiteral("未分类"), QStringLiteral("餐饮美食")}));

    // Checked with no settle(): the message is expected as soon as the text is set, since "abc" is
    // neither a number nor a range.
    page->edtAmount->setText(QStringLiteral("abc"));
    EXPECT_EQ(page->lblState->text(), QStringLiteral("金额应是一个数目或范围，如 100 或 100-200"));
}

TEST_F(SearchPage, DatesAccountsAndCategoryNarrowTheResults) {
    page->chkDates->setChecked(true);
    page->dtpFrom->setDate(QDate(2026, 5, 2));
    settle();
    // From 2026-05-02 on, only two of the three entries remain, newest first.
    EXPECT_EQ(column(FoundEntriesModel::Date),
              (QStringList{QStringLiteral("2026-05-03"), QStringLiteral("2026-05-02")}));
    // Only account 13 is chosen, which leaves the salary entry.
    page->btnAccounts->choose({13});
    settle();
    EXPECT_EQ(column(FoundEntriesModel::Summary), QStringList{QStringLiteral("代发工资")});
    page->chkDates->setChecked(false);
    // An empty choice lifts the account filter; otherwise the category filter below could find
    // nothing.
    page->btnAccounts->choose({});
    page->cbbCategory->setCurrentIndex(page->cbbCategory->findText(QStringLiteral("餐饮美食")));
    settle();
    EXPECT_EQ(column(FoundEntriesModel::Summary), QStringList{QStringLiteral("美团外卖")});
}

TEST_F(SearchPage, EnterOrDoubleClickAsksToOpenTheEntry) {
    QSignalSpy open(page.get(), &TfmSearch::OpenEntry);
    page->found->grid->setFocus();
    // Rows are newest first, so row 2 is the first entry the fixture added.
    page->found->grid->setCurrentIndex(page->found->grid->model()->index(2, 0)); // the oldest
    QTest::keyClick(page->found->grid, Qt::Key_Return);
    ASSERT_EQ(open.size(), 1);
    // The signal carries the entry's account code, 11, and then 1 for the first entry added.
    EXPECT_EQ(open[0][0].toInt(), 11);
    EXPECT_EQ(open[0][1].toLongLong(), 1);
}

TEST_F(SearchPage, EveryControlIsNamedByItsCaption) {
    const QList<std::pair<QWidget*, QString>> named = {
        {page->edtText, QStringLiteral("查找")},           {page->edtAmount, QStringLiteral("金额")},
        {page->btnAccounts, QStringLiteral("帐户")},       {page->cbbCategory, QStringLiteral("分类")},
        {page->chkEvents, QStringLiteral("同时查找事件")}, {page->chkDates, QStringLiteral("日期从")},
        {page->found->grid, QStringLiteral("查找结果")},
    };
    for (const auto& [widget, name] : named) {
        // A combo box is read out by its text, its caption coming through its label.
        if (qobject_cast<QComboBox*>(widget)) {
            EXPECT_EQ(widget->accessibleName(), name);
            continue;
        }
        // The other controls are checked through the name a screen reader gets from the accessible
        // interface.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->text(QAccessible::Name), name);
    }
    // A screen reader reads the results as a table: its column titles and every cell.
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(page->found->grid);
    // tableInterface is null unless the grid is exposed as a table.
    QAccessibleTableInterface* table = grid->tableInterface();
    ASSERT_TRUE(table);
    // With no filter, all three entries are rows.
    EXPECT_EQ(table->rowCount(), 3);
    // Row 0 is the newest entry, the salary of 2026-05-03.
    EXPECT_EQ(table->cellAt(0, FoundEntriesModel::Summary)->text(QAccessible::Name),
              QStringLiteral("代发工资"));
}

class SearchInMainWindow : public MainWindowFixture {};

TEST_F(SearchInMainWindow, CtrlShiftFOpensTheSearchAndAnEntryOpensInItsJournal) {
    // Three entries in account 13 are written straight into the installed database before the
    // window opens, so the search finds them.
    install.exec(
        QStringLiteral("INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy) VALUES "
                       "(13, '2026-05-01', 10, 0, 0, 0, '甲'), (13, '2026-05-02', 20, 0, 0, 0, '乙'), "
                       "(13, '2026-05-03', 30, 0, 0, 0, '丙')"));
    TfmMain_TY& window = showWindow();
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    // The shortcut docks the search page as the window's current page.
    auto* search = qobject_cast<TfmSearch*>(window.CurrentPage.data());
    ASSERT_TRUE(search);
    for (int i = 0; i < 500 && search->Searching(); ++i)
        QTest::qWait(10);
    cw::test::commitText(search->edtText, QStringLiteral("乙"));
    // The wait also checks the row count, so a search that has already finished with other rows
    // does not end it early.
    for (int i = 0; i < 500 && (search->Searching() || search->found->grid->model()->rowCount() != 1); ++i)
        QTest::qWait(10);
    // On failure the page's state label is printed to show why nothing was found.
    ASSERT_EQ(search->found->grid->model()->rowCount(), 1) << search->lblState->text().toStdString();
    QTest::keyClick(search->found->grid, Qt::Key_Return);
    // Opening the entry switches pages through queued work, which runs only once events are
    // processed.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    auto* journal = qobject_cast<Tfmjz*>(window.CurrentPage.data());
    ASSERT_TRUE(journal);
    EXPECT_EQ(journal->PageCode, 13);
    // The journal is for account 13 and its current record is the entry found, 乙.
    EXPECT_EQ(journal->qry2->fieldByName(QStringLiteral("zy")).asString(), QStringLiteral("乙"));
}

} // namespace

namespace {

TEST_F(SearchInMainWindow, TheReportAndTheTransferHaveTheirCodes) {
    TfmMain_TY& window = showWindow();
    // The starter book offers them under 日常记账 beside 帐户总览, in the menu as in the bar.
    QStringList daily;
    // Collects the items of the 日常记账 menu in the menu bar, in menu order.
    for (QAction* top : window.mm1->actions())
        if (top->text() == QStringLiteral("日常记账"))
            for (QAction* item : top->menu()->actions())
                daily << item->text();
    // Compares only the part from 帐户总览 onward, so items before it may change.
    EXPECT_EQ(daily.mid(daily.indexOf(QStringLiteral("帐户总览"))),
              (QStringList{QStringLiteral("帐户总览"), QStringLiteral("收支报表"), QStringLiteral("查找"),
                           QStringLiteral("分类管理"), QStringLiteral("分类规则"), QStringLiteral("转账")}));
    window.RunCommand(TfmMain_TY::kReportCode, QStringLiteral("收支报表"));
    EXPECT_TRUE(qobject_cast<TfmReport*>(window.CurrentPage.data()));
    // Without a journal page, the transfer is made from the cash page.
    bool asked = false;
    // Records whether the next modal dialog is the transfer dialog and closes it so that
    // RunCommand can return.
    cw::test::onNextModal([&](QWidget* dialog) {
        asked = dialog->objectName() == QStringLiteral("fmTransfer");
        dialog->close();
    });
    window.RunCommand(TfmMain_TY::kTransferCode, QStringLiteral("转账"));
    EXPECT_TRUE(asked);
    auto* journal = qobject_cast<Tfmjz*>(window.CurrentPage.data());
    ASSERT_TRUE(journal);
    // The cash account's journal, code 11, is left as the current page.
    EXPECT_EQ(journal->PageCode, 11);
}

} // namespace

namespace {

TEST_F(SearchInMainWindow, AJournalsFindBarOffersToSearchEveryAccount) {
    // 咖啡 is in account 11 and 咖啡豆 in account 13; both contain the typed text.
    install.exec(
        QStringLiteral("INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy) VALUES "
                       "(11, '2026-05-01', 0, 5, 0, 0, '咖啡'), (13, '2026-05-02', 0, 9, 0, 0, '咖啡豆')"));
    TfmMain_TY& window = showWindow();
    window.RunCommand(11, QStringLiteral("现金帐户"));
    auto* journal = qobject_cast<Tfmjz*>(window.CurrentPage.data());
    ASSERT_TRUE(journal);
    // Opening the find bar is what shows the findWider button.
    journal->DbGrd->openFind();
    auto* wider = journal->DbGrd->findChild<QPushButton*>(QStringLiteral("findWider"));
    ASSERT_TRUE(wider && wider->isVisible());
    EXPECT_EQ(wider->text(), QStringLiteral("在全部帐户中查找"));
    // The text is typed into the find bar's line edit before the button is clicked, so the search
    // page is expected to receive it.
    cw::test::commitText(journal->DbGrd->findChild<QLineEdit*>(), QStringLiteral("咖啡"));
    wider->click();
    QCoreApplication::processEvents();
    auto* search = qobject_cast<TfmSearch*>(window.CurrentPage.data());
    ASSERT_TRUE(search);
    EXPECT_EQ(search->edtText->text(), QStringLiteral("咖啡"));
    // Both entries match across the two accounts, so the wait lasts until two rows are shown.
    for (int i = 0; i < 500 && (search->Searching() || search->found->grid->model()->rowCount() != 2); ++i)
        QTest::qWait(10);
    EXPECT_EQ(search->found->grid->model()->rowCount(), 2);
}

} // namespace
