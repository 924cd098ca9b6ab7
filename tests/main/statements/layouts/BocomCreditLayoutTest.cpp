// 交通银行 credit card: amounts after their currency, the booked one counting; refunds and
// repayments come in.
#include "tests/main/statements/StatementFixture.h"

namespace {

using cw::import::Statement;

TEST(BocomCreditLayout, BookedAmountsAfterTheirCurrencyAndRefundsComeIn) {
    const Statement s = readKnown(sheetOf({
        "交易日期|记账日期|交易说明|交易币种/金额|入账币种/金额",
        "2024-06-01|2024-06-02|消费 某超市|CNY 123.18|CNY 123.18",
        "2024-06-03|2024-06-03|消费 東京|JPY 1000.00|CNY13.50",
        "2024-06-05|2024-06-05|退货 某超市|CNY 23.18|CNY 23.18",
        "2024-06-10|2024-06-10|信用卡还款|CNY 500.00|CNY 500.00",
    }));
    EXPECT_EQ(s.layoutId, QStringLiteral("交通银行信用卡"));
    EXPECT_EQ(s.bank, QStringLiteral("交通银行"));
    EXPECT_EQ(flows(s), texts({"Out 123.18", "Out 13.50", "In 23.18", "In 500.00 转账"}));
    EXPECT_EQ(s.rows[1].remark, QStringLiteral("JPY 1000.00"));
}

} // namespace
