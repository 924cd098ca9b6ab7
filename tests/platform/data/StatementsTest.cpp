// Every statement the program sends, run through the data layer on a small journal whose
// results are known.
#include "tests/platform/data/JournalFixture.h"

namespace {

using cw::test::JournalDb;

// A statement and the rows it must give, each row written as its field texts joined by tabs in
// column order, as the rows from rowsOf are compared against them; an empty list means the
// statement must give no rows at all.
struct StatementCase {
    const char* sql;
    std::vector<const char*> rows;
};

// Googletest finds this overload by argument lookup and uses it whenever it prints a parameter, so
// a failing case is reported by its statement text rather than as the raw bytes of the struct.
void PrintTo(const StatementCase& c, std::ostream* out) {
    *out << c.sql;
}

// Each entry of the tables below becomes its own test of this fixture, while JournalDb supplies
// the connection and rowsOf on the small journal.
class Statements : public JournalDb, public ::testing::WithParamInterface<StatementCase> {};

TEST_P(Statements, GiveTheKnownRows) {
    // The expected rows are kept as UTF-8 literals and turned into QStrings here so they can be
    // compared with rowsOf's list as a whole: order, count and each field text must all match.
    QStringList expected;
    for (const char* r : GetParam().rows)
        expected << QString::fromUtf8(r);
    EXPECT_EQ(rowsOf(QString::fromUtf8(GetParam().sql)), expected) << GetParam().sql;
}

// Expected texts follow the data layer's own rendering: amounts without trailing zeros, dates as
// yyyy-mm-dd, and an empty field where there is no value. For the balances, the rows before
// January 2026 are only ID 1, giving 100, 0 and 100. Taking the rows before February adds IDs 2
// and 3, giving 100 + 12.25 = 112.25 in, 30.5 out and 112.25 - 30.5 = 81.75 left, the same totals
// as with no date limit.
const StatementCase kJournal[] = {
    {"Select ID,jfother,Jf,Df,Dfother,WriteDate,iType,Memo,Zy,yh from Jz where iType=11      order by "
     "WriteDate,ID",
     {"1\t0\t100\t0\t0\t2025-12-20\t11\t\t期初余额\t", "2\t0\t0\t30.5\t0\t2026-01-05\t11\t\t午餐\t",
      "3\t0\t12.25\t0\t0\t2026-01-05\t11\t压岁钱\t红包\t"}},
    {"Select ID,jfother,Jf,Df,Dfother,WriteDate,iType,Memo,Zy,yh from Jz where iType=11  and "
     "WriteDate=#2026-01-05# "
     "order by WriteDate,ID",
     {"2\t0\t0\t30.5\t0\t2026-01-05\t11\t\t午餐\t", "3\t0\t12.25\t0\t0\t2026-01-05\t11\t压岁钱\t红包\t"}},
    {"Select Sum(jf+jfother) as sJf,Sum(df+dfOther) as sDf,sum(jf+jfother-Df-dfOther) as sYe from jz Where "
     "itype=11 and "
     " ( (Year(WriteDate)<2026) or (Year(writeDate)=2026 and  month(WriteDate)<1)) ",
     {"100\t0\t100"}},
    {"Select Sum(jf+jfother) as sJf,Sum(df+dfOther) as sDf,sum(jf+jfother-Df-dfOther) as sYe from jz Where "
     "itype=11 and "
     " ( (Year(WriteDate)<2026) or (Year(writeDate)=2026 and  month(WriteDate)<2)) ",
     {"112.25\t30.5\t81.75"}},
    {"Select Sum(jf+jfother) as sJf,Sum(df+dfother) as sDf,sum(jf+jfother-Df-Dfother) as sYe from jz Where "
     "itype=11  ",
     {"112.25\t30.5\t81.75"}},
    // A sum over no rows is empty, not 0.
    {"Select Sum(jf+jfother) as sJf,Sum(df+dfother) as sDf,sum(jf+jfother-Df-Dfother) as sYe from jz Where "
     "itype=14  ",
     {"\t\t"}},
};
INSTANTIATE_TEST_SUITE_P(Journal, Statements, ::testing::ValuesIn(kJournal));

// These are per-date sums for iType 11. On 2026-01-05, 12.25 in and 30.5 out give a balance of
// 12.25 - 30.5 = -18.25. The code 51 event on that same date is kept out by iType<>51, so it
// leaves that group alone. Code 52 on 2026-01-06 forms a group whose sums are empty. The tj table
// holds no rows in the journal, so its statement expects none.
const StatementCase kCharts[] = {
    {"select Sum(jf+jfother) as ssjf,Sum(df+dfother) as ssdf,WriteDate as sDate from Jz where iType=11 and "
     "iType<>51 "
     "Group by WriteDate order by WriteDate",
     {"100\t0\t2025-12-20", "12.25\t30.5\t2026-01-05"}},
    {"select Sum(jf+jfother) as ssjf,WriteDate as sDate from Jz where iType=13 and iType<>51 Group by "
     "WriteDate order "
     "by WriteDate",
     {"1002.5\t2026-01-10"}},
    {"select Sum(df+dfother) as ssdf,WriteDate as sDate from Jz where iType=13 and iType<>51 Group by "
     "WriteDate order "
     "by WriteDate",
     {"0.5\t2026-01-10"}},
    {"select Sum(jf+jfother-df-dfother) as ssye,WriteDate as sDate from Jz where iType=11 and iType<>51 "
     "Group by "
     "WriteDate order by WriteDate",
     {"100\t2025-12-20", "-18.25\t2026-01-05"}},
    // One slice per code but 51, labelled with the navigation caption; event code 52 sums to empty.
    {" select Sum(jf+jfother-df-dfother) as ssYe ,first(bb.Caption) as sDate from Jz aa left join ToolsList "
     "bb   on "
     "(aa.itype=bb.itype) where   aa.iType<>51 Group by aa.itype ",
     {"81.75\t现金帐户", "5\t其他帐户", "1002\t银行存款", "\t纪念日"}},
    // Groups without an ordering clause still arrive in ascending date order.
    {" select Sum(jf+jfother-df-dfother) as ssYe ,writedate as sDate from Jz aa  where   iType<>51 Group by  "
     "WriteDate  ",
     {"100\t2025-12-20", "-18.25\t2026-01-05", "\t2026-01-06", "1002\t2026-01-10", "5\t2026-01-11"}},
    {"select ye as ssye,WriteDate as sDate  from  tj order by ID ", {}},
};
INSTANTIATE_TEST_SUITE_P(Charts, Statements, ::testing::ValuesIn(kCharts));

// Event rows carry both WriteDate and NoteDate. The last case asks for a NoteDate on which no
// event of code 51 falls, and so it expects nothing.
const StatementCase kEvents[] = {
    {"select ID,Caption,Memo,WriteDate,NoteDate,iType from jz Where  iType=51 and  WriteDate=#2026-01-05#",
     {"6\t交水费\t带上卡\t2026-01-05\t2026-01-05\t51"}},
    {"select ID,Caption,Memo,WriteDate,NoteDate,iType from jz Where  iType=52",
     {"7\t纪念日\t买花\t2026-01-06\t2026-01-06\t52"}},
    {" Select ID,Caption,Memo,WriteDate,NoteDate from Jz where iType=51 and  WriteDate=#2026-01-05#",
     {"6\t交水费\t带上卡\t2026-01-05\t2026-01-05"}},
    {" Select ID,Caption,Memo,WriteDate,NoteDate from Jz where iType=51 and  NoteDate=#2026-01-06#", {}},
};
INSTANTIATE_TEST_SUITE_P(Events, Statements, ::testing::ValuesIn(kEvents));

// Whole-row selections list every field in table order, with yes/no fields given as True and False
// and an unset text given as an empty field. The doubled backslash is C++ escaping for one
// backslash in the stored path.
const StatementCase kConfiguration[] = {
    {"select * from yh where trim(yh)='中国银行'", {"3\t中国银行"}},
    {"Select * from ToolsList Where PID=0 order by ID",
     {"1\t0\t日常记账\t1\tTrue\t0\t\tFalse", "2\t0\t事件提醒\t2\tTrue\t0\t\tFalse",
      "3\t0\t系统维护\t3\tTrue\t0\t\tFalse", "4\t0\t帮助信息\t4\tTrue\t0\t\tFalse"}},
    {"Select * from ToolsList Where isBtn>0 order by isBtn Desc",
     {"406\t1\t查找\t18\tTrue\t9\t\tFalse", "306\t3\t退出系统\t8\tTrue\t8\t\tFalse", "301\t3\t数据备份\t61\tTrue\t7\t\tFalse",
      "201\t2\t日常事件\t51\tTrue\t6\t\tFalse", "106\t1\t帐户总览\t16\tTrue\t5\t\tFalse",
      "104\t1\t借贷帐户\t15\tTrue\t4\t\tFalse", "103\t1\t投资帐户\t14\tTrue\t3\t\tFalse",
      "102\t1\t银行存款\t13\tTrue\t2\t\tFalse", "101\t1\t现金帐户\t11\tTrue\t1\t\tFalse"}},
    {"Select Url,loc from ToolsList Where iType=73", {"pages\\help.html\tTrue"}},
    {"Select Url,loc from SetWeb Where iType=2", {"pages\\banner.html\tTrue"}},
    {"Select * from ToolsList where (pid=0 and id=3) or pid=3 order by Pid,ID",
     {"3\t0\t系统维护\t3\tTrue\t0\t\tFalse", "301\t3\t数据备份\t61\tTrue\t7\t\tFalse",
      "302\t3\t数据恢复\t62\tTrue\t0\t\tFalse", "303\t3\t数据压缩\t63\tTrue\t0\t\tFalse",
      "304\t3\t修改密码\t64\tTrue\t0\t\tFalse", "305\t3\t在线升级\t65\tTrue\t0\t\tFalse",
      "306\t3\t退出系统\t8\tTrue\t8\t\tFalse"}},
    {"Select * from ToolsList where iType=11 order by Pid,ID", {"101\t1\t现金帐户\t11\tTrue\t1\t\tFalse"}},
};
INSTANTIATE_TEST_SUITE_P(Configuration, Statements, ::testing::ValuesIn(kConfiguration));

// Comparing the first three characters, tab included, checks that the first GridStr row has ID 11
// exactly and not a longer number that starts with 11.
TEST_F(JournalDb, ListsAndCountsOfWholeTables) {
    EXPECT_EQ(rowsOf(QStringLiteral("Select  * from yh order by ID")).size(), 7);
    EXPECT_EQ(rowsOf(QStringLiteral("select * from GridStr where ID=11")).size(), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("Select  * from GridStr order by ID")).first().left(3),
              QStringLiteral("11\t"));
    EXPECT_EQ(rowsOf(QStringLiteral("select * from ToolsList Where PID=1")).size(), 11);
}

TEST_F(JournalDb, CommandsChangeRows) {
    // Starting at -1 makes the check fail if execute never writes the count of changed rows
    // through its third argument.
    int changed = -1;
    ASSERT_TRUE(
        connection.execute(QStringLiteral("insert into yh   (yh) values('新银行')"), {}, &changed).isOk());
    EXPECT_EQ(changed, 1);
    // The new row gets ID 8, one past the seven rows the journal starts with.
    EXPECT_EQ(rowsOf(QStringLiteral("select * from yh where trim(yh)='新银行'")),
              QStringList{QStringLiteral("8\t新银行")});
    ASSERT_TRUE(
        connection.execute(QStringLiteral("insert into tj (ye, WriteDate) values (1.5, #2026-01-01#)"))
            .isOk());
    // The delete reports 1 changed row, so tj held only the row inserted just before it.
    ASSERT_TRUE(connection.execute(QStringLiteral("delete from  tj  "), {}, &changed).isOk());
    EXPECT_EQ(changed, 1);
}

TEST_F(JournalDb, TextWithQuotesTravelsAsParameter) {
    // The name holds both kinds of quote and text that would end the statement if it were pasted
    // into it. Bound as a parameter, it is stored unchanged, and the final count of 8 shows the
    // table is still there.
    const QString name = QStringLiteral("O'Brien \"银行\" '); drop table yh; --");
    ASSERT_TRUE(connection.execute(QStringLiteral("insert into yh   (yh) values(?)"), {name}).isOk());
    cw::data::Query q(&connection);
    q.setSql(QStringLiteral("select * from yh where trim(yh)=?"));
    // setParams binds by position to the single placeholder. trimmed leaves this name as it is,
    // since it has no surrounding spaces, so the comparison with trim(yh) finds the one row.
    q.setParams({name.trimmed()});
    ASSERT_TRUE(q.open().isOk());
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("yh")).asString(), name);

    // The values went with their statement: the next text of the same query runs without them.
    q.setSql(QStringLiteral("select count(*) as n from yh"));
    ASSERT_TRUE(q.open().isOk());
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).asInteger(), 8) << "the seven starter banks and this one";
}

} // namespace
