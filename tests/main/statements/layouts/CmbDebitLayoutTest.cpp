// 招商银行 debit: one signed amount quoted with thousands separators.
#include "tests/main/statements/StatementFixture.h"

namespace {

using cw::import::Statement;

TEST(CmbDebitLayout, OneSignedAmountWithThousandsSeparators) {
    // A single signed 交易金额 with thousands separators; the sign gives the direction.
    const Statement s = readKnown(sheetOf({
        "# 招商银行交易记录",
        "记账日期|货币|交易金额|联机余额|交易摘要|对手信息|客户摘要",
        "2024-01-01|CNY|1,234.00|1,271.66|代发住房公积金|公积金管理中心|约定提取",
        "2024-01-02|CNY|-1,000.00|271.66|转账汇款|张三 6666|----------",
        "2024-01-03|USD|-3.00|268.66|一网通支付|国网电力|供电",
    }));
    EXPECT_EQ(s.layoutId, QStringLiteral("招商银行借记卡"));
    EXPECT_EQ(s.bank, QStringLiteral("招商银行"));
    // The USD row is tagged foreign.
    EXPECT_EQ(flows(s), texts({"In 1234.00", "Out 1000.00", "Out 3.00 [外币]"}));
    EXPECT_EQ(s.rows[0].item, QStringLiteral("代发住房公积金"));
    EXPECT_EQ(s.rows[0].counterparty, QStringLiteral("公积金管理中心"));
    // 1,271.66 in ten-thousandths is 12,716,600 units.
    EXPECT_EQ(s.rows[0].balance, cw::Money::fromUnits(12716600));
    // 客户摘要 of only dashes is filler, not a remark.
    EXPECT_TRUE(s.rows[1].remark.isEmpty()) << "filler is no memo";
}

} // namespace
