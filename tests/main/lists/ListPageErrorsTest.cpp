// What the person is told when a list page's step is refused: the reason, in exactly one box, on
// the journal page and on the event page alike.
#include "main/events/uNote.h"
#include "platform/datawidgets/DataGrid.h"
#include "tests/main/events/EventFixture.h"
#include "tests/main/journal/JournalPageFixture.h"
#include "tests/support/Gui.h"

namespace {

using cw::MessageBox;
using cw::data::DataSetState;

// Leaves the list's first row changed but not posted, and its stored row gone, so that the next
// post of it is refused.
void editAVanishedRow(cw::data::Query& list, const cw::test::TempInstall& install) {
    ASSERT_FALSE(list.isEmpty());
    ASSERT_TRUE(list.moveTo(0).isOk());
    ASSERT_TRUE(list.edit().isOk());
    ASSERT_TRUE(list.fieldByName(QStringLiteral("Memo")).setAsString(QStringLiteral("改过")).isOk());
    install.exec(QStringLiteral("DELETE FROM jz WHERE ID=%1").arg(list.rowIdAt(0)));
}

// 添加 over a row whose post is refused: the refusal is told once, no dialog opens, and the
// changed row stays as it was for the person to decide.
void expectAddToTellTheRefusalOnce(TfmListPage& page, cw::data::Query& list) {
    MessageBox::clearShown();
    bool opened = false;
    cw::test::onNextModal(
        [&opened](QWidget* dialog) {
            opened = true;
            dialog->close();
        },
        100);
    page.aAdd->trigger();
    QTest::qWait(150);
    EXPECT_FALSE(opened);
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().first().icon, cw::MessageIcon::Error);
    EXPECT_FALSE(MessageBox::shown().first().text.isEmpty());
    EXPECT_EQ(list.state(), DataSetState::Edit);
    EXPECT_EQ(list.recNo(), 0);
}

class JournalErrors : public JournalPageFixture {
protected:
    void SetUp() override {
        JournalPageFixture::SetUp();
        addRow(11, QStringLiteral("2026-05-01"), QStringLiteral("100"));
        addRow(11, QStringLiteral("2026-05-02"), QStringLiteral("0"), QStringLiteral("30"));
        load(11);
        panel->show();
    }
};

TEST_F(JournalErrors, ARefusedPostThenAddIsToldOnce) {
    editAVanishedRow(*page->qry2, install);
    expectAddToTellTheRefusalOnce(*page, *page->qry2);
}

TEST_F(JournalErrors, LeavingARefusedRowInTheGridIsToldOnceAndTheGridStaysOnIt) {
    editAVanishedRow(*page->qry2, install);
    MessageBox::clearShown();
    page->DbGrd->setCurrentIndex(page->DbGrd->model()->index(1, 0));
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().first().owner, static_cast<QWidget*>(page));
    EXPECT_EQ(page->DbGrd->currentIndex().row(), 0);
    EXPECT_EQ(page->qry2->state(), DataSetState::Edit);
}

class EventErrors : public EventFixture {};

TEST_F(EventErrors, ARefusedPostThenAddIsToldOnce) {
    addEvent(51, QStringLiteral("交水费"), QString(), QLatin1String(kToday), QLatin1String(kToday));
    TfmMain_TY& w = start();
    w.RunCommand(51, QStringLiteral("日常事件"));
    auto* page = qobject_cast<TfmNote*>(w.CurrentPage.data());
    ASSERT_NE(page, nullptr);
    editAVanishedRow(*page->qry1, install);
    expectAddToTellTheRefusalOnce(*page, *page->qry1);
}

} // namespace
