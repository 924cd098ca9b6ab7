// 支付宝's web and app exports: which rows go out, come in or are neither, refunds with their
// purchases, and columns found by title, never by position.
#include "tests/main/statements/StatementFixture.h"

#include <QHash>

namespace {

using cw::import::Statement;

TEST(AlipayLayout, WebExportWithRefundsAndAClosedPurchase) {
    // A web export: four preamble lines, titles and rows that end with an extra empty cell, and a
    // footer of dashes, counts and export time. None of these may become a row.
    const Statement s = readKnown(sheetOf({
        "支付宝交易记录明细查询",
        "账号:[someone@example.com]",
        "起始日期:[2019-08-01 00:00:00]    终止日期:[2019-10-01 00:00:00]",
        "---------------------------------交易记录明细列表------------------------------------",
        "交易号|商家订单号|交易创建时间|付款时间|最近修改时间|交易来源地|类型|交易对方|商品名称|金额（元）|"
        "收/支|交易状态|"
        "服务费（元）|成功退款（元）|备注|资金状态|",
        "11|S1|2019-09-30 13:11:25|2019-09-30 13:11:25|2019-09-30 "
        "13:11:25|其他|即时到账交易|肯德基|张江店|27.00|支出|"
        "交易成功|0.00|0.00||已支出|",
        "12||2019-09-30 05:26:50||2019-09-30 "
        "05:26:50|支付宝网站|即时到账交易|基金公司|余额宝-收益发放|0.01|收入|交易成功|"
        "0.00|0.00||已收入|",
        "987654_321|S2|2021-02-06 14:53:31||2021-02-06 "
        "14:53:31|其他|即时到账交易|医院|退款-住院预交金|2725.42||退款成功|"
        "0.00|0.00||已收入|",
        "987654|S2|2021-02-06 10:01:39|2021-02-06 10:01:43|2021-02-06 "
        "14:53:30|其他|即时到账交易|医院|住院预交金|3000.00|"
        "支出|交易成功|0.00|2725.42|押金|已支出|",
        "202011_133899|T2|2020-11-01 20:33:07||2020-11-01 "
        "20:33:07|淘宝|担保交易|旗舰店|退款-兑换券|83.00||退款成功|0.00|"
        "0.00||已收入|",
        "202011|T2|2020-11-01 19:04:41|2020-11-01 19:04:45|2020-11-01 "
        "20:33:06|淘宝|担保交易|旗舰店|兑换券|83.00|支出|"
        "交易关闭|0.00|83.00||已支出|",
        "13||2019-09-29 10:00:00||2019-09-29 "
        "10:00:00|支付宝网站|即时到账交易|余额宝|转入余额宝|500.00||交易成功|0.00|"
        "0.00||资金转移|",
        "------------------------------------------------------------------------------------",
        "共7笔记录",
        "已收入:1笔,0.01元",
        "已支出:1笔,27元",
        "导出时间:[2019-10-08 14:34:22]    用户:测试",
    }));
    EXPECT_EQ(s.layoutId, QStringLiteral("支付宝账单"));
    // Refund rows have an empty 收/支 and 退款成功, and come in. The 住院预交金 purchase stays Out 3000.00
    // even though its 成功退款 is 2725.42. The closed 兑换券 purchase and its refund carry the closed
    // tags. The move into 余额宝 with 资金转移 counts as neither in nor out.
    EXPECT_EQ(flows(s), texts({"Out 27.00", "In 0.01", "In 2725.42", "Out 3000.00", "In 83.00 [原交易关闭]",
                               "Out 83.00 [交易关闭]", "Neutral 500.00 [不计收支]"}));
    ASSERT_EQ(s.rows.size(), 7u);
    const cw::import::StatementRow& purchase = s.rows[3];
    EXPECT_EQ(purchase.line, 9);
    // The time is 交易创建时间. The 付款时间 (10:01:43) and 最近修改时间 are ignored.
    EXPECT_EQ(purchase.time, cw::DateText::make(QDate(2021, 2, 6), QTime(10, 1, 39)));
    EXPECT_TRUE(purchase.hasTimeOfDay);
    EXPECT_EQ(purchase.counterparty, QStringLiteral("医院"));
    EXPECT_EQ(purchase.item, QStringLiteral("住院预交金"));
    EXPECT_EQ(purchase.status, QStringLiteral("交易成功"));
    EXPECT_EQ(purchase.remark, QStringLiteral("押金"));
    EXPECT_EQ(purchase.transactionNo, QStringLiteral("987654"));
    // 支付宝 exports have no balance column, so no row gets one.
    EXPECT_FALSE(purchase.balance.has_value());
}

// The app exports' columns, by title; each test row gives its cells in this order.
const char* const kAppTitles[] = {"交易时间", "交易分类",    "交易对方", "对方账号",   "商品说明",   "收/支",
                                  "金额",     "收/付款方式", "交易状态", "交易订单号", "商家订单号", "备注"};

// Twelve cells per row in kAppTitles' order. Each row covers a case of 收/支 and 交易状态 whose flow
// kAppFlows gives at the same index.
const std::vector<std::vector<const char*>> kAppRows = {
    {"2023-02-12 21:32:14", "亲友代付", "家人", "/", "亲情卡", "支出", "49.74", "信用卡(7449)", "交易成功",
     "A1", "M1", ""},
    {"2023-02-08 14:16:52", "日用百货", "小店", "x@qq.com", "商品示例", "支出", "20.00", "余额",
     "等待确认收货", "A2", "M2", "送到门口"},
    {"2023-02-04 18:21:04", "退款", "小店", "/", "退款-亲情卡", "不计收支", "16.03", "信用卡(7449)",
     "退款成功", "A3", "M3", ""},
    {"2023-02-02 15:24:35", "投资理财", "基金销售公司", "/", "卖出至余额宝", "不计收支", "99.34", "余额宝",
     "交易成功", "A4", "", ""},
    {"2023-01-18 10:17:29", "转账红包", "朋友", "f@163.com", "转账", "收入", "222,228.50", "余额", "交易成功",
     "A5", "", ""},
    {"2023-01-10 13:10:16", "日用百货", "商家", "/", "", "不计收支", "82.00", "", "交易关闭", "A6", "M6", ""},
    {"2023-01-09 18:22:28", "退款", "一卡通", "/", "退款-一卡通充值", "不计收支", "50.00", "余额宝",
     "退款成功", "A7_2023", "D14", ""},
    {"2023-01-09 18:21:50", "交通出行", "一卡通", "/", "一卡通充值", "支出", "50.00", "余额宝", "交易关闭",
     "A7", "D14", ""},
    {"2023-01-08 12:00:00", "餐饮美食", "饭店", "/", "晚餐", "支出", "100.00", "花呗", "交易成功", "A8", "M8",
     ""},
    {"2023-01-08 20:00:00", "退款", "饭店", "/", "退款-晚餐", "不计收支", "30.00", "花呗", "退款成功", "A8_1",
     "M8", ""},
    {"2023-01-07 09:00:00", "充值缴费", "电力公司", "/", "电费", "支出", "60.00", "银行卡", "支付失败", "A9",
     "M9", ""},
    {"2023-01-06 09:00:00", "日用百货", "网店", "/", "拖鞋", "支出", "19.90", "", "等待付款", "A10", "M10",
     ""},
};

// A 不计收支 refund comes in. The closed A7 recharge and its refund A7_2023 carry the closed tags.
// Failed and unpaid purchases stay Out but are tagged. A closed 不计收支 row with no item is neutral.
const QStringList kAppFlows =
    texts({"Out 49.74", "Out 20.00", "In 16.03", "Neutral 99.34 [不计收支]", "In 222228.50",
           "Neutral 82.00 [交易关闭]", "In 50.00 [原交易关闭]", "Out 50.00 [交易关闭]", "Out 100.00",
           "In 30.00", "Out 60.00 [支付失败]", "Out 19.90 [等待付款]"});

// An app export with the columns in `order` and a preamble of `preamble` lines.
cw::sheet::Sheet appExport(const std::vector<int>& order, const QStringList& preamble) {
    // Lines are numbered from 1 through the preamble, so the title row is line preamble.size() +
    // 1.
    cw::sheet::Sheet sheet;
    int line = 0;
    auto add = [&](const QStringList& cells) { sheet.rows.push_back({++line, cells}); };
    for (const QString& text : preamble)
        add({text});
    QStringList titles;
    // order holds indices into kAppTitles. The same order is applied to every data row, so each
    // cell stays under its title whatever the arrangement.
    for (int column : order)
        titles.append(QString::fromUtf8(kAppTitles[column]));
    add(titles);
    for (const std::vector<const char*>& row : kAppRows) {
        QStringList cells;
        for (int column : order)
            cells.append(QString::fromUtf8(row[column]));
        add(cells);
    }
    return sheet;
}

// "older order" moves 收/支 to the front and 交易时间 next to last. Finding columns by position would
// read the wrong cells.
TEST(AlipayLayout, AppExportsInEitherColumnOrderAndAnyPreamble) {
    const struct {
        const char* name;
        std::vector<int> order;
        QStringList preamble;
    } cases[] = {
        {"since 2023",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         texts({"------", "导出信息：", "姓名：xx", "共11笔记录", "收入：1笔 28.50元", "特别提示：",
                "1.本回单内容可表明支付宝受理了相应支付交易申请", "------电子客户回单------"})},
        {"older order",
         {5, 2, 3, 4, 7, 6, 8, 1, 9, 10, 0, 11},
         texts({"支付宝支付科技有限公司", "起始时间：[2021-01-01]"})},
        {"no preamble", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}},
    };
    for (const auto& c : cases) {
        const Statement s = readKnown(appExport(c.order, c.preamble));
        EXPECT_EQ(s.layoutId, QStringLiteral("支付宝账单")) << c.name;
        EXPECT_EQ(flows(s), kAppFlows) << c.name;
        ASSERT_EQ(s.rows.size(), kAppRows.size()) << c.name;
        const cw::import::StatementRow& row = s.rows[1];
        EXPECT_EQ(row.line, c.preamble.size() + 3) << c.name;
        EXPECT_EQ(row.counterparty, QStringLiteral("小店")) << c.name;
        EXPECT_EQ(row.item, QStringLiteral("商品示例")) << c.name;
        EXPECT_EQ(row.method, QStringLiteral("余额")) << c.name;
        EXPECT_EQ(row.status, QStringLiteral("等待确认收货")) << c.name;
        EXPECT_EQ(row.remark, QStringLiteral("送到门口")) << c.name;
        EXPECT_EQ(row.transactionNo, QStringLiteral("A2")) << c.name;
        // Row A6 has an empty 商品说明, so its item falls back to its 交易分类, 日用百货.
        EXPECT_EQ(s.rows[5].item, QStringLiteral("日用百货")) << c.name; // no 商品说明: its category
    }
}

// Rows of an app export in kAppTitles' order, below its column row.
cw::sheet::Sheet appRows(const std::vector<std::vector<const char*>>& rows) {
    cw::sheet::Sheet sheet;
    QStringList titles;
    for (const char* title : kAppTitles)
        titles.append(QString::fromUtf8(title));
    sheet.rows.push_back({1, titles});
    for (const std::vector<const char*>& row : rows) {
        QStringList cells;
        for (const char* cell : row)
            cells.append(QString::fromUtf8(cell));
        sheet.rows.push_back({int(sheet.rows.size()) + 1, cells});
    }
    return sheet;
}

TEST(AlipayLayout, RefundsWhoseNumbersDoNotPairGoWithTheLatestPurchaseOfTheirItem) {
    const Statement s = readKnown(appRows({
        // A closed purchase and two refunds numbered on their own: neither is income.
        {"2023-03-01 10:00:00", "日用百货", "网店", "/", "台灯", "支出", "109.90", "花呗", "交易关闭", "B1",
         "M1", ""},
        {"2023-03-02 10:00:00", "退款", "网店", "/", "退款-台灯", "不计收支", "109.90", "花呗", "退款成功",
         "R1", "M1", ""},
        {"2023-03-03 10:00:00", "退款", "网店", "/", "退款-台灯", "不计收支", "109.90", "余额", "退款成功",
         "R2", "M1", ""},
        // A purchase whose number the refund's does not name in this file.
        {"2023-03-05 10:00:00", "餐饮美食", "饭店", "/", "午餐", "支出", "80.00", "余额", "交易成功", "B4",
         "", ""},
        {"2023-03-05 11:00:00", "退款", "饭店", "/", "退款-午餐", "不计收支", "20.00", "余额", "退款成功",
         "B9_1", "", ""},
        // A closed purchase, and refunds of its item: earlier, larger, and its own.
        {"2023-03-10 10:00:00", "数码电器", "网店", "/", "耳机", "支出", "50.00", "花呗", "交易关闭", "B7",
         "", ""},
        {"2023-03-09 10:00:00", "退款", "网店", "/", "退款-耳机", "不计收支", "50.00", "花呗", "退款成功",
         "R8", "", ""},
        {"2023-03-11 10:00:00", "退款", "网店", "/", "退款-耳机", "不计收支", "60.00", "花呗", "退款成功",
         "R9", "", ""},
        {"2023-03-11 11:00:00", "退款", "网店", "/", "退款-耳机", "不计收支", "50.00", "花呗", "退款成功",
         "R10", "", ""},
        // The latest purchase of the item before the refund is the one it goes with.
        {"2023-03-12 10:00:00", "数码电器", "网店", "/", "耳机", "支出", "50.00", "花呗", "交易成功", "B11",
         "", ""},
        {"2023-03-13 10:00:00", "退款", "网店", "/", "退款-耳机", "不计收支", "50.00", "花呗", "退款成功",
         "R12", "", ""},
    }));
    // R1 and R2 both go with the closed B1, so both are tagged. B9_1 names no purchase here but
    // follows the successful B4, so it plainly comes in. R8 is earlier than the closed B7 and R9
    // is larger, so both come in untagged. R10 matches B7. R12 follows the successful B11, which
    // is the latest 耳机 purchase before it, so it ignores the closed B7.
    EXPECT_EQ(flows(s), texts({"Out 109.90 [交易关闭]", "In 109.90 [原交易关闭]", "In 109.90 [原交易关闭]",
                               "Out 80.00", "In 20.00", "Out 50.00 [交易关闭]", "In 50.00", "In 60.00",
                               "In 50.00 [原交易关闭]", "Out 50.00", "In 50.00"}));
}

TEST(AlipayLayout, MovesToOwnCardsGoOutAsTransfersAndCardPaymentsAreTheServicesSide) {
    const Statement s = readKnown(appRows({
        {"2023-03-12 10:00:00", "信用借还", "招商银行", "/", "信用卡还款", "不计收支", "2000.00", "余额",
         "交易成功", "T1", "", ""},
        {"2023-03-12 11:00:00", "充值提现", "某人", "/", "提现-实时提现", "不计收支", "300.00", "余额",
         "交易成功", "T2", "", ""},
        {"2023-03-12 12:00:00", "投资理财", "基金公司", "/", "余额宝-单次转入", "不计收支", "100.00", "余额",
         "交易成功", "T3", "", ""},
        {"2023-03-12 13:00:00", "信用借还", "招商银行", "/", "信用卡还款", "不计收支", "500.00", "余额",
         "交易关闭", "T4", "", ""},
        {"2023-03-13 09:00:00", "餐饮美食", "麦当劳", "/", "汉堡", "支出", "26.00", "招商银行储蓄卡(1234)",
         "交易成功", "T5", "", ""},
        {"2023-03-13 10:00:00", "餐饮美食", "麦当劳", "/", "汉堡", "支出", "26.00", "花呗", "交易成功", "T6",
         "", ""},
    }));
    // Repaying a card and withdrawing are 不计收支 but go out as transfers, even when closed. Moving
    // into 余额宝 stays neutral.
    EXPECT_EQ(flows(s), texts({"Out 2000.00 转账", "Out 300.00 转账", "Neutral 100.00 [不计收支]",
                               "Out 500.00 转账 [交易关闭]", "Out 26.00", "Out 26.00"}));
    ASSERT_EQ(s.rows.size(), 6u);
    // Paid with a bank debit card, so the bank's statement holds the same payment and this row is
    // the service's side. 花呗 is no bank card, so its row has no side.
    EXPECT_EQ(s.rows[4].paymentSide, cw::import::PaymentSide::Service);
    EXPECT_EQ(s.rows[5].paymentSide, cw::import::PaymentSide::None);
}

} // namespace
