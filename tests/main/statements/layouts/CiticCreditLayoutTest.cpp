// 中信银行 credit card: a title row above the column row, the settled amount, positive being
// spending.
#include "tests/main/statements/StatementFixture.h"

namespace {

using cw::import::Statement;

TEST(CiticCreditLayout, SettledAmountsBelowTheTitleRow) {
    const Statement s = readKnown(sheetOf({
        "本期账单明细(人民币)",
        "交易日期|入账日期|交易描述|卡末四位|交易币种|结算币种|交易金额|结算金额",
        "20250102|20250103|某外卖|8888|CNY|CNY|26.80|26.80",
        "20250110|20250110|还款|8888|CNY|CNY|-1000|-1000",
    }));
    EXPECT_EQ(s.layoutId, QStringLiteral("中信银行信用卡"));
    EXPECT_EQ(s.bank, QStringLiteral("中信银行"));
    EXPECT_EQ(flows(s), texts({"Out 26.80", "In 1000.00 转账"}));
}

} // namespace
