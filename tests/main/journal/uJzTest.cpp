// The journal page: loading in its three modes, the analysis bar, the tool buttons, editing,
// deleting and the amount rules.
#include "main/charts/uImgTab.h"
#include "main/journal/EntryDialogOpen.h"
#include "main/lists/uChoseDate.h"
#include "platform/data/DataSource.h"
#include "platform/datawidgets/DataGrid.h"
#include "tests/main/journal/JournalPageFixture.h"
#include "tests/support/Gui.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

using cw::MessageAnswer;
using cw::MessageBox;
using cw::data::DataSetState;

// Fixture for the journal page tests, adding a shared set of cash rows and a way to type into one
// grid cell as a user would.
class JournalPage : public JournalPageFixture {
protected:
    // A cash book over two years and both sides of "this month" (May 2026), with a row of
    // another kind that no sum of cash may count.
    void addCashBook() {
        // addRow takes the kind, the date, then jf and df, two further amounts and zy. Rows are
        // deliberately not in date order, so the list's date sort is tested as well.
        addRow(11, QStringLiteral("2025-12-31"), QStringLiteral("0.1"));
        addRow(11, QStringLiteral("2026-03-10"), QStringLiteral("100.5"), QStringLiteral("0"),
               QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("期初余额"));
        addRow(11, QStringLiteral("2026-04-30"), QStringLiteral("0"), QStringLiteral("20.25"));
        addRow(11, QStringLiteral("2026-05-15"), QStringLiteral("0"), QStringLiteral("0.0001"));
        addRow(11, QStringLiteral("2026-05-01"), QStringLiteral("1000"));
        addRow(11, QStringLiteral("2026-06-01"), QStringLiteral("3"));
        addRow(13, QStringLiteral("2026-01-01"), QStringLiteral("999"));
    }

    // Types text into the grid cell of the named field on the dataset's current row, so that the
    // edit goes through the grid's model rather than straight into the field.
    void editCell(const char* name, const QString& text) {
        // Starts from the dataset's field index and then takes the grid column whose field name
        // matches case-insensitively, because grid column positions need not follow the query's
        // field order.
        int col = page->qry2->fieldIndex(QLatin1String(name));
        for (int i = 0; i < page->DbGrd->columnCount(); ++i) {
            if (page->DbGrd->column(i)->fieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                col = i;
        }
        page->DbGrd->setFocus();
        // The row is taken from qry2's recNo, so the cell edited is always on the dataset's
        // current record.
        page->DbGrd->setCurrentIndex(page->DbGrd->model()->index(page->qry2->recNo(), col));
        page->DbGrd->model()->setData(page->DbGrd->currentIndex(), text, Qt::EditRole);
    }
};

// Sixteen underscores, the text of the separator items in the analysis group.
const QString kRule = QStringLiteral("________________");

// The expected bar is worked from addCashBook's kind-11 rows, with "this month" being May 2026.
// Before May, income is 0.1 + 100.5 = 100.60, expense is 20.25, and the balance is 80.35. Up to
// now, income adds 1000 and the June row's 3, giving 1,103.60. Expense adds 0.0001, giving
// 20.2501, and the balance is 1,083.3499. So the June row counts as "up to now", and the month's
// net is that balance minus the earlier one: 1,083.3499 − 80.35 = 1,002.9999. The kind-13 row of
// 999 counts nowhere.
TEST_F(JournalPage, TheAnalysisBarSumsEveryRowOfTheKindInExactMoney) {
    addCashBook();
    load(11);
    const QList<QStringList> expected{
        {QStringLiteral("分  析"), QStringLiteral("累计到上月共收入：100.60"),
         QStringLiteral("累计到上月共支出：20.25"), QStringLiteral("累计到上月余额共：80.35"), kRule,
         QStringLiteral("累计到当前共收入：1,103.60"), QStringLiteral("累计到当前共支出：20.2501"),
         QStringLiteral("累计到当前余额共：1,083.3499"), kRule, QStringLiteral("本月净收益:1,002.9999")},
        {QStringLiteral("图 表 分  析"), QStringLiteral("现金直方图"), QStringLiteral("现金收入直方图"),
         QStringLiteral("现金支出直方图"), QStringLiteral("走势图")}};
    EXPECT_EQ(bar(), expected);

    // The bar covers all rows of the kind whatever the list shows.
    load(11, jmToday);
    // Only the 2026-05-15 row is listed today. The shifted comparison below shows that the sums
    // still cover all six rows of kind 11.
    EXPECT_EQ(page->qry2->rowCount(), 1);
    // In a one-day list a filter group comes first, so the analysis groups start at index 1.
    EXPECT_EQ(bar().mid(1), expected);
}

// A list of one day says so above the sums, naming the day, and offers the way back to all.
TEST_F(JournalPage, AOneDayListSaysWhichDayAndHowToSeeAll) {
    addRow(11, QStringLiteral("2026-05-15"), QStringLiteral("10"));
    addRow(11, QStringLiteral("2026-04-30"), QStringLiteral("20"));
    // Each case gives a mode, the date handed to load and the day the filter header must name. The
    // last case is a day with no rows, so the way back to all is tested from an empty list too.
    const struct {
        int mode;
        QDateTime date;
        const char* day;
    } cases[] = {{jmToday, cw::Clock::now(), "2026-05-15"},
                 {jmDate, cw::DateText::make(QDate(2026, 4, 30), QTime(23, 59)), "2026-04-30"},
                 {jmDate, cw::DateText::make(QDate(2026, 1, 2)), "2026-01-02"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        load(11, c.mode, c.date);
        ASSERT_FALSE(bar().isEmpty());
        EXPECT_EQ(bar().first(),
                  (QStringList{QStringLiteral("筛  选"), QStringLiteral("只显示 %1 的记录").arg(QLatin1String(c.day)),
                               QStringLiteral("显示全部记账信息")}));
        EXPECT_EQ(bar().at(1).first(), QStringLiteral("分  析"));
        // The last item of the filter group is the "show all" entry. Clicking it reloads every row
        // of the kind.
        page->mpr1->headers().first()->items().last()->click();
        EXPECT_EQ(page->qry2->rowCount(), 2) << "the way back lists every entry, also from an empty day";
        EXPECT_EQ(bar().first().first(), QStringLiteral("分  析")) << "and the bar no longer says one day";
    }
}

// A book from before amounts were held to cents may keep a fraction of one: the list shows it
// whole, so that its rows add up to the sums of the bar.
TEST_F(JournalPage, AStoredFractionOfACentIsListedAsItIsSummed) {
    // The total checked below is 5200 + (−12.345) = 5,187.655. The negative amount is summed as
    // income, and its third decimal survives into the bar.
    addRow(11, QStringLiteral("2026-05-02"), QStringLiteral("5200"));
    addRow(11, QStringLiteral("2026-05-03"), QStringLiteral("-12.345"));
    load(11);
    int column = -1;
    // Finds the grid column showing jf so the displayed text, not the stored value, is read.
    for (int i = 0; i < page->DbGrd->columnCount(); ++i) {
        if (page->DbGrd->column(i)->fieldName() == u"jf")
            column = i;
    }
    QStringList listed;
    for (int row = 0; row < page->DbGrd->model()->rowCount(); ++row)
        listed << page->DbGrd->model()->index(row, column).data().toString();
    // A whole amount is shown with grouping and two decimals, while the stored fraction keeps all
    // three of its decimals.
    EXPECT_EQ(listed, L({"5,200.00", "-12.345"}));
    // Item 5 of the first group is the "income up to now" line.
    EXPECT_TRUE(bar()[0][5].endsWith(QStringLiteral("5,187.655"))) << bar()[0][5].toStdString();
}

// A stored amount no amount can hold (another tool wrote it) is told once per load, naming the
// entry; it lists as empty, never as a wrapped number, and the rest of the page works on.
TEST_F(JournalPage, AnAmountOutOfRangeIsToldOnceNamingItsEntryAndListsEmpty) {
    // Each value is too large for an amount in a different way: a huge double, a 16-digit whole,
    // and a negative near the 64-bit limit. The table is emptied each round so only the three rows
    // below exist.
    for (const char* outOfRange : {"1e300", "9e15", "-9223372036854775807"}) {
        SCOPED_TRACE(outOfRange);
        install.exec(QStringLiteral("DELETE FROM jz"));
        addRow(11, QStringLiteral("2026-05-02"), QStringLiteral("100"), QStringLiteral("0"),
               QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("工资"));
        addRow(11, QStringLiteral("2026-05-03"), QStringLiteral("0"), QString::fromLatin1(outOfRange),
               QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("别处导入"));
        addRow(11, QStringLiteral("2026-05-04"), QStringLiteral("5"), QStringLiteral("0"),
               QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("午餐"));
        // The shown-message record is cleared just before loading, so the count below is the
        // messages of this one load.
        cw::MessageBox::clearShown();
        load(11);
        ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join(QLatin1Char('|')).toStdString();
        const cw::MessageRequest box = cw::MessageBox::shown().first();
        EXPECT_TRUE(box.text.contains(QStringLiteral("超出可记录的范围"))) << box.text.toStdString();
        // The message names the bad entry by its date and its zy in quotes.
        EXPECT_TRUE(box.text.contains(QStringLiteral("2026-05-03 “别处导入”"))) << box.text.toStdString();
        EXPECT_EQ(box.caption, QStringLiteral("错误"));

        EXPECT_EQ(page->qry2->rowCount(), 3);
        // The bad df lists as empty, while the two good rows keep their amounts.
        EXPECT_EQ(column("df"), (QStringList{QStringLiteral("0"), QString(), QStringLiteral("0")}));
        EXPECT_EQ(column("jf"),
                  (QStringList{QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("5")}));
        const int df = page->qry2->fieldIndex(QStringLiteral("df"));
        EXPECT_EQ(page->qry2->displayTextAt(1, df), QString());
        // The rows are all of this month: the sums before it hold; those up to now cannot be made.
        EXPECT_EQ(bar().first(),
                  (QStringList{QStringLiteral("分  析"), QStringLiteral("累计到上月共收入："),
                               QStringLiteral("累计到上月共支出："), QStringLiteral("累计到上月余额共："),
                               kRule, QStringLiteral("金额超出范围，无法合计")}));

        // Rebuilding the bar (after a post or a delete) does not tell it again.
        page->BuildAnalysisBar();
        EXPECT_EQ(shownTexts().size(), 1);
        // The other rows still change and post.
        ASSERT_TRUE(page->qry2->moveTo(2).isOk());
        ASSERT_TRUE(page->qry2->edit().isOk());
        ASSERT_TRUE(page->qry2->fieldByName(QStringLiteral("zy")).setValue(QStringLiteral("晚餐")).isOk());
        ASSERT_TRUE(page->qry2->post().isOk());
        EXPECT_EQ(stored(11, "zy"),
                  (QStringList{QStringLiteral("工资"), QStringLiteral("别处导入"), QStringLiteral("晚餐")}));
        // The post rebuilds the bar, and the bad entry is still not reported a second time.
        EXPECT_EQ(shownTexts().size(), 1);

        // A list without the entry: the sums that count it name it, once.
        cw::MessageBox::clearShown();
        // Today's list is empty, yet the bar still sums every row of the kind. So the bad entry is
        // reported, once, from the sums alone.
        load(11, jmToday);
        EXPECT_EQ(page->qry2->rowCount(), 0);
        ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(shownTexts().first().contains(QStringLiteral("2026-05-03 “别处导入”")))
            << shownTexts().first().toStdString();
        page->BuildAnalysisBar();
        EXPECT_EQ(shownTexts().size(), 1);
    }
}

// Every amount fits, their total does not: told once, and the bar says it cannot sum.
TEST_F(JournalPage, ASumLeavingTheRangeIsToldOnce) {
    // Each 900,000,000,000,000 is stored and listed as it is, but their total of 1.8e15 cannot be
    // held, unlike 9e15 alone in the test above.
    addRow(11, QStringLiteral("2026-05-02"), QStringLiteral("900000000000000"));
    addRow(11, QStringLiteral("2026-05-03"), QStringLiteral("900000000000000"));
    load(11);
    ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shownTexts().first().contains(QStringLiteral("金额超出可记录的范围")));
    EXPECT_EQ(column("jf"),
              (QStringList{QStringLiteral("900000000000000"), QStringLiteral("900000000000000")}));
    // Only the sums go; the rows themselves are listed unchanged.
    EXPECT_TRUE(bar().first().contains(QStringLiteral("金额超出范围，无法合计")));
    page->BuildAnalysisBar();
    EXPECT_EQ(shownTexts().size(), 1);
}

TEST_F(JournalPage, TheBarOfAKindWithoutRowsShowsEmptySumsAndANetOfZero) {
    addCashBook();
    // Kind 15 has no rows in the cash book. Sums with nothing to add show blank, while the month's
    // net still shows 0.00.
    load(15);
    EXPECT_EQ(bar(), (QList<QStringList>{
                         {QStringLiteral("分  析"), QStringLiteral("累计到上月共收入："),
                          QStringLiteral("累计到上月共支出："), QStringLiteral("累计到上月余额共："), kRule,
                          QStringLiteral("累计到当前共收入："), QStringLiteral("累计到当前共支出："),
                          QStringLiteral("累计到当前余额共："), kRule, QStringLiteral("本月净收益:0.00")},
                         {QStringLiteral("图 表 分  析"), QStringLiteral("借款直方图"),
                          QStringLiteral("借入金额直方图"), QStringLiteral("借出金额直方图"),
                          QStringLiteral("走势图")}}));
}

TEST_F(JournalPage, ChartItemsAreLinksNamedByTheKindAndSumsArePlainText) {
    struct Case {
        int code;
        QStringList captions;
    };
    // Each kind names its three bar charts differently. The fourth item, the trend chart, is the
    // same for all kinds.
    const Case cases[] = {
        {11, L({"现金直方图", "现金收入直方图", "现金支出直方图", "走势图"})},
        {13, L({"存款直方图", "存款+利息收入直方图", "取款+扣除手续费直方图", "走势图"})},
        {14, L({"投资直方图", "投资+收益直方图", "投资损益直方图", "走势图"})},
        {15, L({"借款直方图", "借入金额直方图", "借出金额直方图", "走势图"})},
        {12, L({"其他帐户直方图", "其他收入直方图", "其他支出直方图", "走势图"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        load(c.code);
        const QList<cw::NavBarGroup*> headers = page->mpr1->headers();
        ASSERT_EQ(headers.size(), 2);
        QStringList captions;
        QList<int> tags;
        for (cw::NavBarItem* item : headers[1]->items()) {
            captions.append(item->caption());
            tags.append(item->tag());
            EXPECT_TRUE(item->isLink());
            EXPECT_EQ(item->cursor().shape(), Qt::PointingHandCursor);
        }
        EXPECT_EQ(captions, c.captions);
        // The tags 100 to 400 are what the chart-click test selects items by, whatever the
        // captions.
        EXPECT_EQ(tags, (QList<int>{100, 200, 300, 400}));
        for (cw::NavBarItem* item : headers[0]->items()) {
            EXPECT_FALSE(item->isLink());
            EXPECT_NE(item->cursor().shape(), Qt::PointingHandCursor);
        }
    }
}

TEST_F(JournalPage, TotalsOfElevenWholeDigitsStayOnTheirLinesAndTheChartItemsInSight) {
    // March's expense of 99,999,999,999.99 makes the balance before May −99,999,999,999.99. That
    // is the widest total the typed-amount limit allows, with eleven whole digits, sign and
    // grouping.
    addRow(11, QStringLiteral("2026-03-01"), QStringLiteral("0"), QStringLiteral("99999999999.99"));
    addRow(11, QStringLiteral("2026-05-01"), QStringLiteral("99999999999.99"));
    // The page's height at the window's default size, under the banner and the tool bars.
    panel->resize(1000, 470);
    // The page is laid over the whole panel so the bar gets exactly this height.
    page->setGeometry(panel->rect());
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    load(11);
    // Lets layout settle before item heights and positions are read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar()[0].contains(QStringLiteral("累计到上月余额共：-99,999,999,999.99")));
    const QList<cw::NavBarGroup*> groups = page->mpr1->headers();
    ASSERT_EQ(groups.size(), 2);
    // As high as the rule line, which is short.
    const int oneLine = groups[0]->items().at(3)->height();
    ASSERT_EQ(groups[0]->items().at(3)->caption(), QStringLiteral("________________"));
    for (const cw::NavBarItem* item : groups[0]->items())
        EXPECT_EQ(item->height(), oneLine) << item->caption().toStdString();
    const cw::NavBarItem* last = groups[1]->items().last();
    // Maps the last chart item into the bar's viewport to check it fits without scrolling.
    const QRect shown(last->mapTo(page->mpr1->viewport(), QPoint()), last->size());
    EXPECT_TRUE(page->mpr1->viewport()->rect().contains(shown)) << "走势图 in sight without scrolling";
}

TEST_F(JournalPage, TheThreeDisplayModesListByTheClock) {
    addCashBook();
    load(11);
    // Rows come back in date order, not insertion order: 2026-05-01 was added after 2026-05-15 but
    // lists first. Only kind 11 is listed.
    EXPECT_EQ(column("WriteDate"),
              L({"2025-12-31", "2026-03-10", "2026-04-30", "2026-05-01", "2026-05-15", "2026-06-01"}));
    EXPECT_EQ(page->PageCode, 11);

    page->actcurr->trigger();
    EXPECT_EQ(column("WriteDate"), L({"2026-05-15"}));

    // Today is read when the action runs, not when the page was opened.
    cw::Clock::pin(cw::DateText::make(QDate(2026, 6, 1), QTime(8, 0)));
    page->actcurr->trigger();
    EXPECT_EQ(column("WriteDate"), L({"2026-06-01"}));

    page->actshowall->trigger();
    // All six kind-11 rows come back after the one-day lists.
    EXPECT_EQ(page->qry2->rowCount(), 6);

    // A date's list ignores the time of day of the date given.
    load(11, jmDate, cw::DateText::make(QDate(2026, 4, 30), QTime(23, 59)));
    EXPECT_EQ(column("WriteDate"), L({"2026-04-30"}));

    // Answers the date chooser that the next trigger opens modally. It picks 2026-03-10 and
    // confirms with btn1.
    cw::test::onNextModal([](QWidget* dialog) {
        auto* chooser = qobject_cast<TfmChooseDate*>(dialog);
        ASSERT_NE(chooser, nullptr);
        chooser->dtp1->setDate(QDate(2026, 3, 10));
        chooser->btn1->click();
    });
    page->actshowchoose->trigger();
    // The only 2026-03-10 row is the one whose zy is 期初余额.
    EXPECT_EQ(column("zy"), L({"期初余额"}));

    // Closing the chooser in any other way keeps the list.
    cw::test::onNextModal([](QWidget* dialog) { dialog->close(); });
    page->actshowchoose->trigger();
    EXPECT_EQ(column("zy"), L({"期初余额"}));
}

TEST_F(JournalPage, TheDisplayMenuHoldsItsThreeActionsTheExportTheImportReclassifyAndTheTransfer) {
    QStringList captions;
    for (QAction* action : page->pm1->actions())
        captions.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions, L({"全部记账信息", "当天记账信息", "选择记账信息...", "-", "导出到CSV文件...",
                           "从账单导入...", "重新分类", "转账..."}));
    EXPECT_EQ(page->btnShow->text(), QStringLiteral("显示"));
    EXPECT_EQ(page->btnShow->menu(), page->pm1);
}

TEST_F(JournalPage, ToolButtonsFollowTheStateOfTheList) {
    const auto enabled = [this] {
        return QList<bool>{page->btnAdd->isEnabled(),  page->btnEdit->isEnabled(),
                           page->btnPost->isEnabled(), page->btnCancel->isEnabled(),
                           page->btnDel->isEnabled(),  page->btnShow->isEnabled()};
    };
    // Flags in the order Add, Edit, Post, Cancel, Delete, Show. While browsing, Post and Cancel
    // are off. While a row is pending, Add and Edit are off.
    const QList<bool> browsing{true, true, false, false, true, true};
    const QList<bool> pending{false, false, true, true, true, true};
    // Before any load the dataset is closed, and the buttons already show the pending pattern.
    EXPECT_EQ(enabled(), pending) << "closed before the first load";
    addCashBook();
    load(11);
    EXPECT_EQ(enabled(), browsing);
    editCell("zy", QStringLiteral("午饭"));
    EXPECT_EQ(page->qry2->state(), DataSetState::Edit);
    EXPECT_EQ(enabled(), pending);
    // While editing, the actions all stay enabled even though some buttons are not, so shortcuts
    // remain live.
    for (QAction* action : {page->aAdd, page->aAedit, page->aAPost, page->aAcancel, page->aADel})
        EXPECT_TRUE(action->isEnabled());
    page->aAPost->trigger();
    EXPECT_EQ(enabled(), browsing);
    // The buttons must be findable by these object names, btn1 to btn8 with gaps, in the same
    // order as the buttons array.
    const char* const names[] = {"btn1", "btn2", "btn4", "btn6", "btn7", "btn8"};
    const QToolButton* buttons[] = {page->btnAdd,    page->btnEdit, page->btnPost,
                                    page->btnCancel, page->btnDel,  page->btnShow};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(page->findChild<QToolButton*>(QLatin1String(names[i])), buttons[i]);
}

TEST_F(JournalPage, TheKeyboardReachesTheActionsAndNeverLandsOnDeleteByItself) {
    addRow(11, QStringLiteral("2026-05-02"), QStringLiteral("12.5"));
    panel->show();
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    load(11);
    page->hide();
    page->show();
    // Hiding and reshowing the page must put focus in the grid.
    EXPECT_TRUE(page->DbGrd->hasFocus()) << "a page shown starts in its list";

    editCell("zy", QStringLiteral("午饭"));
    // Ctrl+S posts the edit typed through the grid.
    QTest::keyClick(page->DbGrd, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(stored(11, "zy"), L({"午饭"}));

    // 添加 pressed from the keyboard is disabled while its row is pending: the focus goes back to
    // the list rather than on to 删除.
    page->btnAdd->setFocus();
    ASSERT_TRUE(page->qry2->append());
    EXPECT_TRUE(page->DbGrd->hasFocus());
    // Ctrl+Z cancels the appended row, leaving the single stored row.
    QTest::keyClick(page->DbGrd, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(page->qry2->state(), DataSetState::Browse);
    EXPECT_EQ(page->qry2->rowCount(), 1);
}

TEST_F(JournalPage, AnEmptiedAmountCellStoresZeroAndShowsEmpty) {
    addRow(11, QStringLiteral("2026-05-02"), QStringLiteral("12.5"), QStringLiteral("3"));
    load(11);
    // Blanks are typed into jf, and df is set to an explicit 0. Both must be stored as 0 and shown
    // as empty.
    editCell("jf", QStringLiteral("  "));
    editCell("df", QStringLiteral("0"));
    page->aAPost->trigger();
    EXPECT_EQ(stored(11, "jf"), L({"0"}));
    EXPECT_EQ(stored(11, "df"), L({"0"}));
    const cw::data::Field& jf = page->qry2->fieldByName(QStringLiteral("jf"));
    // The emptied amount is stored as zero, not NULL.
    EXPECT_FALSE(jf.isNull());
    EXPECT_EQ(jf.displayText(), QString());
    EXPECT_EQ(page->qry2->fieldByName(QStringLiteral("df")).displayText(), QString());
    // There is a row, so the sum shows 0.00 rather than the blank of a list with nothing to add.
    EXPECT_EQ(bar()[0][5], QStringLiteral("累计到当前共收入：0.00"));
}

TEST_F(JournalPage, AmountsAreStoredExactlyOrRefusedWithTheOldValueKept) {
    struct Case {
        const char* typed;
        const char* stored; // nullptr: refused
    };
    // Typed amounts are accepted with at most two decimals and eleven whole digits, a sign, and
    // surrounding blanks. Trailing zeros after the second decimal are accepted. Exponents, stray
    // signs or points, a third non-zero decimal and twelve whole digits are all refused.
    const Case cases[] = {
        {"-", nullptr},
        {"1.23456", nullptr},
        {"-12.345", nullptr},
        {"0.001", nullptr},
        {"abc", nullptr},
        {"1.2.3", nullptr},
        {"1e5", nullptr},
        {"+", nullptr},
        {".", nullptr},
        {"100000000000", nullptr},
        {"-100000000000", nullptr},
        {"99999999999.99", "99999999999.99"},
        {"99999999999.991", nullptr},
        {"1.50000", "1.5"},
        {"-7.25", "-7.25"},
        {" 0.01 ", "0.01"},
        {"+3", "3"},
        {"007", "7"},
    };
    addRow(11, QStringLiteral("2026-05-02"), QStringLiteral("12.5"));
    load(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MessageBox::clearShown();
        editCell("jf", QString::fromUtf8(c.typed));
        page->aAPost->trigger();
        const QStringList texts = shownTexts();
        // An accepted value is put back to 12.5 and posted. The following refused cases can then
        // check that the old 12.5 is kept.
        if (c.stored) {
            EXPECT_TRUE(texts.isEmpty()) << texts.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(stored(11, "jf"), QStringList{QString::fromUtf8(c.stored)});
            ASSERT_TRUE(page->qry2->edit());
            ASSERT_TRUE(page->qry2->fieldByName(QStringLiteral("jf")).setText(QStringLiteral("12.5")));
            page->aAPost->trigger();
        } else {
            ASSERT_EQ(texts.size(), 1);
            // The refusal message quotes the typed text without its surrounding blanks.
            EXPECT_TRUE(texts[0].contains(QString::fromUtf8(c.typed).trimmed())) << texts[0].toStdString();
            EXPECT_EQ(page->qry2->fieldByName(QStringLiteral("jf")).asString(), QStringLiteral("12.5"));
            EXPECT_EQ(stored(11, "jf"), L({"12.5"}));
        }
    }
}

// The list's amount fields parse strictly however the list was opened, so that an entry dialog
// over it does not depend on the page having loaded it first.
TEST_F(JournalPage, AmountsParseStrictlyWhoeverOpensTheList) {
    addRow(11, QStringLiteral("2026-05-02"), QStringLiteral("12.5"));
    // Opens qry2 directly with its own SQL, without load. The check is that the amount fields'
    // strict parsing comes from the list itself.
    page->qry2->setSql(QStringLiteral(
        "Select ID,jfother,Jf,Df,Dfother,WriteDate,iType,Memo,Zy,yh from Jz where iType=11 order by WriteDate,ID"));
    ASSERT_TRUE(page->qry2->open().isOk());
    ASSERT_TRUE(page->qry2->edit());
    cw::data::Field& jf = page->qry2->fieldByName(QStringLiteral("jf"));
    // Too many decimals are refused with a message naming the text, and the field keeps 12.5.
    EXPECT_EQ(jf.setText(QStringLiteral("1.23456")).message(),
              QStringLiteral("“1.23456”的小数超过两位，金额最多两位小数"));
    EXPECT_EQ(jf.asString(), QStringLiteral("12.5"));
    ASSERT_TRUE(jf.setText(QStringLiteral(" ")).isOk());
    EXPECT_FALSE(jf.isNull()) << "an empty amount stores 0";
    EXPECT_TRUE(jf.asMoney().isZero());
    // Leaves the edit without posting.
    page->qry2->cancel();
}

TEST_F(JournalPage, AmountBoxesTakeOnlyTheCharactersOfANumber) {
    load(11);
    for (const char* name : {"jf", "jfother", "df", "dfother"}) {
        const cw::data::Field& field = page->qry2->fieldByName(QLatin1String(name));
        // The characters of a number, sign and point included, pass the character check. Letters,
        // exponent 'e', blanks, group commas and the currency sign do not.
        for (const QChar c : QStringLiteral("0123456789.-+"))
            EXPECT_TRUE(field.isValidChar(c)) << name;
        for (const QChar c : QStringLiteral("a e,元"))
            EXPECT_FALSE(field.isValidChar(c)) << name;
    }
}

TEST_F(JournalPage, CancelRestoresAnEditedRowAndSaveKeepsIt) {
    addRow(11, QStringLiteral("2026-05-02"), QStringLiteral("12.5"), QStringLiteral("0"), QStringLiteral("0"),
           QStringLiteral("0"), QStringLiteral("工资"));
    load(11);
    editCell("zy", QStringLiteral("奖金"));
    editCell("jf", QStringLiteral("99"));
    // Cancel reverts both edited cells and nothing reaches the table.
    page->aAcancel->trigger();
    EXPECT_EQ(page->qry2->state(), DataSetState::Browse);
    EXPECT_EQ(column("zy"), L({"工资"}));
    EXPECT_EQ(column("jf"), L({"12.5"}));
    EXPECT_EQ(stored(11, "zy"), L({"工资"}));

    editCell("jf", QStringLiteral("99"));
    page->aAPost->trigger();
    EXPECT_EQ(stored(11, "jf"), L({"99"}));
    // The analysis bar is rebuilt after the post, so income up to now becomes 99.00.
    EXPECT_EQ(bar()[0][5], QStringLiteral("累计到当前共收入：99.00")) << "the bar follows every post";
}

// Whether the cursor and the grid stand on the last row, the first one out of sight.
void expectNewestInSight(const Tfmjz& page) {
    // The newest row is the last in the list's date order.
    const int last = page.qry2->rowCount() - 1;
    EXPECT_EQ(page.qry2->recNo(), last);
    EXPECT_EQ(page.DbGrd->currentIndex().row(), last);
    // Column 1 is used for the visual check because any cell of the row shows whether it is in
    // view.
    const QRect lastCell = page.DbGrd->visualRect(page.DbGrd->model()->index(last, 1));
    EXPECT_TRUE(page.DbGrd->viewport()->rect().contains(lastCell)) << "the last row is in sight";
    // The top visible row must not be row 0, which proves the grid really scrolled.
    EXPECT_GT(page.DbGrd->rowAt(0), 0) << "the first row is scrolled away";
}

TEST_F(JournalPage, EveryListOpensScrolledToItsNewestRowWithTheCursorOnIt) {
    // Inserts 120 days of rows from 2026-01-01 for both kinds 11 and 13, 240 rows in all. The last
    // day is 2026-01-01 plus 119 days, which is 2026-04-30.
    install.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i+1<120) "
                                "INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother) "
                                "SELECT code, date('2026-01-01', '+' || i || ' days'), 1, 0, 0, 0 FROM n, "
                                "(SELECT 11 AS code UNION SELECT 13)"));
    // Added last but dated first, so "newest" must follow the date and not the row's insertion
    // order.
    addRow(13, QStringLiteral("2025-06-01"), QStringLiteral("1")); // entered last, dated first
    {
        SCOPED_TRACE("loaded before the page shows");
        load(11);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        expectNewestInSight(*page);
        EXPECT_EQ(page->qry2->fieldByName(QStringLiteral("WriteDate")).asString(),
                  QStringLiteral("2026-04-30"));
    }
    {
        SCOPED_TRACE("another kind loaded while shown");
        // Scrolls away first, so the reload itself must bring the newest row back into sight.
        page->DbGrd->scrollToTop();
        load(13);
        expectNewestInSight(*page);
        EXPECT_EQ(page->qry2->fieldByName(QStringLiteral("WriteDate")).asString(),
                  QStringLiteral("2026-04-30"));
    }
    {
        SCOPED_TRACE("one day's rows");
        addRow(13, QStringLiteral("2026-05-15"), QStringLiteral("1"));
        addRow(13, QStringLiteral("2026-05-15"), QStringLiteral("2"));
        load(13, jmToday);
        // Two rows share today. The one added later, with jf 2, sorts last and receives the
        // cursor.
        EXPECT_EQ(page->qry2->recNo(), 1);
        EXPECT_EQ(page->qry2->fieldByName(QStringLiteral("jf")).asString(), QStringLiteral("2"));
    }
}

TEST_F(JournalPage, DeleteAsksAndDeletesOnlyOnYes) {
    addRow(11, QStringLiteral("2026-05-02"), QStringLiteral("12.5"));
    addRow(11, QStringLiteral("2026-05-03"), QStringLiteral("7"));
    load(11);
    // The last row, the 7, is the one the deletes below remove first.
    ASSERT_TRUE(page->qry2->last().isOk());

    MessageBox::setNextAnswer(MessageAnswer::No);
    page->aADel->trigger();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    const cw::MessageRequest question = MessageBox::shown().first();
    EXPECT_EQ(question.text, QStringLiteral("是否要删除该记录？"));
    EXPECT_EQ(question.caption, QStringLiteral("询问"));
    EXPECT_EQ(question.icon, cw::MessageIcon::Question);
    EXPECT_EQ(question.buttons, cw::MessageButtons::YesNo);
    EXPECT_EQ(question.owner, page);
    // No is the default button, so pressing Enter does not delete.
    EXPECT_TRUE(question.defaultNo) << "Enter never deletes";
    EXPECT_EQ(stored(11, "jf"), L({"12.5", "7"}));

    MessageBox::setNextAnswer(MessageAnswer::Yes);
    page->aADel->trigger();
    EXPECT_EQ(stored(11, "jf"), L({"12.5"}));
    // After the 7 is deleted, income up to now is just 12.50.
    EXPECT_EQ(bar()[0][5], QStringLiteral("累计到当前共收入：12.50")) << "the bar follows every delete";

    MessageBox::setNextAnswer(MessageAnswer::Yes);
    page->aADel->trigger();
    EXPECT_TRUE(page->qry2->isEmpty());
    // With no rows left, the sum goes blank rather than showing 0.00.
    EXPECT_EQ(bar()[0][5], QStringLiteral("累计到当前共收入："));

    MessageBox::clearShown();
    page->aADel->trigger();
    // On an empty list the delete asks no question.
    EXPECT_TRUE(MessageBox::shown().isEmpty()) << "nothing is asked on an empty list";
}

TEST_F(JournalPage, LeavingTheGridOrClosingThePagePostsARowBeingEdited) {
    addRow(11, QStringLiteral("2026-05-02"), QStringLiteral("12.5"));
    load(11);
    auto* elsewhere = new QLineEdit(panel.get());
    panel->show();
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    editCell("zy", QStringLiteral("午饭"));
    // Moving focus to another widget must post the pending edit.
    elsewhere->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(page->qry2->state(), DataSetState::Browse);
    EXPECT_EQ(stored(11, "zy"), L({"午饭"}));

    editCell("zy", QStringLiteral("晚饭"));
    // Closing the page posts the second edit and is not refused.
    EXPECT_TRUE(page->close());
    EXPECT_EQ(stored(11, "zy"), L({"晚饭"}));
}

TEST_F(JournalPage, NewRowsGetTodayTheKindAndZeroAmounts) {
    // Kind 12 has no rows. The appended row takes today's date, the page's kind, zero amounts and
    // NULL text fields.
    load(12);
    ASSERT_TRUE(page->qry2->append());
    EXPECT_EQ(page->qry2->fieldByName(QStringLiteral("WriteDate")).asString(), QStringLiteral("2026-05-15"));
    EXPECT_EQ(page->qry2->fieldByName(QStringLiteral("iType")).asInteger(), 12);
    for (const char* name : {"jf", "df", "jfother", "dfother"})
        EXPECT_EQ(page->qry2->fieldByName(QLatin1String(name)).asString(), QStringLiteral("0")) << name;
    for (const char* name : {"Memo", "zy", "yh"})
        EXPECT_TRUE(page->qry2->fieldByName(QLatin1String(name)).isNull()) << name;
    page->aAPost->trigger();
    EXPECT_EQ(stored(12, "WriteDate"), L({"2026-05-15"}));
}

TEST_F(JournalPage, AKindWithoutADialogAddsAndChangesNothing) {
    // Kind 19 has no entry dialog. Add and Edit leave the list browsing and unchanged, open no
    // dialog and show no message.
    addRow(19, QStringLiteral("2026-05-02"), QStringLiteral("12.5"));
    load(19);
    page->aAdd->trigger();
    EXPECT_EQ(page->qry2->state(), DataSetState::Browse);
    EXPECT_EQ(page->qry2->rowCount(), 1);
    page->aAedit->trigger();
    EXPECT_EQ(page->qry2->state(), DataSetState::Browse);
    EXPECT_EQ(stored(19, "jf"), L({"12.5"}));
    EXPECT_FALSE(EntryDialogOpen);
    EXPECT_TRUE(MessageBox::shown().isEmpty());
}

TEST_F(JournalPage, ChartItemsDoNothingOnAnEmptyListAndElseCoverThePageWithTheirChart) {
    addRow(11, QStringLiteral("2026-03-10"), QStringLiteral("100"));
    addRow(11, QStringLiteral("2026-04-10"), QStringLiteral("0"), QStringLiteral("30"));
    panel->show();
    // Today's list has no rows, as the two rows are dated March and April.
    load(11, jmToday);
    // The window title is what the chart takes as its title.
    page->setWindowTitle(QStringLiteral("现金帐户"));
    const auto click = [this](int tag) {
        for (cw::NavBarItem* item : page->mpr1->headers().last()->items()) {
            if (item->tag() == tag)
                item->click();
        }
    };
    click(400);
    EXPECT_FALSE(page->ChartForm->isVisible()) << "the list shown is empty";

    load(11);
    struct Case {
        int tag;
        int kind;
        int direction;
    };
    // Tags 100 to 300 select bar charts of both sides, incoming and outgoing. Tag 400 selects the
    // balance chart.
    const Case cases[] = {{100, TfmimgTab::kBars, TfmimgTab::kBothSides},
                          {200, TfmimgTab::kBars, TfmimgTab::kIncoming},
                          {300, TfmimgTab::kBars, TfmimgTab::kOutgoing},
                          {400, TfmimgTab::kBalance, TfmimgTab::kBothSides}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Hidden before each click so that visibility proves this click showed the chart.
        page->ChartForm->hide();
        click(c.tag);
        EXPECT_TRUE(page->ChartForm->isVisible());
        // The chart covers the whole page.
        EXPECT_EQ(page->ChartForm->geometry(), page->rect());
        EXPECT_EQ(page->ChartForm->PageCode, 11);
        EXPECT_EQ(page->ChartForm->ChartKind, c.kind);
        EXPECT_EQ(page->ChartForm->ChartDirection, c.direction);
        EXPECT_EQ(page->ChartForm->TitleLines(), L({"现金帐户"}));
    }
    // Closing the chart uncovers the journal; a reload takes the chart away too.
    page->ChartForm->btn1->click();
    EXPECT_FALSE(page->ChartForm->isVisible());
    click(100);
    load(11);
    EXPECT_FALSE(page->ChartForm->isVisible());
}

} // namespace
