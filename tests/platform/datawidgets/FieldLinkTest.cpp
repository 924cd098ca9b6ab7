// An edit box bound to a field behaves as a data-aware box.
#include "platform/datawidgets/FieldLink.h"
#include "platform/data/DataSource.h"
#include "platform/widgets/MessageBox.h"
#include "tests/platform/data/JournalFixture.h"
#include "tests/support/Gui.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

using cw::data::DataSetState;

// The query reads the cash journal rows of type 11, and three boxes are bound to its fields; the
// fourth box, other, has no link and only takes the focus away so that a bound box is left.
class FieldLinkTest : public cw::test::JournalDb {
protected:
    void SetUp() override {
        JournalDb::SetUp();
        cw::MessageBox::clearShown();
        // The query is opened and handed to the source before any link exists, so each test starts
        // with the boxes already showing the first row.
        query.setSql(QStringLiteral(
            "Select ID,jfother,Jf,Df,Dfother,WriteDate,iType,Memo,Zy,yh from Jz where iType=11 "
            "order by WriteDate,ID"));
        ASSERT_TRUE(query.open().isOk());
        source.setDataSet(&query);
        auto* layout = new QVBoxLayout(&window);
        summary = new QLineEdit;
        amount = new QLineEdit;
        memo = new QPlainTextEdit;
        other = new QLineEdit;
        for (QWidget* w : {static_cast<QWidget*>(summary), static_cast<QWidget*>(amount),
                           static_cast<QWidget*>(memo), static_cast<QWidget*>(other)})
            layout->addWidget(w);
        // Each link is made with new and never deleted here; the refusal test finds it with
        // findChild on its box, so it is a child of that box. The field names differ in case from
        // the select list (zy for Zy, JF for Jf), so the links must find their fields without
        // regard to case.
        new cw::FieldLink(summary, &source, QStringLiteral("zy"));
        new cw::FieldLink(amount, &source, QStringLiteral("JF"));
        new cw::FieldLink(memo, &source, QStringLiteral("memo"));
        window.show();
        // Making the window active lets setFocus calls in the tests move the real keyboard focus,
        // which is what triggers a link to write its field.
        QApplication::setActiveWindow(&window);
    }

    cw::data::Query query{&connection};
    cw::data::DataSource source;
    QWidget window;
    QLineEdit* summary = nullptr;
    QLineEdit* amount = nullptr;
    QPlainTextEdit* memo = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(FieldLinkTest, ShowsTheCurrentRowAndFollowsTheCursor) {
    EXPECT_EQ(summary->text(), QStringLiteral("期初余额"));
    EXPECT_EQ(amount->text(), QStringLiteral("100"));
    ASSERT_TRUE(query.moveTo(2).isOk());
    EXPECT_EQ(summary->text(), QStringLiteral("红包"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("压岁钱"));
}

// Committed text alone only puts the data set into Edit; the field receives the text once the
// focus moves to other.
TEST_F(FieldLinkTest, TypingEditsTheRowAndLeavingTheBoxWritesTheField) {
    summary->setFocus();
    summary->selectAll();
    cw::test::commitText(summary, QStringLiteral("工资"));
    EXPECT_EQ(query.state(), DataSetState::Edit);
    other->setFocus();
    EXPECT_EQ(query.fieldByName(QStringLiteral("zy")).asString(), QStringLiteral("工资"));
    ASSERT_TRUE(query.post().isOk());
    EXPECT_EQ(rowsOf(QStringLiteral("select zy from jz where ID=1")), QStringList{QStringLiteral("工资")});
}

// Unlike the previous test, the text is never committed by leaving the box, yet the post still
// stores 12.5, so a post collects what is pending in a linked box.
TEST_F(FieldLinkTest, APostWritesWhatIsStillInTheBox) {
    amount->setFocus();
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("12.5"));
    ASSERT_TRUE(query.post().isOk()); // the focus never left the box
    EXPECT_EQ(rowsOf(QStringLiteral("select jf from jz where ID=1")), QStringList{QStringLiteral("12.5")});
}

// In "1a2,3" the letter and the comma are swallowed as typed, leaving 123; the amount box never
// holds them.
TEST_F(FieldLinkTest, KeysThatCannotBeInANumberAreDropped) {
    amount->setFocus();
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("1a2,3"));
    EXPECT_EQ(amount->text(), QStringLiteral("123"));
}

// A lone minus sign passes the key filter but is not an amount, so leaving the box emits refused
// once with the reason, puts the focus back and leaves jf at its old 100.
TEST_F(FieldLinkTest, ATextTheFieldCannotTakeIsRefusedOnceWithItsReasonAndTheFocusStays) {
    const auto* link = amount->findChild<cw::FieldLink*>();
    ASSERT_NE(link, nullptr);
    QSignalSpy refused(link, &cw::FieldLink::refused);
    amount->setFocus();
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("-"));
    other->setFocus();
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused.first().first().value<cw::Status>().message(), QStringLiteral("“-”不是有效的金额"));
    EXPECT_TRUE(amount->hasFocus());
    EXPECT_EQ(query.fieldByName(QStringLiteral("jf")).asMoney(), cw::Money::fromInteger(100));

    // The owner's message box taking the focus is not leaving the box: no second refusal.
    QWidget box;
    // Activating another window and then this one again moves the focus out and back, and this
    // must not count as leaving the box.
    box.show();
    QApplication::setActiveWindow(&box);
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(refused.size(), 1);

    // A post refused by the box fails with the reason: the poster reports it.
    const cw::Status posted = query.post();
    EXPECT_EQ(posted.message(), QStringLiteral("“-”不是有效的金额"));
    EXPECT_EQ(refused.size(), 1);
    EXPECT_TRUE(cw::MessageBox::shown().isEmpty()) << "the link shows nothing itself";
    // Cancelling drops the refused edit so the data set is back in Browse.
    query.cancel();
}

// Cancel also puts the row's stored text back into the box, not just into the field.
TEST_F(FieldLinkTest, CancelThrowsAwayWhatWasTyped) {
    summary->setFocus();
    summary->selectAll();
    cw::test::commitText(summary, QStringLiteral("作废"));
    query.cancel();
    EXPECT_EQ(summary->text(), QStringLiteral("期初余额"));
    EXPECT_EQ(query.state(), DataSetState::Browse);
}

} // namespace

namespace {

// An entry dialog's boxes and data source go with the dialog while the list's result set lives on:
// later posts of that result set must not reach the boxes.
TEST_F(FieldLinkTest, BoxesThatAreGoneNoLongerTakePartInPosts) {
    // First case: the source is deleted before its box, while the query lives on.
    auto* dialogSource = new cw::data::DataSource;
    dialogSource->setDataSet(&query);
    auto* box = new QLineEdit;
    new cw::FieldLink(box, dialogSource, QStringLiteral("zy"));
    delete dialogSource;
    delete box;

    // Second case: a source that is pointed at the query and then away from it, with its box still
    // alive.
    cw::data::DataSource moving;
    QLineEdit movedBox;
    new cw::FieldLink(&movedBox, &moving, QStringLiteral("zy"));
    moving.setDataSet(&query);
    moving.setDataSet(nullptr);

    // Editing and posting through the query directly must succeed and store the new text, with
    // neither detached box taking part.
    ASSERT_TRUE(query.edit().isOk());
    ASSERT_TRUE(query.fieldByName(QStringLiteral("zy")).setAsString(QStringLiteral("改")).isOk());
    EXPECT_TRUE(query.post().isOk());
    EXPECT_EQ(rowsOf(QStringLiteral("select zy from jz where ID=1")), QStringList{QStringLiteral("改")});
}

} // namespace
