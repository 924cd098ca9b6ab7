// 中国银行 credit card: money in and out in columns of their own, the currency of each row.
#include "tests/main/statements/StatementFixture.h"

namespace {

using cw::import::Statement;

TEST(BocCreditLayout, DepositsAndSpendingInTheirOwnColumns) {
    const Statement s = readKnown(sheetOf({
        "中国银行信用卡账单(2025年01月)",
        "交易日|银行记账日|卡号后四位|交易描述|存入|支出|币种",
        "2024-12-13|2024-12-14|4260|公共交通卡||50.00|CNY",
        "2024-12-20|2024-12-20||存款利息|0.01||CNY",
        "2024-12-24|2024-12-25|2875|Amazon||8.00|USD",
    }));
    EXPECT_EQ(s.layoutId, QStringLiteral("中国银行信用卡"));
    EXPECT_EQ(s.bank, QStringLiteral("中国银行"));
    EXPECT_EQ(flows(s), texts({"Out 50.00", "In 0.01", "Out 8.00 [外币]"}));
    EXPECT_EQ(s.rows[0].item, QStringLiteral("公共交通卡"));
}

} // namespace
