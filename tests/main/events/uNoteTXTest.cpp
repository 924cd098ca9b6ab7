// The reminder window: its lines, the countdown, acknowledging, closing and showing again.
#include "main/app/SqlRunner.h"
#include "tests/main/events/EventFixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <functional>

namespace {

// Drives the reminder window through the EventFixture's program start. Events are inserted with
// addEvent, start brings the window up from the main window's first showing, and the tests then
// read its memo lines, countdown label, timer, check box and close button. The countdown is
// advanced by calling tmr1Timer directly through tick, so no test waits on real time.
// remindOfEventsDatedToday reruns the shared qry1 the way the event page does and then calls
// ShowReminder; this is how a second showing is made after the window hides. storedEvents reads
// the table back to check what acknowledging wrote.
class NoteTxTest : public EventFixture {
protected:
    // Each listed event gives a header line and a memo line, so two events split into four
    // entries.
    QStringList lines() const { return fmNoteTx->mmo1->toPlainText().split(QLatin1Char('\n')); }

    // What the event page's "当天事件提醒" runs before it shows the window.
    void remindOfEventsDatedToday() {
        // ShowReminder reads its lines from the data module's shared qry1, so the query is filled
        // first. It selects code-51 events whose WriteDate is today, not whose reminder day is
        // today.
        ASSERT_TRUE(ExecSql(fmdm->qry1, QStringLiteral(" Select ID,Caption,Memo,WriteDate,NoteDate from Jz "
                                                       "where iType=51 and  WriteDate=#%1#")
                                            .arg(QLatin1String(kToday))));
        fmNoteTx->ShowReminder();
    }

    // Each call stands for one second of countdown, so a test sets the count exactly: tick(3)
    // after a fresh showing leaves 12 seconds.
    void tick(int times) {
        for (int i = 0; i < times; ++i)
            fmNoteTx->tmr1Timer();
    }
};

TEST_F(NoteTxTest, StartWithTwoEventsDueTodayListsFourLinesWithTodaysDate) {
    addEvent(51, QStringLiteral("交水费"), QStringLiteral("带上卡"), QLatin1String(kToday),
             QLatin1String(kToday));
    // Listed under the event's own day and the day it reminds on.
    addEvent(51, QStringLiteral("看牙医"), QStringLiteral("上午十点"), QStringLiteral("2026-05-03"),
             QLatin1String(kToday));
    // Left out of the startup list: another page's code, and, on the next row, an event dated
    // today that reminds tomorrow. The startup list selects by reminder day, which is why 看牙医,
    // dated 3 May, is included.
    addEvent(52, QStringLiteral("别的页面"), QString(), QLatin1String(kToday), QLatin1String(kToday));
    addEvent(51, QStringLiteral("明天提醒"), QString(), QLatin1String(kToday), QStringLiteral("2026-05-02"));
    start();

    // The window comes up by itself only because some events remind today.
    ASSERT_TRUE(fmNoteTx->isVisible());
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("[事项日期 2026-05-01，提醒日期 2026-05-01]：>>交水费<<"),
                                    QStringLiteral("    带上卡"),
                                    QStringLiteral("[事项日期 2026-05-03，提醒日期 2026-05-01]：>>看牙医<<"),
                                    QStringLiteral("    上午十点")}));
    EXPECT_EQ(fmNoteTx->windowTitle(), QStringLiteral("事件提醒"));
    EXPECT_EQ(fmNoteTx->lbl1->text(), QStringLiteral(" ====今天事件===="));
    EXPECT_TRUE(fmNoteTx->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(fmNoteTx->size(), QSize(466, 324));
    // Centred on the program's window.
    const QPoint off = fmNoteTx->frameGeometry().center() - window->frameGeometry().center();
    EXPECT_TRUE(std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2) << off.x() << "," << off.y();
}

TEST_F(NoteTxTest, AMemoOfSeveralLinesIndentsOnlyItsFirstLine) {
    // The memo is built inside the fixture's SQL. The quote ends its string literal, so char(13,
    // 10) joins a carriage return and line feed into the stored text. The expected lines show that
    // only the text before that break gets the four-space indent.
    addEvent(51, QStringLiteral("开会"), QStringLiteral("带上报告' || char(13, 10) || '还有笔"),
             QLatin1String(kToday), QLatin1String(kToday));
    start();
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("[事项日期 2026-05-01，提醒日期 2026-05-01]：>>开会<<"),
                                    QStringLiteral("    带上报告"), QStringLiteral("还有笔")}));
}

TEST_F(NoteTxTest, CountsDownFromFifteenAndHidesAtTheFifteenthTick) {
    addEvent(51, QStringLiteral("交水费"), QString(), QLatin1String(kToday), QLatin1String(kToday));
    start();
    EXPECT_EQ(fmNoteTx->txt1->text(), QStringLiteral("15秒"));
    EXPECT_TRUE(fmNoteTx->tmr1->isActive());
    EXPECT_EQ(fmNoteTx->tmr1->interval(), 1000);

    // Ticks one through fourteen count the label down to 1秒 with the window still up. The
    // fifteenth tick reaches 0, hides the window and stops the timer.
    for (int left = 14; left >= 1; --left) {
        tick(1);
        EXPECT_EQ(fmNoteTx->txt1->text(), QString::number(left) + QStringLiteral("秒"));
        EXPECT_TRUE(fmNoteTx->isVisible()) << left;
    }
    tick(1);
    EXPECT_EQ(fmNoteTx->txt1->text(), QStringLiteral("0秒"));
    EXPECT_FALSE(fmNoteTx->isVisible());
    EXPECT_FALSE(fmNoteTx->tmr1->isActive());

    // The next showing counts from 15 again.
    remindOfEventsDatedToday();
    EXPECT_EQ(fmNoteTx->txt1->text(), QStringLiteral("15秒"));
    EXPECT_EQ(fmNoteTx->CountdownTicks(), 0);
    EXPECT_TRUE(fmNoteTx->tmr1->isActive());
}

TEST_F(NoteTxTest, ShowingItWhileItIsUpKeepsItsListAndCount) {
    addEvent(51, QStringLiteral("交水费"), QString(), QLatin1String(kToday), QLatin1String(kToday));
    start();
    tick(3);
    addEvent(51, QStringLiteral("新事件"), QString(), QLatin1String(kToday), QLatin1String(kToday));
    // The window is still up after three ticks when the reminder is asked for again. It neither
    // relists (two lines, so the new event is absent) nor restarts the count (15 − 3 = 12).
    remindOfEventsDatedToday();
    EXPECT_EQ(fmNoteTx->txt1->text(), QStringLiteral("12秒"));
    EXPECT_EQ(lines().size(), 2);
}

TEST_F(NoteTxTest, CloseHidesAtOnceAndTheNextShowingListsAfreshAndCountsAgain) {
    addEvent(51, QStringLiteral("交水费"), QString(), QLatin1String(kToday), QLatin1String(kToday));
    start();
    tick(4);
    // Closing after four ticks hides the window and stops the timer at once, while the shared
    // query stays open.
    QTest::mouseClick(fmNoteTx->btn1, Qt::LeftButton);
    EXPECT_FALSE(fmNoteTx->isVisible());
    EXPECT_FALSE(fmNoteTx->tmr1->isActive());
    EXPECT_TRUE(fmdm->qry1->isOpen()); // re-run, not closed

    // This event reminds a month later but is dated today, so remindOfEventsDatedToday, which
    // filters by WriteDate, lists it. Its empty memo comes out as a line of four spaces.
    addEvent(51, QStringLiteral("新事件"), QString(), QLatin1String(kToday), QStringLiteral("2026-06-01"));
    remindOfEventsDatedToday();
    EXPECT_TRUE(fmNoteTx->isVisible());
    EXPECT_EQ(fmNoteTx->txt1->text(), QStringLiteral("15秒"));
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("[事项日期 2026-05-01，提醒日期 2026-05-01]：>>交水费<<"),
                                    QStringLiteral("    "),
                                    QStringLiteral("[事项日期 2026-05-01，提醒日期 2026-06-01]：>>新事件<<"),
                                    QStringLiteral("    ")}));
}

TEST_F(NoteTxTest, AcknowledgingMovesTheReminderDayToDayZeroAndTheNextStartRemindsOfNothing) {
    addEvent(51, QStringLiteral("交水费"), QString(), QLatin1String(kToday), QLatin1String(kToday));
    addEvent(51, QStringLiteral("看牙医"), QString(), QStringLiteral("2026-04-30"), QLatin1String(kToday));
    addEvent(51, QStringLiteral("以后"), QString(), QLatin1String(kToday), QStringLiteral("2026-05-09"));
    start();
    ASSERT_TRUE(fmNoteTx->isVisible());

    // Ticking writes the zero date 1899-12-30 into NoteDate of each listed event. The event
    // reminding on 9 May is untouched, and the lines on screen stay as they were.
    QTest::mouseClick(fmNoteTx->chk1, Qt::LeftButton);
    EXPECT_TRUE(fmNoteTx->chk1->isChecked());
    EXPECT_EQ(storedEvents(), (QStringList{QStringLiteral("交水费 2026-05-01 1899-12-30 51"),
                                           QStringLiteral("看牙医 2026-04-30 1899-12-30 51"),
                                           QStringLiteral("以后 2026-05-01 2026-05-09 51")}));
    EXPECT_EQ(lines().size(), 4); // the list is not refreshed

    // After the restart no event reminds today any more, so the window stays hidden.
    restart();
    EXPECT_FALSE(fmNoteTx->isVisible());
}

// The box shows what is stored: once the events are acknowledged it stays ticked and cannot be
// unticked (an empty box would say they are not); the next showing starts unticked.
TEST_F(NoteTxTest, OnceAcknowledgedTheBoxCannotBeUntickedUntilTheNextShowing) {
    addEvent(51, QStringLiteral("交水费"), QString(), QLatin1String(kToday), QLatin1String(kToday));
    start();
    QTest::mouseClick(fmNoteTx->chk1, Qt::LeftButton);
    const QStringList acknowledged = storedEvents();
    EXPECT_EQ(acknowledged, QStringList{QStringLiteral("交水费 2026-05-01 1899-12-30 51")});
    // A second click on the ticked box leaves it ticked and disabled, and writes nothing.
    QTest::mouseClick(fmNoteTx->chk1, Qt::LeftButton);
    EXPECT_TRUE(fmNoteTx->chk1->isChecked());
    EXPECT_FALSE(fmNoteTx->chk1->isEnabled());
    EXPECT_EQ(storedEvents(), acknowledged);

    fmNoteTx->hide();
    // Hiding and then calling ShowReminder directly counts as a new showing, which unticks the box
    // and enables it again.
    fmNoteTx->ShowReminder();
    EXPECT_FALSE(fmNoteTx->chk1->isChecked());
    EXPECT_TRUE(fmNoteTx->chk1->isEnabled());
}

// The mouse, the keyboard and a screen reader's toggle each acknowledge the listed events once on
// ticking, after which the box stays ticked.
TEST_F(NoteTxTest, TickingByMouseKeyboardOrAssistiveTechnologyAcknowledgesOnce) {
    // Each case is one way of toggling the box. The cases run in turn against the same database.
    struct Case {
        const char* how;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"mouse", [] { QTest::mouseClick(fmNoteTx->chk1, Qt::LeftButton); }},
        {"space bar",
         [] {
             fmNoteTx->chk1->setFocus();
             QTest::keyClick(fmNoteTx->chk1, Qt::Key_Space);
         }},
        {"toggle action",
         [] {
             QAccessibleInterface* box = QAccessible::queryAccessibleInterface(fmNoteTx->chk1);
             ASSERT_TRUE(box && box->actionInterface());
             ASSERT_TRUE(
                 box->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
             box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
         }},
    };
    addEvent(51, QStringLiteral("交水费"), QString(), QLatin1String(kToday), QLatin1String(kToday));
    addEvent(51, QStringLiteral("看牙医"), QString(), QLatin1String(kToday), QLatin1String(kToday));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each round puts both reminders back on today. It then starts the program (first round)
        // or restarts it (later rounds), so the window comes up anew with the box unticked.
        install.exec(QStringLiteral("UPDATE jz SET NoteDate = '2026-05-01' WHERE iType = 51"));
        if (window)
            restart();
        else
            start();
        ASSERT_TRUE(fmNoteTx->isVisible());
        int posts = 0;
        // Counts posts on the current data module's qry1 to prove one write per listed event. The
        // connection's context is the reminder window, so the connection ends when restart
        // destroys that window, and each round connects afresh.
        QObject::connect(fmdm->qry1, &cw::data::Query::afterPost, fmNoteTx, [&posts] { ++posts; });

        c.change();
        EXPECT_TRUE(fmNoteTx->chk1->isChecked());
        EXPECT_EQ(posts, 2) << "one write per listed event";
        EXPECT_EQ(storedEvents(), (QStringList{QStringLiteral("交水费 2026-05-01 1899-12-30 51"),
                                               QStringLiteral("看牙医 2026-05-01 1899-12-30 51")}));
        EXPECT_FALSE(fmNoteTx->chk1->isEnabled()) << "an acknowledgement is not taken back";
    }
}

TEST_F(NoteTxTest, AFailingAcknowledgementIsShownAndAcknowledgesNone) {
    addEvent(51, QStringLiteral("交水费"), QString(), QLatin1String(kToday), QLatin1String(kToday));
    addEvent(51, QStringLiteral("看牙医"), QString(), QLatin1String(kToday), QLatin1String(kToday));
    // The trigger refuses the update of the second event only, so the first write succeeds and the
    // second fails. The test then expects neither change to remain stored, and an error box
    // carrying the trigger's message.
    install.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON jz WHEN OLD.Caption = '看牙医' "
                                "BEGIN SELECT RAISE(ABORT, '磁盘已满'); END"));
    start();
    const QStringList before = storedEvents();

    QTest::mouseClick(fmNoteTx->chk1, Qt::LeftButton);
    ASSERT_EQ(cw::MessageBox::shown().size(), 1);
    EXPECT_TRUE(cw::MessageBox::shown().first().text.contains(QStringLiteral("磁盘已满")));
    EXPECT_EQ(cw::MessageBox::shown().first().caption, QStringLiteral("错误"));
    EXPECT_EQ(storedEvents(), before);
    EXPECT_FALSE(fmNoteTx->chk1->isChecked()) << "nothing acknowledged, nothing ticked";
    // The shared query reads what is stored, not the write that was undone.
    ASSERT_TRUE(fmdm->qry1->isOpen());
    ASSERT_TRUE(fmdm->qry1->first().isOk());
    EXPECT_EQ(fmdm->qry1->fieldByName(QStringLiteral("NoteDate")).asString(), QLatin1String(kToday));
}

TEST_F(NoteTxTest, WithTheSharedQueryClosedTheListIsEmptyTickingDoesNothingAndTheCountRuns) {
    addEvent(51, QStringLiteral("交水费"), QString(), QLatin1String(kToday), QLatin1String(kToday));
    start();
    fmNoteTx->hide();
    fmdm->qry1->close(); // as after a backup
    fmNoteTx->ShowReminder();
    EXPECT_TRUE(fmNoteTx->mmo1->toPlainText().isEmpty());
    // With qry1 closed, ticking writes nothing and leaves the box empty. The countdown still runs
    // from 15, and closing works without reopening the query.
    QTest::mouseClick(fmNoteTx->chk1, Qt::LeftButton);
    EXPECT_EQ(storedEvents().first(), QStringLiteral("交水费 2026-05-01 2026-05-01 51"));
    EXPECT_FALSE(fmNoteTx->chk1->isChecked());
    tick(1);
    EXPECT_EQ(fmNoteTx->txt1->text(), QStringLiteral("14秒"));
    QTest::mouseClick(fmNoteTx->btn1, Qt::LeftButton);
    EXPECT_FALSE(fmNoteTx->isVisible());
    EXPECT_FALSE(fmdm->qry1->isOpen());
}

// Assistive technology reads the lines as text and names the controls by their captions; the
// countdown label has no fixed name, so its name is its text and each change is announced as the
// label's text changing.
TEST_F(NoteTxTest, LinesButtonsAndCountdownAreReachableByAssistiveTechnology) {
    addEvent(51, QStringLiteral("交水费"), QStringLiteral("带上卡"), QLatin1String(kToday),
             QLatin1String(kToday));
    start();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(fmNoteTx->mmo1);
    ASSERT_TRUE(list && list->textInterface());
    const QString text = list->textInterface()->text(0, list->textInterface()->characterCount());
    EXPECT_EQ(text, QStringLiteral("[事项日期 2026-05-01，提醒日期 2026-05-01]：>>交水费<<\n    带上卡"));
    // The memo's accessible name is taken from the heading label above it.
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral(" ====今天事件===="));
    for (QAbstractButton* control : std::initializer_list<QAbstractButton*>{fmNoteTx->chk1, fmNoteTx->btn1})
        EXPECT_EQ(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name), control->text());

    EXPECT_TRUE(fmNoteTx->txt1->accessibleName().isEmpty());
    tick(1);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(fmNoteTx->txt1)->text(QAccessible::Name),
              QStringLiteral("14秒"));
}

} // namespace
