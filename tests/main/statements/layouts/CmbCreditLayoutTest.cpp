// 招商银行 credit card: the year from the title, December of a January statement the year before,
// an empty 交易日 taking the 记账日, a positive amount as spending.
#include "tests/main/statements/StatementFixture.h"

namespace {

using cw::import::Statement;

TEST(CmbCreditLayout, DatesTakeTheTitlesYearAndPositiveIsSpending) {
    const Statement s = readKnown(sheetOf({
        "招商银行信用卡对账单（个人消费卡账户 2024年01月）",
        "交易日|记账日|交易摘要|人民币金额|卡号末四位|交易地金额",
        "12/28|12/29|美团外卖|35.50|1234|35.50(CN)",
        "|01/05|还款|-1,000.00|1234|-1,000.00",
        "01/06|01/07|退款-美团|-12.00|1234|-12.00(CN)",
        "01/08|01/08|Amazon|128.00|1234|18.00(US)",
    }));
    EXPECT_EQ(s.layoutId, QStringLiteral("招商银行信用卡"));
    EXPECT_EQ(s.bank, QStringLiteral("招商银行"));
    EXPECT_EQ(flows(s), texts({"Out 35.50", "In 1000.00 转账", "In 12.00", "Out 128.00"}));
    EXPECT_EQ(s.rows[0].time.date(), QDate(2023, 12, 28));
    EXPECT_EQ(s.rows[1].time.date(), QDate(2024, 1, 5)) << "an empty 交易日 takes the 记账日";
    EXPECT_EQ(s.rows[3].time.date(), QDate(2024, 1, 8));
    EXPECT_EQ(s.rows[3].remark, QStringLiteral("18.00(US)"));
}

} // namespace
