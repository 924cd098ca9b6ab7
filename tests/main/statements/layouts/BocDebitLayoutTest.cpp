// 中国银行 debit: a signed amount, filler cells, and a time that is no time.
#include "tests/main/statements/StatementFixture.h"

namespace {

using cw::import::Statement;

TEST(BocDebitLayout, FillerIsEmptyAndABadTimeKeepsTheRowAtItsDate) {
    // "----------" filler stands in for empty cells. 24:99:00 is no time of day.
    const Statement s = readKnown(sheetOf({
        "记账日期|记账时间|币别|金额|余额|交易名称|渠道|网点名称|附言|对方账户名|对方卡号/"
        "账号|对方开户行|借记卡号",
        "2024-03-01|09:15:30|人民币|-25.00|975.00|网上快捷支付|网上银行|----------|----------|财付通|--------"
        "--|----------|6217",
        "2024-03-02|24:99:00|人民币|5,000.00|5,975.00|工资|柜台|某支行|三月工资|某公司|6222|某行|6217",
    }));
    EXPECT_EQ(s.layoutId, QStringLiteral("中国银行借记卡"));
    EXPECT_EQ(s.bank, QStringLiteral("中国银行"));
    EXPECT_EQ(flows(s), texts({"Out 25.00", "In 5000.00"}));
    EXPECT_EQ(s.rows[0].time, cw::DateText::make(QDate(2024, 3, 1), QTime(9, 15, 30)));
    // 附言 holds only filler, so the remark is empty.
    EXPECT_TRUE(s.rows[0].remark.isEmpty());
    EXPECT_EQ(s.rows[0].counterparty, QStringLiteral("财付通"));
    // The bad time keeps the row at its date's midnight, with hasTimeOfDay false, rather than
    // refusing the row.
    EXPECT_EQ(s.rows[1].time, cw::DateText::make(QDate(2024, 3, 2), QTime(0, 0)));
    EXPECT_FALSE(s.rows[1].hasTimeOfDay);
    EXPECT_EQ(s.rows[1].remark, QStringLiteral("三月工资"));
}

} // namespace
