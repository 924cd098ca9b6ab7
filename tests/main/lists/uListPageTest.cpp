// Undo of the last delete on the list pages: the row comes back whole, under its ID and in its
// place, with the sums rebuilt; any other change, or a second Ctrl+Z, leaves nothing to undo; and
// Ctrl+Z keeps cancelling a row being edited.
#include "main/events/uNote.h"
#include "platform/datawidgets/DataGrid.h"
#include "tests/main/events/EventFixture.h"
#include "tests/main/journal/JournalPageFixture.h"

#include <QSignalSpy>

namespace {

using cw::MessageAnswer;
using cw::MessageBox;
using cw::data::DataSetState;

// Every column of a jz row as stored, joined by "|" (empty for an empty value).
QString storedRow(cw::data::Connection* connection, qint64 id) {
    // Reads through the given connection with select *, not through the page's list, so the result
    // also covers columns the list statement leaves out.
    cw::data::Query q(connection);
    q.setSql(QStringLiteral("select * from jz where ID=%1").arg(id));
    // A failed open and a missing row both give the same marker, which the tests compare against
    // to mean the row is gone.
    if (!q.open() || q.isEmpty())
        return QStringLiteral("<no row>");
    QStringList cells;
    // Cells follow the table's column order, so two results are equal only when every column of
    // the row matches.
    for (int i = 0; i < q.fieldCount(); ++i)
        cells << q.field(i)->asString();
    return cells.join(QLatin1Char('|'));
}

// Five rows: four of type 11 and one of type 13, which load(11) should leave out; rows 3 and 4
// share a date, so where row 3 comes back shows that its place among equal dates is kept.
class JournalUndo : public JournalPageFixture {
protected:
    void SetUp() override {
        JournalPageFixture::SetUp();
        // Row 3 carries values the list statement does not select (Caption, NoteDate): the undo
        // must bring those back too.
        install.exec(QStringLiteral(
            "INSERT INTO jz (ID,iType,WriteDate,jf,df,jfother,dfother,zy,Memo,yh,Caption,NoteDate) VALUES "
            "(1,11,'2026-04-01',100,0,0,0,'期初余额',NULL,NULL,NULL,NULL),"
            "(2,11,'2026-05-02',0,30.5,0,0,'午饭',NULL,NULL,NULL,NULL),"
            "(3,11,'2026-05-15',12.25,0,0.0001,0,'红包,\"压岁钱\"','第一行'||char(13,10)||'第二行','工行',"
            "'标题','2026-05-20'),"
            "(4,11,'2026-05-15',7,0,0,0,'晚饭',NULL,NULL,NULL,NULL),"
            "(5,13,'2026-05-15',999,0,0,0,NULL,NULL,NULL,NULL,NULL)"));
        // The key clicks of ctrlZ go to the grid, so SetUp waits for the panel to be the active
        // window and stops the test if it never is.
        panel->show();
        panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    }

    // A negative row means the ID is not in the list; the move is skipped, and the assertion below
    // then fails because the current row has another ID.
    void moveToId(qint64 id) {
        if (const int row = page->qry2->rowOfId(id); row >= 0) {
            ASSERT_TRUE(page->qry2->moveTo(row).isOk());
        }
        ASSERT_EQ(page->qry2->rowIdAt(page->qry2->recNo()), id);
    }

    void deleteCurrent() {
        // The answer is set before the delete asks; the single box expected is that question, and
        // clearing it lets later checks count only boxes shown after the delete.
        MessageBox::setNextAnswer(MessageAnswer::Yes);
        page->aADel->trigger();
        ASSERT_EQ(MessageBox::shown().size(), 1);
        MessageBox::clearShown();
    }

    void ctrlZ() { QTest::keyClick(page->DbGrd, Qt::Key_Z, Qt::ControlModifier); }

    QString row(qint64 id) const { return storedRow(fmdm->SysConn, id); }
};

TEST_F(JournalUndo, CtrlZPutsTheDeletedRowBackWithItsIdValuesAndPlaceAndRebuildsTheSums) {
    load(11);
    QSignalSpy messages(page, &TfmListPage::StatusMessage);
    const QString before = row(3);
    const QStringList ids = column("ID");
    const QList<QStringList> barBefore = bar();
    // Row 3 is the one with Caption and NoteDate filled, so its return proves that unlisted
    // columns come back too.
    moveToId(3);

    deleteCurrent();
    EXPECT_EQ(row(3), QStringLiteral("<no row>"));
    EXPECT_NE(bar(), barBefore);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.last().first().toString(), QStringLiteral("已删除 1 条记录，按 Ctrl+Z 撤销"));

    // The cursor is taken away from the deleted row's place, so standing on ID 3 afterwards shows
    // that the undo moves the cursor itself.
    ASSERT_TRUE(page->qry2->first().isOk()); // moving about is no change
    ctrlZ();
    EXPECT_EQ(row(3), before);
    EXPECT_EQ(column("ID"), ids) << "the row is back between its neighbours";
    EXPECT_EQ(page->qry2->rowIdAt(page->qry2->recNo()), 3) << "the cursor stands on it";
    EXPECT_EQ(page->DbGrd->currentIndex().row(), page->qry2->recNo());
    EXPECT_EQ(bar(), barBefore);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.last().first().toString(), QString()) << "the undo takes the message back";
    EXPECT_FALSE(page->CanUndo());

    ctrlZ();
    EXPECT_EQ(column("ID"), ids) << "a second Ctrl+Z has nothing to undo";
    EXPECT_TRUE(MessageBox::shown().isEmpty());
}

TEST_F(JournalUndo, AnyOtherChangeLeavesNothingToUndo) {
    const struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"an edit posted",
         [this] {
             ASSERT_TRUE(page->qry2->edit());
             ASSERT_TRUE(page->qry2->fieldByName(QStringLiteral("zy")).setText(QStringLiteral("改过")));
             page->aAPost->trigger();
         }},
        {"a row being added",
         [this] {
             ASSERT_TRUE(page->qry2->append());
             page->aAcancel->trigger();
         }},
        {"an edit cancelled by Ctrl+Z",
         [this] {
             ASSERT_TRUE(page->qry2->edit());
             ASSERT_TRUE(page->qry2->fieldByName(QStringLiteral("zy")).setText(QStringLiteral("改过")));
             ctrlZ();
             EXPECT_EQ(page->qry2->state(), DataSetState::Browse) << "Ctrl+Z still cancels the edit";
             EXPECT_EQ(page->qry2->fieldByName(QStringLiteral("zy")).asString(), QStringLiteral("期初余额"));
         }},
    };
    // Each case puts row 2 back under the same ID, deleting first so that the insert cannot clash
    // with a row left by the previous case, then reloads and deletes it again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install.exec(QStringLiteral("DELETE FROM jz WHERE ID=2"));
        install.exec(QStringLiteral("INSERT INTO jz (ID,iType,WriteDate,jf,df,jfother,dfother,zy) "
                                    "VALUES (2,11,'2026-05-02',0,30.5,0,0,'午饭')"));
        load(11);
        moveToId(2);
        deleteCurrent();
        ASSERT_TRUE(page->CanUndo());
        ASSERT_TRUE(page->qry2->first().isOk());
        // After the change, Ctrl+Z must not bring row 2 back and must not show any box.
        c.change();
        EXPECT_FALSE(page->CanUndo());
        ctrlZ();
        EXPECT_EQ(row(2), QStringLiteral("<no row>"));
        EXPECT_TRUE(MessageBox::shown().isEmpty());
        // The posted-edit case writes 改过 into row 1; putting 期初余额 back keeps the next case's
        // expected value right.
        install.exec(QStringLiteral("UPDATE jz SET zy='期初余额' WHERE ID=1"));
    }
}

// Row 5 is of type 13 and is never listed, so after both deletes and one undo the list is 1, 3, 4:
// row 4 returns and row 2 stays gone.
TEST_F(JournalUndo, OnlyTheLastOfTwoDeletesComesBack) {
    load(11);
    moveToId(2);
    deleteCurrent();
    moveToId(4);
    deleteCurrent();
    ctrlZ();
    EXPECT_EQ(column("ID"), L({"1", "3", "4"}));
    EXPECT_EQ(row(2), QStringLiteral("<no row>"));
}

TEST_F(JournalUndo, TheListComesBackAsItWasLoaded) {
    // With the jmToday filter only rows 3 and 4 are listed; the undo must not widen the list to
    // every row of type 11.
    load(11, jmToday);
    ASSERT_EQ(column("ID"), L({"3", "4"}));
    moveToId(4);
    deleteCurrent();
    ctrlZ();
    EXPECT_EQ(column("ID"), L({"3", "4"})) << "still today's rows only";
    EXPECT_EQ(page->qry2->rowIdAt(page->qry2->recNo()), 4);
}

TEST_F(JournalUndo, AnIdTakenMeanwhileIsToldAndNothingIsOverwritten) {
    load(11);
    moveToId(3);
    deleteCurrent();
    // Another row now holds ID 3; the undo must report the clash rather than replace this row, and
    // the undo is then spent.
    install.exec(QStringLiteral("INSERT INTO jz (ID,iType,WriteDate,zy) VALUES (3,11,'2026-05-15','别的')"));
    ctrlZ();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().first().caption, QStringLiteral("错误"));
    EXPECT_TRUE(MessageBox::shown().first().text.contains(QStringLiteral("3")));
    EXPECT_EQ(stored(11, "zy"), L({"期初余额", "午饭", "别的", "晚饭"}));
    EXPECT_FALSE(page->CanUndo());
}

class EventUndo : public EventFixture {};

TEST_F(EventUndo, AnEventComesBackWholeAndTheStatusBarFollows) {
    addEvent(51, QStringLiteral("交水费"), QStringLiteral("带上卡"), QLatin1String(kToday),
             QStringLiteral("2026-05-05"));
    addEvent(51, QStringLiteral("开会"), QStringLiteral("三楼"), QLatin1String(kToday),
             QStringLiteral("2026-05-03"));
    addEvent(51, QStringLiteral("取快递"), QString(), QLatin1String(kToday), QStringLiteral("2026-05-02"));
    TfmMain_TY& w = start();
    w.RunCommand(51, QStringLiteral("日常事件"));
    auto* page = qobject_cast<TfmNote*>(w.CurrentPage.data());
    ASSERT_NE(page, nullptr);
    cw::data::Query* q = page->qry1;
    ASSERT_EQ(q->rowCount(), 3);
    // The middle of the three events, so putting it back in its place is distinguishable from
    // appending it at either end.
    const qint64 id = q->rowIdAt(1);
    const QString before = storedRow(fmdm->SysConn, id);
    ASSERT_TRUE(q->moveTo(1).isOk());
    page->DbGrd->setFocus();

    MessageBox::setNextAnswer(MessageAnswer::Yes);
    page->aADel->trigger();
    EXPECT_EQ(q->rowCount(), 2);
    // Status panel 1 of the main window carries the page's undo hint.
    EXPECT_EQ(w.StatusText(1), QStringLiteral("已删除 1 条记录，按 Ctrl+Z 撤销"));

    QTest::keyClick(page->DbGrd, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(storedRow(fmdm->SysConn, id), before);
    ASSERT_EQ(q->rowCount(), 3);
    EXPECT_EQ(q->rowIdAt(1), id) << "back in its place";
    EXPECT_EQ(q->recNo(), 1);
    EXPECT_EQ(w.StatusText(1), QString());

    // A change after a delete takes the message back as well.
    MessageBox::setNextAnswer(MessageAnswer::Yes);
    page->aADel->trigger();
    EXPECT_EQ(w.StatusText(1), QStringLiteral("已删除 1 条记录，按 Ctrl+Z 撤销"));
    // Entering edit alone, before anything is posted, already clears the hint and drops the
    // pending undo.
    ASSERT_TRUE(q->edit());
    EXPECT_EQ(w.StatusText(1), QString());
    page->aAcancel->trigger();
    // After the cancelled edit there is nothing left to undo, so the deleted event stays gone.
    QTest::keyClick(page->DbGrd, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(q->rowCount(), 2);
    // The two boxes are the confirmations of the two deletes; the spent Ctrl+Z adds no box of its
    // own.
    EXPECT_EQ(MessageBox::shown().size(), 2) << "the two questions only";
}

} // namespace
