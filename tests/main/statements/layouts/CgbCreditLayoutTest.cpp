// 广发银行 credit card: dates "2025/01/05", the booked amount, positive being spending.
#include "tests/main/statements/StatementFixture.h"

namespace {

using cw::import::Statement;

TEST(CgbCreditLayout, BookedAmountsPositiveIsSpending) {
    // The booked amount has positive as spending, so 88.00 goes out and -500.00 comes in.
    const Statement s = readKnown(sheetOf({
        "交易日期|入账日期|交易摘要|交易金额|交易货币|入账金额|入账货币",
        "2025/01/05|2025/01/06|某商城|88.00|人民币|88.00|人民币",
        "2025/01/09|2025/01/09|还款|-500.00|人民币|-500.00|人民币",
    }));
    EXPECT_EQ(s.layoutId, QStringLiteral("广发银行信用卡"));
    EXPECT_EQ(s.bank, QStringLiteral("广发银行"));
    // A 还款 row comes in as a transfer, not as income.
    EXPECT_EQ(flows(s), texts({"Out 88.00", "In 500.00 转账"}));
    // "2025/01/05" reads with slashes.
    EXPECT_EQ(s.rows[0].time.date(), QDate(2025, 1, 5));
}

} // namespace
