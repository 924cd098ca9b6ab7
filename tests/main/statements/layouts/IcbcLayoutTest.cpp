// 工商银行's CSV for debit and credit cards: booked amounts in separate columns, thousands
// separators, balances (masked or negative), and the 合计 footer that is no transaction.
#include "tests/main/statements/StatementFixture.h"

namespace {

using cw::import::Statement;

TEST(IcbcLayout, DebitCardBookedAmountsAndFooter) {
    const Statement s = readKnown(sheetOf({
        "明细查询文件下载",
        "",
        "卡号: 1234****9876|卡别名: 这是卡别名",
        "",
        "子账户序号: 00000|子账户类别: 活期|子账户别名:",
        "",
        "交易日期|摘要|交易场所|交易国家或地区简称|钞/"
        "汇|交易金额(收入)|交易金额(支出)|交易币种|记账金额(收入)|"
        "记账金额(支出)|记账币种|余额|对方户名",
        "2023-05-02|消费|麦当劳|CHN|钞|-|-|-||13.40|人民币|1,271.66|财付通支付科技有限公司|",
        "2023-04-22|他行汇入||CHN|钞|-|-|-|1,234.56||人民币|xx,yyyy.zz|李四|",
        "2023-04-14|工资||CHN|钞|-|-|-|12,000.00||人民币|13,000.00|ABC公司|",
        "2023-02-08|退款|财付通-微信红包|CHN|钞|-|-|-|1.04||人民币|1.04||",
        " ",
        "人民币合计||||||||13,235.60|13.40|",
    }));
    EXPECT_EQ(s.layoutId, QStringLiteral("工商银行"));
    // Only the four dated rows remain: the " " line and the 人民币合计 footer are no transactions.
    EXPECT_EQ(flows(s), texts({"Out 13.40", "In 1234.56", "In 12000.00", "In 1.04"}));
    ASSERT_EQ(s.rows.size(), 4u);
    const cw::import::StatementRow& first = s.rows[0];
    EXPECT_EQ(first.line, 8);
    // The file has no times, so each row sits at midnight of its date.
    EXPECT_EQ(first.time, cw::DateText::make(QDate(2023, 5, 2), QTime(0, 0)));
    EXPECT_FALSE(first.hasTimeOfDay);
    EXPECT_EQ(first.item, QStringLiteral("消费"));
    EXPECT_EQ(first.counterparty, QStringLiteral("财付通支付科技有限公司"));
    // 交易场所 is kept as the remark, since 对方户名 gives the counterparty.
    EXPECT_EQ(first.remark, QStringLiteral("麦当劳"));
    EXPECT_EQ(first.transactionNo, QString());
    EXPECT_EQ(first.balance, cw::Money::fromUnits(12716600));
    // "xx,yyyy.zz" is no amount, so the row has no balance instead of failing.
    EXPECT_FALSE(s.rows[1].balance.has_value());                          // masked
    EXPECT_EQ(s.rows[3].counterparty, QStringLiteral("财付通-微信红包")); // no 对方户名: the place
    // Paid through 微信支付: the bank's side of a payment the service's statement writes too.
    EXPECT_EQ(first.paymentSide, cw::import::PaymentSide::Bank);
    // A transfer in from another bank went through no payment service, so it has no side.
    EXPECT_EQ(s.rows[1].paymentSide, cw::import::PaymentSide::None);
}

TEST(IcbcLayout, CreditCardWithNegativeBalances) {
    // A credit-card file has both 交易日期 and 记账日期. Its balances are negative and its footer is 合计金额.
    const Statement s = readKnown(sheetOf({
        "明细查询文件下载",
        "卡号: 1234****5678|卡别名:",
        "子账户类别:",
        "交易日期|记账日期|摘要|交易场所|交易国家或地区简称|交易金额(收入)|交易金额(支出)|交易币种|记账金额("
        "收入)|"
        "记账金额(支出)|记账币种|余额|对方户名",
        "2023-05-05|2023-05-06|消费|财付通-拼多多平台商户|CHN||18.00|人民币||18.00|人民币|-3,728.62||",
        "2023-04-25|2023-04-25|人民币自动转帐还款|XX分行银行卡中心|CHN|4,621.01||人民币|4,621.01||人民币|-1,"
        "971.63||",
        "2023-03-20|2023-03-20|消费|加油站|USA||10.00|美元||72.50|人民币|-16,064.73||",
        "合计金额|||||4621.01|28.00||4621.01|90.50|",
    }));
    EXPECT_EQ(s.layoutId, QStringLiteral("工商银行"));
    // The automatic repayment comes in as a transfer. The USD purchase counts its booked 72.50 in
    // 人民币, not the 10.00 dollars, and gets no foreign tag.
    EXPECT_EQ(flows(s), texts({"Out 18.00", "In 4621.01 转账", "Out 72.50"}));
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(s.rows[0].time.date(), QDate(2023, 5, 5)); // the transaction's date, not the booking's
    EXPECT_EQ(s.rows[0].counterparty, QStringLiteral("财付通-拼多多平台商户"));
    // "-1," and "971.63" join into -1,971.63, which is -19,716,300 units.
    EXPECT_EQ(s.rows[1].balance, cw::Money::fromUnits(-19716300));
}

TEST(IcbcLayout, OlderFilesWithPlainIncomeAndExpenseColumns) {
    // Older files have plain 收入 and 支出 columns instead of the 记账金额 pair, and add 对方账户.
    const Statement s = readKnown(sheetOf({
        "交易日期|摘要|交易场所|收入|支出|余额|对方账户|对方户名",
        "2020-01-02|转账|网上银行|500.00||1,500.00|6222000011112222|王五",
        "2020-01-03|消费|超市||25.50|1,474.50||",
    }));
    EXPECT_EQ(flows(s), texts({"In 500.00", "Out 25.50"}));
    ASSERT_EQ(s.rows.size(), 2u);
    // The remark joins 交易场所 and 对方账户 with a space.
    EXPECT_EQ(s.rows[0].remark, QStringLiteral("网上银行 6222000011112222"));
}

} // namespace
