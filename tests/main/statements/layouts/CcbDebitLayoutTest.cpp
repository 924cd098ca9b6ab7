// 建设银行 debit, as its xls reads: a preamble, dates "20250101", separate in and out columns.
#include "tests/main/statements/StatementFixture.h"

namespace {

using cw::import::Statement;

TEST(CcbDebitLayout, WorkbookRowsWithTimesAndSeparateColumns) {
    // Preamble rows before the titles and a closing note row after the data must be skipped.
    const Statement s = readKnown(sheetOf({
        "China Construction Bank",
        "开户机构：|xxx",
        "记账日|交易日期|交易时间|支出|收入|账户余额|币种|摘要|对方账号|对方户名|交易地点",
        "20250101|20250101|18:53:19|67|0|2176.91|人民币|消费|2088****0156|某科技公司|支付宝-某商户",
        "20250103|20250103|09:00:00|0|100|2276.91|人民币|转入|6222****|张三|手机银行",
        "以上数据仅供参考|具体内容请以柜台为准",
    }));
    EXPECT_EQ(s.layoutId, QStringLiteral("建设银行借记卡"));
    EXPECT_EQ(s.bank, QStringLiteral("建设银行"));
    // In each row one of 支出 and 收入 is 0. The other picks the direction, and a bare "67" reads as
    // 67.00.
    EXPECT_EQ(flows(s), texts({"Out 67.00", "In 100.00"}));
    EXPECT_EQ(s.rows[0].time, cw::DateText::make(QDate(2025, 1, 1), QTime(18, 53, 19)));
    EXPECT_EQ(s.rows[0].counterparty, QStringLiteral("某科技公司"));
    // The 交易地点 text becomes the remark.
    EXPECT_EQ(s.rows[0].remark, QStringLiteral("支付宝-某商户"));
}

} // namespace
