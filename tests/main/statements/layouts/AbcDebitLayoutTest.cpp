// 农业银行 debit: dates "20240101", times "123456", amounts signed with "+", a 日志号 title
// with blanks in it.
#include "tests/main/statements/StatementFixture.h"

namespace {

using cw::import::Statement;

TEST(AbcDebitLayout, PackedDatesAndTimesAndExplicitSigns) {
    // A preamble line comes before the titles, and the 日志号 title is written with blanks between
    // its characters. It must still be found, as the transactionNo check shows.
    const Statement s = readKnown(sheetOf({
        "账户明细",
        "交易日期|交易时间|交易摘要|交易金额|本次余额|对手信息|日 志 号|交易渠道|交易附言",
        "20240101|123456|工资|+8,000.00|9,000.00|某公司|A001|网银|一月",
        "20240102|081500|消费|-20.50|8,979.50|超市|A002|POS|",
    }));
    EXPECT_EQ(s.layoutId, QStringLiteral("农业银行借记卡"));
    EXPECT_EQ(s.bank, QStringLiteral("农业银行"));
    EXPECT_EQ(flows(s), texts({"In 8000.00", "Out 20.50"}));
    // The packed "20240101" and "123456" join into 2024-01-01 12:34:56.
    EXPECT_EQ(s.rows[0].time, cw::DateText::make(QDate(2024, 1, 1), QTime(12, 34, 56)));
    EXPECT_EQ(s.rows[0].transactionNo, QStringLiteral("A001"));
    // Money counts ten-thousandths: 8,979.50 × 10000 = 89,795,000 units.
    EXPECT_EQ(s.rows[1].balance, cw::Money::fromUnits(89795000));
}

} // namespace
