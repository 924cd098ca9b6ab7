// 浦发银行 debit, as its xls reads: a row of account facts, then the column row; the date cell
// holds the time too.
#include "tests/main/statements/StatementFixture.h"

namespace {

using cw::import::Statement;

TEST(SpdbDebitLayout, AccountFactsAboveAndTimesInTheDateCell) {
    const Statement s = readKnown(sheetOf({
        "账号|6200000000001230|账户类型|借记卡|日期范围|20251201-20251231",
        "顺序号|交易日期|交易类型|存入金额|取出金额|余额|交易对手名称|交易对手账号|附言",
        "1|2025/12/03  14:06:51|网上支付-支付宝||3.88|1981.33|某基金公司|1234",
        "2|2025/12/05  07:22:32|汇入|10.00||1991.33|某基金公司|1234|",
    }));
    EXPECT_EQ(s.layoutId, QStringLiteral("浦发银行借记卡"));
    EXPECT_EQ(s.bank, QStringLiteral("浦发银行"));
    EXPECT_EQ(flows(s), texts({"Out 3.88", "In 10.00"}));
    EXPECT_EQ(s.rows[0].time, cw::DateText::make(QDate(2025, 12, 3), QTime(14, 6, 51)));
    EXPECT_EQ(s.rows[0].item, QStringLiteral("网上支付-支付宝"));
    EXPECT_EQ(s.rows[0].balance, cw::Money::fromUnits(19813300));
}

} // namespace
