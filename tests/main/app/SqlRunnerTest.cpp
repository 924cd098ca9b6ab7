/*
 * Exercises ExecSql, TellRefusal, RefusalText, MsgInfo and MsgAsk against a fresh temporary
 * install, reading the boxes they raise from MessageBox's recorded list. The SqlRunner fixture
 * builds a TempInstall, then the Tfmdm data module, then a Query on its SysConn, and clears the
 * recorded boxes before each test. Running SQL is expected to show nothing by itself: a refusal
 * comes back as a cw::Status, and a box appears only when the asking window passes that status to
 * TellRefusal. The MessageKinds table checks how a kind number picks the caption, icon and buttons
 * of MsgInfo and MsgAsk.
 */
#include "main/app/SqlRunner.h"
#include "main/app/MessageBoxes.h"
#include "main/app/Refusal.h"
#include "main/app/uDm.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempInstall.h"

#include <gtest/gtest.h>

namespace {

using cw::MessageAnswer;
using cw::MessageBox;
using cw::MessageIcon;

// Members are built in declaration order, so install exists before dm opens its database, and dm
// exists before query takes dm.SysConn; moving query above dm would hand it a connection that is
// not yet built.
class SqlRunner : public ::testing::Test {
protected:
    void SetUp() override {
        // The recorded list is read as a whole by the tests, so it is emptied here and each test
        // counts only its own boxes.
        MessageBox::clearShown();
        // An ASSERT in SetUp stops the test at once when the temporary database did not open,
        // instead of letting every query fail later.
        ASSERT_TRUE(dm.openStatus().isOk());
    }
    cw::test::TempInstall install;
    Tfmdm dm;
    cw::data::Query query{dm.SysConn};
};

TEST_F(SqlRunner, BlankTextIsRefusedWithNothingToTell) {
    QWidget owner;
    // Three kinds of blank text are covered: empty, spaces only, and mixed tab, space and newline.
    for (const char* blank : {"", "   ", "\t \n"}) {
        // Earlier text is put in place first, so the check below can see that the runner clears it
        // even when it refuses.
        query.setSql(QStringLiteral("select 1"));
        const cw::Status refused = ExecSql(&query, QString::fromUtf8(blank));
        EXPECT_FALSE(refused);
        EXPECT_TRUE(query.sql().isEmpty()) << "the statement text is cleared first";
        // A blank refusal carries nothing to tell, so TellRefusal raises no box, which the check
        // after the loop confirms.
        EXPECT_FALSE(TellRefusal(refused, &owner));
    }
    EXPECT_TRUE(MessageBox::shown().isEmpty());
}

TEST_F(SqlRunner, SelectsOpenAndCommandsExecuteWhateverTheirCase) {
    // Leading spaces and mixed case still count as a select: the query is left open on its first
    // row, recNo 0.
    EXPECT_TRUE(ExecSql(&query, QStringLiteral("  Select * from yh order by ID")));
    EXPECT_TRUE(query.isOpen());
    EXPECT_EQ(query.recNo(), 0);
    EXPECT_TRUE(ExecSql(&query, QStringLiteral("SELECT * FROM YH")));
    EXPECT_TRUE(query.isOpen());
    // A statement that is not a select leaves the query closed and reports its count through
    // rowsAffected; the extra spaces before the column list change nothing.
    EXPECT_TRUE(ExecSql(&query, QStringLiteral("insert into yh   (yh) values('测试银行')")));
    EXPECT_FALSE(query.isOpen());
    EXPECT_EQ(query.rowsAffected(), 1);
    // The row inserted above is removed again, and its count of 1 shows the match was exact.
    EXPECT_TRUE(ExecSql(&query, QStringLiteral("delete from yh where yh='测试银行'")));
    EXPECT_EQ(query.rowsAffected(), 1);
    EXPECT_TRUE(MessageBox::shown().isEmpty());
}

// query.sql() is passed back as the new text, and the blank test shows that the runner clears the
// old text first, so this checks that the statement is still taken from the argument and run.
TEST_F(SqlRunner, AQueryRunsAgainFromItsOwnText) {
    ASSERT_TRUE(ExecSql(&query, QStringLiteral("select * from yh")));
    // The row count before the insert, so the re-run can be shown to read fresh data: one more
    // row.
    const int rows = query.rowCount();
    ASSERT_TRUE(ExecSql(&query, QStringLiteral("insert into yh (yh) values ('新银行')")));
    ASSERT_TRUE(ExecSql(&query, QStringLiteral("select * from yh")));
    EXPECT_TRUE(ExecSql(&query, query.sql()));
    EXPECT_EQ(query.sql(), QStringLiteral("select * from yh"));
    EXPECT_EQ(query.rowCount(), rows + 1);
}

// The runner shows nothing; the window that asked tells the refusal once, over itself.
TEST_F(SqlRunner, AFailingStatementIsToldOnceByTheWindowThatAsked) {
    // The table does not exist, so ExecSql returns a StatementFailed status and records no box.
    const QString sql = QStringLiteral("select * from nosuchtable");
    const cw::Status refused = ExecSql(&query, sql);
    EXPECT_TRUE(refused.is(cw::Status::Kind::StatementFailed));
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    QWidget owner;
    // The owner passed here must become the owner of the one box.
    EXPECT_FALSE(TellRefusal(refused, &owner));
    ASSERT_EQ(MessageBox::shown().size(), 1);
    const cw::MessageRequest& box = MessageBox::shown().first();
    EXPECT_EQ(box.owner, &owner);
    EXPECT_EQ(box.caption, QStringLiteral("SQL执行错误！"));
    EXPECT_EQ(box.icon, MessageIcon::Error);
    // The box text is two lines joined by a carriage return: the statement line, then the error
    // line.
    const QStringList lines = box.text.split(QChar(13));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("SQL语句：") + sql);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("错误信息：")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("nosuchtable")));
    // The engine's own English is for the details part, never the box's text.
    EXPECT_FALSE(box.text.contains(QStringLiteral("no such table"))) << box.text.toStdString();
    EXPECT_TRUE(box.details.contains(QStringLiteral("no such table"))) << box.details.toStdString();
}

// A data set refuses by its kind alone; the program words each kind as it always has.
TEST_F(SqlRunner, ADataSetsRefusalIsWordedByItsKind) {
    using Kind = cw::Status::Kind;
    // Each case pairs a status with the text RefusalText must give. A message of its own overrides
    // the kind's wording, a status built from a message alone uses that message, and an ok status
    // gives empty text.
    const struct {
        cw::Status status;
        const char* text;
    } cases[] = {
        {cw::Status::error(Kind::NotOpen), "数据集未打开"},
        {cw::Status::error(Kind::NotWritable), "该数据集不能修改"},
        {cw::Status::error(Kind::NotEditing), "数据集不在编辑或添加状态"},
        {cw::Status::error(Kind::RowGone), "该记录已被删除，不能保存修改"},
        {cw::Status::error(Kind::NothingToDelete), "没有可删除的记录"},
        {cw::Status::error(Kind::RowGone, QStringLiteral("自己的话")), "自己的话"},
        {cw::Status::error(QStringLiteral("“x”不是有效的金额")), "“x”不是有效的金额"},
        {cw::Status::ok(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefusalText(c.status), QString::fromUtf8(c.text)) << c.text;

    // What a real data set answers: a closed one cannot take a row.
    const cw::Status closed = query.append();
    EXPECT_TRUE(closed.is(Kind::NotOpen));
    EXPECT_TRUE(closed.message().isEmpty()) << "the data layer leaves the words to the window";
    QWidget owner;
    EXPECT_FALSE(TellRefusal(closed, &owner));
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().first().text, QStringLiteral("数据集未打开"));
    EXPECT_EQ(MessageBox::shown().first().caption, QStringLiteral("错误"));
}

// The bank name holds an apostrophe that would end a quoted SQL literal. Bound through the
// parameter list, it is stored and found exactly as typed, and the select on trim(yh) matches
// exactly one row.
TEST_F(SqlRunner, OutsideTextIsBoundAndStoredAsTyped) {
    const QString bank = QStringLiteral("O'Neil 银行");
    ASSERT_TRUE(ExecSql(&query, QStringLiteral("insert into yh   (yh) values(?)"), {bank}));
    ASSERT_TRUE(ExecSql(&query, QStringLiteral("select * from yh where trim(yh)=?"), {bank}));
    ASSERT_EQ(query.rowCount(), 1);
    EXPECT_EQ(query.fieldByName(QStringLiteral("yh")).asString(), bank);
    EXPECT_TRUE(MessageBox::shown().isEmpty());
}

// One table row: the kind number, whether MsgAsk or MsgInfo is called, and the caption and icon
// expected.
struct KindCase {
    int kind;
    bool ask;
    const char* caption;
    MessageIcon icon;
};

// Lets gtest name each parameter in its output as the call and kind, not as raw bytes.
void PrintTo(const KindCase& c, std::ostream* out) {
    *out << (c.ask ? "MsgAsk kind " : "MsgInfo kind ") << c.kind;
}

class MessageKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(MessageKinds, ChooseCaptionAndIcon) {
    // A TestWithParam has no SqlRunner SetUp, so the recorded boxes are cleared here.
    MessageBox::clearShown();
    const KindCase& c = GetParam();
    if (c.ask)
        MsgAsk(QStringLiteral("文本"), c.kind);
    else
        MsgInfo(QStringLiteral("文本"), c.kind);
    ASSERT_EQ(MessageBox::shown().size(), 1);
    const cw::MessageRequest& box = MessageBox::shown().first();
    EXPECT_EQ(box.caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(box.icon, c.icon);
    EXPECT_EQ(box.buttons, c.ask ? cw::MessageButtons::YesNo : cw::MessageButtons::Ok);
    EXPECT_TRUE(box.topMost);
}

// Kinds 0 to 2 pick the caption and icon; kind 0 differs between MsgInfo and MsgAsk. Kinds outside
// that range, such as 5 or -1, give an empty caption and the information icon.
INSTANTIATE_TEST_SUITE_P(Table, MessageKinds,
                         ::testing::Values(KindCase{0, false, "提示", MessageIcon::Information},
                                           KindCase{1, false, "警告", MessageIcon::Warning},
                                           KindCase{2, false, "错误", MessageIcon::Error},
                                           KindCase{5, false, "", MessageIcon::Information},
                                           KindCase{0, true, "询问", MessageIcon::Question},
                                           KindCase{1, true, "警告", MessageIcon::Warning},
                                           KindCase{2, true, "错误", MessageIcon::Error},
                                           KindCase{-1, true, "", MessageIcon::Information}));

// A caption argument replaces the kind's caption, yet kind 2 still picks the error icon. MsgAsk
// returns true only for Yes; No and closing the box both give false.
TEST(MessageBoxes, ACaptionReplacesTheKindsAndOnlyYesCountsAsYes) {
    MessageBox::clearShown();
    QWidget owner;
    MsgInfo(QStringLiteral("x"), 2, QStringLiteral("关于"), &owner);
    EXPECT_EQ(MessageBox::shown().last().caption, QStringLiteral("关于"));
    EXPECT_EQ(MessageBox::shown().last().icon, MessageIcon::Error);
    EXPECT_EQ(MessageBox::shown().last().owner, &owner);
    MessageBox::setNextAnswer(MessageAnswer::Yes);
    EXPECT_TRUE(MsgAsk(QStringLiteral("?"), 0));
    MessageBox::setNextAnswer(MessageAnswer::No);
    EXPECT_FALSE(MsgAsk(QStringLiteral("?"), 0));
    MessageBox::setNextAnswer(MessageAnswer::Closed);
    EXPECT_FALSE(MsgAsk(QStringLiteral("?"), 0));
}

} // namespace
