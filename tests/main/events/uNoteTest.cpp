// The event page: listing by day and all, the editor dialog, deleting, the tool buttons and
// today's reminder.
#include "main/events/uNote.h"
#include "main/events/uNoteSetup.h"
#include "main/lists/uChoseDate.h"
#include "platform/data/DataSource.h"
#include "platform/datawidgets/DataGrid.h"
#include "tests/main/events/EventFixture.h"
#include "tests/support/Gui.h"
#include "tests/support/ShownTexts.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

// Opens the event page through the main window's RunCommand for a page code, then checks what its
// query lists, what the editor dialog stores, the delete prompt, the tool buttons and the
// today's-reminder command. SetUp seeds four events, three under code 51 and one under 52, spread
// across several days, so each listing can be told apart by caption. Modal dialogs such as the
// editor and the date chooser are answered by registering a handler with onNextModal before
// triggering the action that opens them. listed reads captions from the page's qry1 and
// storedEvents reads the table, so tests compare what is shown with what is stored.
class NoteTest : public EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        addEvent(51, QStringLiteral("交水费"), QStringLiteral("带上卡"), QLatin1String(kToday),
                 QStringLiteral("2026-05-05"));
        addEvent(51, QStringLiteral("昨天的事"), QString(), QStringLiteral("2026-04-30"),
                 QStringLiteral("2026-04-30"));
        addEvent(52, QStringLiteral("结婚纪念日"), QString(), QLatin1String(kToday),
                 QStringLiteral("2026-05-05"));
        addEvent(51, QStringLiteral("下周的事"), QString(), QStringLiteral("2026-05-08"),
                 QStringLiteral("2026-05-07"));
    }

    // Starts the program on the first call only. Later calls reuse the window, so a second page
    // code replaces CurrentPage, and the returned reference is to the page now shown.
    TfmNote& open(int code) {
        if (!window)
            start();
        window->RunCommand(code, QStringLiteral("日常事件"));
        auto* page = qobject_cast<TfmNote*>(window->CurrentPage.data());
        EXPECT_NE(page, nullptr);
        return *page;
    }

    // The captions listed, in order.
    static QStringList listed(const TfmNote& page) {
        QStringList captions;
        cw::data::Query* q = page.qry1;
        // An unopened query, as after a failing list statement, yields an empty list instead of
        // reading fields.
        if (!q->isOpen())
            return captions;
        const int column = q->fieldIndex(QStringLiteral("Caption"));
        for (int row = 0; row < q->rowCount(); ++row)
            captions << q->stringAt(row, column);
        return captions;
    }

    // Answers the next editor: types a title and a text, sets the dates that are given, and
    // presses "确定" or "取消".
    static void answerEditor(bool ok, const QString& title = QString(), const QString& text = QString(),
                             const QDate& writeDate = QDate(), const QDate& noteDate = QDate()) {
        // An argument left null or invalid leaves that box as the editor filled it, so callers can
        // keep the dates the editor offers by default.
        cw::test::onNextModal([=](QWidget* dialog) {
            auto* editor = qobject_cast<TfmNoteSetUp*>(dialog);
            ASSERT_NE(editor, nullptr);
            if (!text.isNull()) {
                editor->dbmmo1->selectAll();
                cw::test::commitText(editor->dbmmo1, text);
            }
            if (!title.isNull()) {
                editor->dbedt1->setFocus();
                editor->dbedt1->selectAll();
                cw::test::commitText(editor->dbedt1, title);
            }
            if (writeDate.isValid())
                editor->dtpWrite->setDate(writeDate);
            if (noteDate.isValid())
                editor->dtpnote->setDate(noteDate);
            QTest::mouseClick(ok ? editor->btn4 : editor->btn5, Qt::LeftButton);
        });
    }

    static void clickDay(QCalendarWidget* calendar, const QDate& date) {
        calendar->setCurrentPage(date.year(), date.month());
        auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(view, nullptr);
        QAbstractItemModel* model = view->model();
        // Day cells of the month shown: rows under the weekday titles, between the day-1 cell and
        // the month's last day.
        bool inMonth = false;
        for (int row = 1; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex cell = model->index(row, column);
                const int day = cell.data().toInt();
                // The grid also shows days of neighbouring months. Each cell reading 1 flips
                // inMonth, so this month's 1 opens the range and the next month's 1 closes it. For
                // 30 April, a 30 shown before April's 1 belongs to March and is passed over.
                if (day == 1)
                    inMonth = !inMonth;
                if (inMonth && day == date.day()) {
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
                    return;
                }
            }
        }
        FAIL() << "no cell for " << date.toString(Qt::ISODate).toStdString();
    }
};

TEST_F(NoteTest, OpeningAPageListsTodaysEventsOfItsOwnCode) {
    TfmNote& page = open(51);
    EXPECT_EQ(page.PageCode, 51);
    // The page lists by WriteDate: 交水费 is dated today though it reminds on 5 May, while 昨天的事 and
    // 下周的事 are dated on other days.
    EXPECT_EQ(listed(page), QStringList{QStringLiteral("交水费")});
    EXPECT_EQ(page.cal1->selectedDate(), QDate(2026, 5, 1));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(page.cal1)->text(QAccessible::Name),
              QStringLiteral("日历"));
    EXPECT_EQ(page.pnl2->text(), QStringLiteral("事件设置"));
    // Columns from the page's grid configuration.
    ASSERT_EQ(page.DbGrd->columnCount(), 4);
    EXPECT_EQ(page.DbGrd->column(0)->title(), QStringLiteral("事项日期"));
    // Fitted to the grid's width.
    int widths = 0;
    for (int c = 0; c < 4; ++c)
        widths += page.DbGrd->columnWidth(c);
    EXPECT_EQ(widths, page.DbGrd->viewport()->width());

    // Code 52 lists only its own event, which shares today's date with 交水费 but not its code.
    TfmNote& other = open(52);
    EXPECT_EQ(listed(other), QStringList{QStringLiteral("结婚纪念日")});
}

TEST_F(NoteTest, ListsOpenOnTheirNewestRowInSightAndAllEventsComeInDateOrder) {
    // Adds 80 more code-51 events dated today, captioned 今天0 to 今天79 (the recursion stops when i+1
    // reaches 80). With 交水费 that makes 81 rows, more than the grid shows at once, so it must
    // scroll to show the last.
    install.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i+1<80) "
                                "INSERT INTO jz (iType, Caption, WriteDate, NoteDate) "
                                "SELECT 51, '今天' || i, '2026-05-01', '2026-05-01' FROM n"));
    addEvent(51, QStringLiteral("最早的事"), QString(), QStringLiteral("2020-01-01"),
             QStringLiteral("2020-01-01"));
    TfmNote& page = open(51);
    // After the list opens or reloads, the query's record, the grid's current row and the scroll
    // position all sit on the last row.
    const auto expectLastInSight = [&page](const QString& caption) {
        const int last = page.qry1->rowCount() - 1;
        EXPECT_EQ(page.qry1->recNo(), last);
        EXPECT_EQ(page.qry1->fieldByName(QStringLiteral("Caption")).asString(), caption);
        EXPECT_EQ(page.DbGrd->currentIndex().row(), last);
        const QRect lastCell = page.DbGrd->visualRect(page.DbGrd->model()->index(last, 1));
        EXPECT_TRUE(page.DbGrd->viewport()->rect().contains(lastCell)) << "the last row is in sight";
        EXPECT_GT(page.DbGrd->rowAt(0), 0) << "the first row is scrolled away";
    };
    {
        SCOPED_TRACE("today's events, as the page opens");
        ASSERT_EQ(listed(page).size(), 81);
        expectLastInSight(QStringLiteral("今天79"));
    }
    {
        SCOPED_TRACE("every event");
        page.aShowall->trigger();
        // Every event of the code comes in date order: the 2020 event first and 下周的事, dated 8 May,
        // last.
        EXPECT_EQ(listed(page).first(), QStringLiteral("最早的事"));
        expectLastInSight(QStringLiteral("下周的事"));
    }
}

TEST_F(NoteTest, AClickInTheCalendarListsThatDay) {
    TfmNote& page = open(51);
    clickDay(page.cal1, QDate(2026, 4, 30));
    EXPECT_EQ(listed(page), QStringList{QStringLiteral("昨天的事")});
    clickDay(page.cal1, QDate(2026, 5, 8));
    EXPECT_EQ(listed(page), QStringList{QStringLiteral("下周的事")});
}

TEST_F(NoteTest, ShowingAllListsEveryEventOfThePageCodeFromTheMenuOrTheButton) {
    TfmNote& page = open(51);
    // In the order the database gives.
    const auto sorted = [](QStringList list) {
        list.sort();
        return list;
    };
    const QStringList all =
        sorted({QStringLiteral("交水费"), QStringLiteral("昨天的事"), QStringLiteral("下周的事")});
    page.aShowall->trigger();
    EXPECT_EQ(sorted(listed(page)), all);

    // An empty day is loaded first, so the button press is seen to refill the list.
    page.LoadEvents(true, QDate(2026, 1, 1));
    ASSERT_TRUE(listed(page).isEmpty());
    // The click lands near the button's left edge, on its own action rather than its menu part.
    QTest::mouseClick(page.btnShow, Qt::LeftButton, {}, QPoint(10, page.btnShow->height() / 2));
    EXPECT_EQ(sorted(listed(page)), all);
    EXPECT_EQ(page.btnShow->text(), QStringLiteral("显示事件"));
    QStringList menu;
    for (const QAction* action : page.pm1->actions())
        menu << action->text();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("当天事件提醒"), QStringLiteral("显示全部事件"),
                                 QStringLiteral("选择显示...")}));
}

TEST_F(NoteTest, ChoosingADateListsThatDayAndClosingTheChooserKeepsTheList) {
    TfmNote& page = open(51);
    cw::test::onNextModal([](QWidget* dialog) {
        auto* chooser = qobject_cast<TfmChooseDate*>(dialog);
        ASSERT_NE(chooser, nullptr);
        // The chooser opens on the page's current day.
        EXPECT_EQ(chooser->dtp1->date(), QDate(2026, 5, 1));
        chooser->dtp1->setDate(QDate(2026, 5, 8));
        QTest::mouseClick(chooser->btn1, Qt::LeftButton);
    });
    page.actChoose->trigger();
    EXPECT_EQ(listed(page), QStringList{QStringLiteral("下周的事")});

    // Closing the chooser without its button changes nothing, so the list from the earlier choice
    // remains.
    cw::test::onNextModal([](QWidget* dialog) { dialog->close(); });
    page.actChoose->trigger();
    EXPECT_EQ(listed(page), QStringList{QStringLiteral("下周的事")});
}

TEST_F(NoteTest, AddingWithTheDatesAsOfferedStoresTodayTwiceAndThePageCode) {
    TfmNote& page = open(53);
    // No dates are given, so today is stored as both dates. Code 53 comes from the page, not the
    // editor.
    answerEditor(true, QStringLiteral("买菜"), QStringLiteral("西红柿"));
    QTest::mouseClick(page.btnAdd, Qt::LeftButton);
    EXPECT_EQ(storedEvents().last(), QStringLiteral("买菜 2026-05-01 2026-05-01 53"));
    EXPECT_EQ(listed(page), QStringList{QStringLiteral("买菜")});
    EXPECT_EQ(page.qry1->state(), cw::data::DataSetState::Browse);
}

TEST_F(NoteTest, AddingStoresTheDatesChosenInTheEditor) {
    TfmNote& page = open(51);
    // Dates set in the editor override the defaults: dated 20 May, reminding two days earlier.
    answerEditor(true, QStringLiteral("体检"), QString(), QDate(2026, 5, 20), QDate(2026, 5, 18));
    page.aAdd->trigger();
    EXPECT_EQ(storedEvents().last(), QStringLiteral("体检 2026-05-20 2026-05-18 51"));
}

// A blank event would later pop up as a reminder of nothing: 确定 without a 名称 says so and
// keeps the editor, with the focus in the name box.
TEST_F(NoteTest, AnEventNeedsAName) {
    TfmNote& page = open(51);
    const QStringList before = storedEvents();
    QStringList told;
    bool stayed = false;
    bool focusInName = false;
    cw::test::onNextModal([&](QWidget* dialog) {
        auto* editor = qobject_cast<TfmNoteSetUp*>(dialog);
        ASSERT_NE(editor, nullptr);
        // Whitespace counts as empty, so three spaces are refused like a blank name.
        editor->dbedt1->setText(QStringLiteral("   "));
        QTest::mouseClick(editor->btn4, Qt::LeftButton);
        // These are captured while the dialog is still open, because the second 确定 closes it.
        told = cw::test::shownTexts();
        stayed = editor->isVisible();
        focusInName = editor->focusWidget() == editor->dbedt1;
        editor->dbedt1->selectAll();
        cw::test::commitText(editor->dbedt1, QStringLiteral("取药"));
        QTest::mouseClick(editor->btn4, Qt::LeftButton);
    });
    page.aAdd->trigger();
    EXPECT_EQ(told, QStringList{QStringLiteral("请输入事项名称")});
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focusInName);
    // Only the named event is added, as one row after the four seeded ones.
    EXPECT_EQ(storedEvents(), before + QStringList{QStringLiteral("取药 2026-05-01 2026-05-01 51")});
}

TEST_F(NoteTest, CancellingTheEditorAddsNothingEvenAfterTyping) {
    TfmNote& page = open(51);
    const QStringList before = storedEvents();
    answerEditor(false, QStringLiteral("不要了"), QStringLiteral("打的字"));
    page.DbGrd->setFocus(); // the editor takes the focus from the grid
    page.aAdd->trigger();
    EXPECT_EQ(storedEvents(), before);
    // The list is unchanged and the query is back in browse state, so the appended row was
    // cancelled, not posted.
    EXPECT_EQ(listed(page), QStringList{QStringLiteral("交水费")});
    EXPECT_EQ(page.qry1->state(), cw::data::DataSetState::Browse);
}

TEST_F(NoteTest, ChangingAnEventStoresItsDatesAndKeepsItsCode) {
    TfmNote& page = open(51);
    // The current row is 交水费, the only one listed. It is also the first stored row, which the
    // check below reads.
    answerEditor(true, QStringLiteral("交电费"), QString(), QDate(2026, 5, 2), QDate(2026, 5, 1));
    page.aAedit->trigger();
    EXPECT_EQ(storedEvents().first(), QStringLiteral("交电费 2026-05-02 2026-05-01 51"));
}

TEST_F(NoteTest, AnAcknowledgedReminderDayShowsEmptyInTheListAndTheEditorAndStaysStored) {
    // The zero reminder date marks an acknowledged event, and the grid shows that date as an empty
    // cell.
    addEvent(51, QStringLiteral("已知道的事"), QString(), QLatin1String(kToday),
             QStringLiteral("1899-12-30"));
    TfmNote& page = open(51);
    ASSERT_EQ(listed(page), (QStringList{QStringLiteral("交水费"), QStringLiteral("已知道的事")}));
    const QAbstractItemModel* model = page.DbGrd->model();
    // Finds the reminder column by its header text rather than its position.
    int noteColumn = -1;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->headerData(column, Qt::Horizontal).toString().contains(QStringLiteral("提醒日期")))
            noteColumn = column;
    }
    ASSERT_GE(noteColumn, 0);
    EXPECT_EQ(model->index(0, noteColumn).data().toString(), QStringLiteral("2026-05-05"));
    EXPECT_EQ(model->index(1, noteColumn).data().toString(), QString());

    QString shownInEditor = QStringLiteral("<not shown>");
    cw::test::onNextModal([&](QWidget* dialog) {
        auto* editor = qobject_cast<TfmNoteSetUp*>(dialog);
        ASSERT_NE(editor, nullptr);
        shownInEditor = editor->dtpnote->text();
        QTest::mouseClick(editor->btn4, Qt::LeftButton);
    });
    // Moves to the acknowledged row, listed second, before editing it.
    ASSERT_TRUE(page.qry1->last().isOk());
    page.aAedit->trigger();
    EXPECT_TRUE(shownInEditor.trimmed().isEmpty()) << shownInEditor.toStdString();
    // Pressing 确定 without touching the empty box keeps the zero date rather than writing a real
    // one.
    EXPECT_EQ(storedEvents().last(), QStringLiteral("已知道的事 2026-05-01 1899-12-30 51"));
}

// Emptying 提醒日期 takes the reminder away: the zero date is stored, on 添加 and on 修改, whether
// 确定 is clicked or Enter pressed in the emptied box; the event then reminds of nothing.
TEST_F(NoteTest, AnEmptiedReminderDayStoresNoReminder) {
    TfmNote& page = open(51);
    // Types a name, clears the reminder box with Ctrl+A and Delete, then confirms by Enter inside
    // that box or by clicking 确定.
    const auto emptyTheReminderAnd = [](bool enter) {
        cw::test::onNextModal([enter](QWidget* dialog) {
            auto* editor = qobject_cast<TfmNoteSetUp*>(dialog);
            ASSERT_NE(editor, nullptr);
            editor->dbedt1->setFocus();
            editor->dbedt1->selectAll();
            cw::test::commitText(editor->dbedt1, QStringLiteral("不提醒"));
            editor->dtpnote->setFocus();
            QTest::keyClick(editor->dtpnote, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(editor->dtpnote, Qt::Key_Delete);
            if (enter)
                QTest::keyClick(editor->dtpnote, Qt::Key_Return);
            else
                QTest::mouseClick(editor->btn4, Qt::LeftButton);
        });
    };
    for (const bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "click");
        // Each round removes the rows of the earlier round and reloads today's list, so the add
        // starts from the same state.
        install.exec(QStringLiteral("DELETE FROM jz WHERE Caption LIKE '不提醒%'"));
        page.LoadEvents(true, QDate(2026, 5, 1));
        emptyTheReminderAnd(enter);
        page.aAdd->trigger();
        EXPECT_EQ(storedEvents().last(), QStringLiteral("不提醒 2026-05-01 1899-12-30 51"));

        // Gives the stored row a real reminder day again, so the edit that follows has one to
        // empty.
        install.exec(QStringLiteral("UPDATE jz SET NoteDate='2026-05-01' WHERE Caption='不提醒'"));
        page.LoadEvents(true, QDate(2026, 5, 1));
        // The new row is the newest of today's rows, hence the last.
        ASSERT_TRUE(page.qry1->last().isOk());
        emptyTheReminderAnd(enter);
        page.aAedit->trigger();
        EXPECT_EQ(storedEvents().last(), QStringLiteral("不提醒 2026-05-01 1899-12-30 51"));
    }
}

TEST_F(NoteTest, CancellingAChangeRestoresTheRow) {
    TfmNote& page = open(51);
    const QStringList before = storedEvents();
    answerEditor(false, QStringLiteral("改掉的标题"), QStringLiteral("改掉的内容"), QDate(2026, 6, 1));
    page.DbGrd->setFocus();
    page.aAedit->trigger();
    // 取消 undoes the typed title, the memo and the changed date. The query's current row shows the
    // old values too.
    EXPECT_EQ(storedEvents(), before);
    EXPECT_EQ(page.qry1->fieldByName(QStringLiteral("Caption")).asString(), QStringLiteral("交水费"));
    EXPECT_EQ(page.qry1->fieldByName(QStringLiteral("Memo")).asString(), QStringLiteral("带上卡"));
}

// As on the journal pages, 修改 on an empty list starts a new row: the editor opens over it, and
// what it stores carries the page's code.
TEST_F(NoteTest, ChangingOnAnEmptyListAddsAnEventOfThePage) {
    TfmNote& page = open(51);
    // 1 January has no events, so the list is empty before 修改.
    page.LoadEvents(true, QDate(2026, 1, 1));
    ASSERT_TRUE(page.qry1->isEmpty());
    answerEditor(true, QStringLiteral("新年"));
    page.aAedit->trigger();
    EXPECT_EQ(storedEvents().last(), QStringLiteral("新年 2026-05-01 2026-05-01 51"));
    EXPECT_EQ(page.qry1->state(), cw::data::DataSetState::Browse);

    const QStringList before = storedEvents();
    // 2 January is empty as well. Cancelling here must store nothing and still leave the query in
    // browse state.
    page.LoadEvents(true, QDate(2026, 1, 2));
    answerEditor(false, QStringLiteral("不要"));
    page.aAedit->trigger();
    EXPECT_EQ(storedEvents(), before) << "取消 adds nothing";
    EXPECT_EQ(page.qry1->state(), cw::data::DataSetState::Browse);
}

TEST_F(NoteTest, DeletingAsksFirstAndDoesNothingOnAnEmptyList) {
    TfmNote& page = open(51);
    // The next message box answers No, so the first delete is refused and all four rows stay.
    cw::MessageBox::setNextAnswer(cw::MessageAnswer::No);
    page.aADel->trigger();
    ASSERT_EQ(cw::MessageBox::shown().size(), 1);
    const cw::MessageRequest box = cw::MessageBox::shown().first();
    EXPECT_EQ(box.text, QStringLiteral("确定要删除该记录吗"));
    EXPECT_EQ(box.caption, QStringLiteral("询问"));
    EXPECT_EQ(box.owner, &page);
    EXPECT_EQ(storedEvents().size(), 4);

    cw::MessageBox::setNextAnswer(cw::MessageAnswer::Yes);
    // Yes deletes the current row, 交水费, the only one listed, which empties the list.
    page.aADel->trigger();
    EXPECT_FALSE(storedEvents().join(QLatin1Char(',')).contains(QStringLiteral("交水费")));
    EXPECT_TRUE(listed(page).isEmpty());

    cw::MessageBox::clearShown();
    // On the empty list, delete shows no prompt and removes nothing, so three rows remain.
    page.aADel->trigger();
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
    EXPECT_EQ(storedEvents().size(), 3);
}

TEST_F(NoteTest, TodaysReminderLooksAtCode51EventsDatedTodayFromAnyPage) {
    // Dated today but reminding in the past; the reminder command still lists it because it
    // selects by WriteDate.
    addEvent(51, QStringLiteral("早上开会"), QStringLiteral("九点"), QLatin1String(kToday),
             QStringLiteral("2026-04-28"));
    // The command works from the code-52 page too; it always looks at code 51.
    TfmNote& page = open(52);
    ASSERT_FALSE(fmNoteTx->isVisible());
    page.aShowCurr->trigger();
    ASSERT_TRUE(fmNoteTx->isVisible());
    EXPECT_EQ(fmNoteTx->mmo1->toPlainText(),
              QStringLiteral("[事项日期 2026-05-01，提醒日期 2026-05-05]：>>交水费<<\n    带上卡\n"
                             "[事项日期 2026-05-01，提醒日期 2026-04-28]：>>早上开会<<\n    九点"));

    // "关闭", then the reminder again: a fresh list and a fresh count.
    fmNoteTx->tmr1Timer();
    QTest::mouseClick(fmNoteTx->btn1, Qt::LeftButton);
    EXPECT_FALSE(fmNoteTx->isVisible());
    install.exec(QStringLiteral("DELETE FROM jz WHERE Caption = '早上开会'"));
    page.aShowCurr->trigger();
    EXPECT_TRUE(fmNoteTx->isVisible());
    EXPECT_EQ(fmNoteTx->txt1->text(), QStringLiteral("15秒"));
    EXPECT_EQ(fmNoteTx->mmo1->toPlainText(),
              QStringLiteral("[事项日期 2026-05-01，提醒日期 2026-05-05]：>>交水费<<\n    带上卡"));
}

TEST_F(NoteTest, TodaysReminderWithoutEventsShowsNothing) {
    // Moving every code-51 event to code 54 leaves nothing to remind of, so the window neither
    // shows nor reports.
    install.exec(QStringLiteral("UPDATE jz SET iType = 54 WHERE iType = 51"));
    TfmNote& page = open(52);
    page.aShowCurr->trigger();
    EXPECT_FALSE(fmNoteTx->isVisible());
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
}

TEST_F(NoteTest, ToolButtonsFollowAnEditInTheGrid) {
    TfmNote& page = open(51);
    // Enabled states of add, edit, post, cancel, delete and show, in that order.
    const auto buttons = [&page] {
        return QList<bool>{page.btnAdd->isEnabled(),    page.btnEdit->isEnabled(), page.btnPost->isEnabled(),
                           page.btnCancel->isEnabled(), page.btnDel->isEnabled(),  page.btnShow->isEnabled()};
    };
    EXPECT_EQ(buttons(), (QList<bool>{true, true, false, false, true, true}));
    EXPECT_EQ(page.btnAdd->objectName(), QStringLiteral("btn1"));
    EXPECT_EQ(page.btnShow->objectName(), QStringLiteral("btn11"));

    // Typing over the title in the grid, as a person does.
    page.DbGrd->setFocus();
    page.DbGrd->setCurrentIndex(page.DbGrd->model()->index(0, 1));
    // F2 opens the cell editor, which takes the focus. Typing and then Return puts the query into
    // edit state without posting.
    QTest::keyClick(page.DbGrd, Qt::Key_F2);
    QWidget* cellEditor = QApplication::focusWidget();
    ASSERT_NE(cellEditor, page.DbGrd);
    cw::test::commitText(cellEditor, QStringLiteral("改"));
    QTest::keyClick(cellEditor, Qt::Key_Return);
    EXPECT_EQ(page.qry1->state(), cw::data::DataSetState::Edit);
    // While a row is being edited, add and edit are off and post and cancel are on; delete and
    // show stay on.
    EXPECT_EQ(buttons(), (QList<bool>{false, false, true, true, true, true}));

    QTest::mouseClick(page.btnPost, Qt::LeftButton);
    EXPECT_EQ(buttons(), (QList<bool>{true, true, false, false, true, true}));
    EXPECT_EQ(storedEvents().first(), QStringLiteral("改 2026-05-01 2026-05-05 51"));
}

TEST_F(NoteTest, AFailingListStatementLeavesTheListClosedAndTheCommandsIdle) {
    // Renaming Caption makes the page's list statement fail, so opening reports an SQL error and
    // leaves qry1 closed.
    install.exec(QStringLiteral("ALTER TABLE jz RENAME COLUMN Caption TO Title"));
    TfmNote& page = open(51);
    ASSERT_FALSE(cw::MessageBox::shown().isEmpty());
    EXPECT_EQ(cw::MessageBox::shown().last().caption, QStringLiteral("SQL执行错误！"));
    EXPECT_FALSE(page.qry1->isOpen());
    EXPECT_FALSE(page.btnAdd->isEnabled());
    cw::MessageBox::clearShown();
    // With the query closed, add, edit and delete do nothing and show no message.
    page.aAdd->trigger();
    page.aAedit->trigger();
    page.aADel->trigger();
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty());
    EXPECT_FALSE(page.qry1->isOpen());
}

} // namespace
