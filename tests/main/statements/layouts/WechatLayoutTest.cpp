// 微信支付's CSV and workbook exports: signs, the "/" moves that are neither income nor spending,
// refunds as rows of their own, withdrawal fees, closed payments, and the column row found whatever comes
// before.
#include "tests/main/statements/StatementFixture.h"

namespace {

using cw::import::Statement;

// The column row shared by every export built below. It has eleven cells, and cell 5 is 金额(元),
// which the first test reads back from columnRow.
const char* const kTitles =
    "交易时间|交易类型|交易对方|商品|收/支|金额(元)|支付方式|当前状态|交易单号|商户单号|备注";

// The same transactions, with the amounts as the CSV writes them and as the newest workbook does.
const char* const kTextRows[] = {
    "2019-09-26 12:45:27|商户消费|米线店|总共消费:28.16|支出|¥28.16|中国银行(1234)|支付成功|398|129|/",
    "2019-09-24 10:10:11|微信红包|好友|/|收入|¥0.35|/|已存入零钱|399|130|/",
    "2021-07-15 16:29:37|零钱提现|招商银行()|/|/|¥100.10|工商银行|提现已到账|400|/|服务费¥0.10",
    "2017-10-20 18:36:44|信用卡还款|建设银行信用卡还款|/|/|¥548.58|零钱|支付成功|401|402|/",
    "2023-03-01 12:00:00|商户消费|外卖平台|外卖订单|支出|¥50.00|零钱|已全额退款|403|404|/",
    "2023-03-01 13:00:00|商户消费-退款|外卖平台|外卖订单|收入|¥50.00|零钱|已全额退款|405|404|/",
    "2023-03-02 12:00:00|商户消费|超市|购物|支出|¥1,030.00|零钱|已退款(￥30.00)|406|407|/",
    "2023-03-03 12:00:00|商户消费-退款|超市|购物|收入|¥30.00|零钱|已退款|408|407|/",
    "2023-03-04 12:00:00|商户消费|商家|未付款订单|支出|¥9.90|零钱|已关闭|409|410|/",
    "2021-07-18 10:48:09|商户消费|拼多多|/|收入|¥0.07|/|充值成功|411|412|/",
    "2021-07-19 10:00:00|转账-退款|朋友|/|/|¥5.00|零钱|已全额退款|413|/|/",
};
// The same eleven transactions as kTextRows, but with amounts as number cells: no ¥, no thousands
// comma, and binary leftovers such as 548.58000000000004 and 7.0000000000000007E-2. They must come
// to the same kFlows, so reading has to round them to cents, for example to 548.58 and 0.07.
const char* const kNumberRows[] = {
    "2019-09-26 12:45:27|商户消费|米线店|总共消费:28.16|支出|28.16|中国银行(1234)|支付成功|398|129|/",
    "2019-09-24 10:10:11|微信红包|好友|/|收入|0.35|/|已存入零钱|399|130|/",
    "2021-07-15 16:29:37|零钱提现|招商银行()|/|/|100.1|工商银行|提现已到账|400|/|服务费¥0.10",
    "2017-10-20 18:36:44|信用卡还款|建设银行信用卡还款|/|/|548.58000000000004|零钱|支付成功|401|402|/",
    "2023-03-01 12:00:00|商户消费|外卖平台|外卖订单|支出|50|零钱|已全额退款|403|404|/",
    "2023-03-01 13:00:00|商户消费-退款|外卖平台|外卖订单|收入|50|零钱|已全额退款|405|404|/",
    "2023-03-02 12:00:00|商户消费|超市|购物|支出|1030|零钱|已退款(￥30.00)|406|407|/",
    "2023-03-03 12:00:00|商户消费-退款|超市|购物|收入|30|零钱|已退款|408|407|/",
    "2023-03-04 12:00:00|商户消费|商家|未付款订单|支出|9.9000000000000004|零钱|已关闭|409|410|/",
    "2021-07-18 10:48:09|商户消费|拼多多|/|收入|7.0000000000000007E-2|/|充值成功|411|412|/",
    "2021-07-19 10:00:00|转账-退款|朋友|/|/|5|零钱|已全额退款|413|/|/",
};

// Twelve flows for eleven rows, because the withdrawal 400 splits in two. Its ¥100.10 less the
// 服务费¥0.10 in its remark gives "Out 100.00 转账", followed by a fee of "Out 0.10". The closed
// payment keeps its status as its reason, and the "/"-direction 转账-退款 comes in as In 5.00.
const QStringList kFlows =
    texts({"Out 28.16", "In 0.35", "Out 100.00 转账", "Out 0.10", "Out 548.58 转账", "Out 50.00", "In 50.00",
           "Out 1030.00", "In 30.00", "Out 9.90 [已关闭]", "In 0.07", "In 5.00"});

// Lines are numbered from 1 in the order they are added: the preamble first, then kTitles, then
// the rows. The first transaction therefore lands on line preamble.size() + 2. The parameter is a
// reference to an array of exactly 11, so only tables of that length bind.
cw::sheet::Sheet exportOf(const QStringList& preamble, const char* const (&rows)[11]) {
    cw::sheet::Sheet sheet;
    int line = 0;
    auto add = [&](const QString& text) { sheet.rows.push_back({++line, text.split(QLatin1Char('|'))}); };
    for (const QString& text : preamble)
        add(text);
    add(QString::fromUtf8(kTitles));
    for (const char* row : rows)
        add(QString::fromUtf8(row));
    // A trailing export-time line that is no transaction; the expected flows show it adds no row.
    add(QStringLiteral("导出时间：[2023-10-09 16:05:22]"));
    return sheet;
}

// The CSV's header block. It holds counts and totals such as "共43笔记录" and "收入：1笔 0.35元", notes,
// and a dashed separator, all above the column row, and none of them may be taken for it or for a
// transaction.
const QStringList kCsvPreamble = texts(
    {"微信支付账单明细", "微信昵称：[测试]",
     "起始时间：[2019-08-01 00:00:00] 终止时间：[2019-09-30 23:59:59]", "导出类型：[全部]",
     "导出时间：[2019-10-09 16:05:22]", "共43笔记录", "收入：1笔 0.35元", "支出：1笔 28.16元",
     "中性交易：0笔 0.00元", "注：", "1. 充值/提现/理财通购买/零钱通存取/信用卡还款等交易，将计入中性交易",
     "2. 本明细仅展示当前账单中的交易，不包括已删除的记录", "3. 本明细仅供个人对账使用",
     "----------------------微信支付账单明细列表--------------------"});

TEST(WechatLayout, CsvAndWorkbookExportsComeToTheSameRows) {
    const struct {
        const char* name;
        QStringList preamble;
        const char* const (&rows)[11];
    } cases[] = {
        {"csv", kCsvPreamble, kTextRows},
        {"workbook with text amounts",
         QStringList{QStringLiteral("Column1|Column2|Column3|Column4|Column5|Column6|"
                                    "Column7|Column8|Column9|Column10|Column11")} +
             kCsvPreamble,
         kTextRows},
        {"workbook with number cells", kCsvPreamble + texts({"4. 本账单中所有时间均为UTC+08:00时间"}),
         kNumberRows},
        {"shorter preamble", texts({"微信支付账单明细", "共10笔记录"}), kTextRows},
    };
    for (const auto& c : cases) {
        const Statement s = readKnown(exportOf(c.preamble, c.rows));
        EXPECT_EQ(s.layoutId, QStringLiteral("微信支付账单")) << c.name;
        EXPECT_EQ(flows(s), kFlows) << c.name;
        ASSERT_EQ(s.rows.size(), 12u) << c.name;
        EXPECT_EQ(s.rows[0].line, c.preamble.size() + 2) << c.name;
        EXPECT_EQ(s.columnRow.value(5), QStringLiteral("金额(元)")) << c.name;
    }
}

// A "/" cell gives an empty field rather than the slash itself; a missing 商品 falls back to the
// transaction type.
TEST(WechatLayout, FieldsTakeNothingForTheSlash) {
    const Statement s = readKnown(exportOf(kCsvPreamble, kTextRows));
    ASSERT_EQ(s.rows.size(), 12u);
    const cw::import::StatementRow& paid = s.rows[0];
    EXPECT_EQ(paid.time, cw::DateText::make(QDate(2019, 9, 26), QTime(12, 45, 27)));
    EXPECT_EQ(paid.counterparty, QStringLiteral("米线店"));
    EXPECT_EQ(paid.item, QStringLiteral("总共消费:28.16"));
    EXPECT_EQ(paid.method, QStringLiteral("中国银行(1234)"));
    EXPECT_EQ(paid.status, QStringLiteral("支付成功"));
    EXPECT_EQ(paid.transactionNo, QStringLiteral("398"));
    EXPECT_EQ(paid.remark, QString());

    const cw::import::StatementRow& packet = s.rows[1];
    EXPECT_EQ(packet.item, QStringLiteral("微信红包")); // no 商品: the kind of transaction
    EXPECT_EQ(packet.method, QString());
    EXPECT_EQ(s.rows[2].remark, QStringLiteral("服务费¥0.10"));

    // The fee row split from the withdrawal keeps that row's line and time. It gets its own item,
    // and a transaction number suffixed "-服务费", so the two rows never share a number.
    const cw::import::StatementRow& fee = s.rows[3];
    EXPECT_EQ(fee.line, s.rows[2].line);
    EXPECT_EQ(fee.time, s.rows[2].time);
    EXPECT_EQ(fee.item, QStringLiteral("零钱提现服务费"));
    EXPECT_EQ(fee.transactionNo, QStringLiteral("400-服务费"));
    EXPECT_FALSE(fee.ownTransfer);
}

// An income row whose type ends in 退款 takes "退款-" plus the purchase's 商品. A row with no 商品 keeps
// its type instead, and income without 退款 in its type gets no prefix.
TEST(WechatLayout, ARefundSaysSoInItsSummary) {
    const Statement s = readKnown(exportOf(kCsvPreamble, kTextRows));
    ASSERT_EQ(s.rows.size(), 12u);
    EXPECT_EQ(s.rows[5].item, QStringLiteral("外卖订单")); // the purchase
    EXPECT_EQ(s.rows[6].item, QStringLiteral("退款-外卖订单"));
    EXPECT_EQ(s.rows[8].item, QStringLiteral("退款-购物"));
    EXPECT_EQ(s.rows[11].item, QStringLiteral("转账-退款")); // its type says it already
    EXPECT_EQ(s.rows[10].item, QStringLiteral("商户消费"));  // income, but no refund
}

// The column row comes first here, with no preamble at all.
TEST(WechatLayout, MovesToOwnCardsGoOutAsTransfersAndCardPaymentsAreTheServicesSide) {
    const Statement s = readKnown(sheetOf({
        kTitles,
        "2020-07-06 14:54:38|零钱通转出-到工商银行(9876)|/|/|/|¥5505.00|零钱通|支付成功|501|/|/",
        "2020-02-14 01:19:39|零钱通转出-到零钱|/|/|/|¥2634.78|零钱通|支付成功|502|/|/",
        "2019-04-16 10:28:55|零钱充值|工商银行(9876)|/|/|¥1300.00|工商银行(9876)|充值完成|503|/|/",
        "2021-07-11 14:17:52|零钱提现|招商银行()|/|/|¥1001.10|中国银行|提现已到账|504|/|服务费¥1.00",
        "2021-07-12 14:17:52|零钱提现|招商银行()|/|/|¥20.00|中国银行|提现失败|505|/|/",
        "2019-09-26 12:45:27|商户消费|米线店|/|支出|¥28.16|中国银行(1234)|支付成功|506|/|/",
        "2019-09-27 12:45:27|商户消费|米线店|/|支出|¥28.16|零钱|支付成功|507|/|/",
    }));
    // 零钱通 out to a card counts as a transfer. 零钱通 to 零钱 and 零钱充值 are neutral. The withdrawal
    // splits as 1001.10 − 1.00 = 1000.10 plus a fee of 1.00. The failed withdrawal still reads as
    // a transfer but carries 提现失败 as its reason.
    EXPECT_EQ(flows(s),
              texts({"Out 5505.00 转账", "Neutral 2634.78 [不计收支]", "Neutral 1300.00 [不计收支]",
                     "Out 1000.10 转账", "Out 1.00", "Out 20.00 转账 [提现失败]", "Out 28.16", "Out 28.16"}));
    ASSERT_EQ(s.rows.size(), 8u);
    // The same purchase paid by card (中国银行(1234)) is on the service's side, while paid from 零钱 it
    // is not.
    EXPECT_EQ(s.rows[6].paymentSide, cw::import::PaymentSide::Service);
    EXPECT_EQ(s.rows[7].paymentSide, cw::import::PaymentSide::None);
}

} // namespace
