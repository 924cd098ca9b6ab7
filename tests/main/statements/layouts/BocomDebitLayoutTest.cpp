// 交通银行 debit: the 借贷 column says the direction of an unsigned amount.
#include "tests/main/statements/StatementFixture.h"

namespace {

using cw::import::Statement;

TEST(BocomDebitLayout, TheDirectionColumnSaysWhichWay) {
    // Amounts are unsigned. "贷 Cr" reads as money in and "借 Dr" as money out.
    const Statement s = readKnown(sheetOf({
        "序号|交易日期|交易时间|交易类型|借贷|交易金额|余额|对方账号|对方户名|交易地点|摘要",
        "1|2024-05-01|10:00:00|转账|贷 Cr|3,000.00|3,500.00|6222|张三|网银|还钱",
        "2|2024-05-02|11:30:00|消费|借 Dr|45.60|3,454.40||某餐厅|POS|午饭",
    }));
    EXPECT_EQ(s.layoutId, QStringLiteral("交通银行借记卡"));
    EXPECT_EQ(s.bank, QStringLiteral("交通银行"));
    EXPECT_EQ(flows(s), texts({"In 3000.00", "Out 45.60"}));
    // The counterparty comes from 对方户名 and the remark from 摘要. The empty 对方账号 leaves no trace.
    EXPECT_EQ(s.rows[1].counterparty, QStringLiteral("某餐厅"));
    EXPECT_EQ(s.rows[1].remark, QStringLiteral("午饭"));
}

} // namespace
