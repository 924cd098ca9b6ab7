// Statements of no known layout read through a person's column mapping: the column row found by
// its content, signed amounts and separate in/out columns, balances, and footers left out.
#include "main/statements/ImportKeys.h"
#include "tests/main/statements/StatementFixture.h"

namespace {

using cw::import::ColumnMapping;
using cw::import::Statement;

Statement readMapped(const cw::sheet::Sheet& sheet, const ColumnMapping& mapping) {
    Statement statement;
    const cw::Status status = cw::import::readStatement(sheet, &mapping, statement);
    EXPECT_TRUE(status.isOk()) << status.message().toStdString();
    return statement;
}

// 招商银行-like: the column row first, one signed amount column.
const cw::sheet::Sheet kSigned = sheetOf({
    "记账日期|货币|交易金额|联机余额|交易摘要|对手信息|客户摘要",
    "2024-01-01|CNY|1,234.00|1,271.66|代发住房公积金|公积金管理中心|约定提取",
    "2024-01-01|CNY|-1,000.00|271.66|转账汇款|张三 6666|转账",
    "2024-01-20|CNY|-3.00|268.66|一网通支付|国网电力|供电",
    "2024-01-21|CNY|0.00|268.66|结息||",
});

// 中国银行-like: a title line, then separate income and expense columns.
const cw::sheet::Sheet kInOut = sheetOf({
    "中国银行信用卡账单(2025年01月)",
    "交易日|银行记账日|卡号后四位|交易描述|存入|支出|币种",
    "2024-12-13|2024-12-14|4260|公共交通卡||50.00|CNY",
    "2024-12-20|2024-12-20||存款利息|0.01||CNY",
    "2024-12-24|2024-12-25|2875|网银在线|70.48||CNY",
    "2024-12-31|2024-12-31||本期合计|70.49|50.00|CNY",
    "共4笔",
});

// 建设银行-like workbook: a preamble of label cells, yyyyMMdd dates, numbers as the xls reader
// gives them (0 in the unused column), a note below.
const cw::sheet::Sheet kWorkbook = sheetOf({
    "China Construction Bank",
    "开户机构：|xxx",
    "账　　号：|xxxxx*********xxxx",
    "记账日|交易日期|交易时间|支出|收入|账户余额|币种|摘要|对方账号|对方户名|交易地点",
    "20250101|20250101|18:53:19|67|0|2176.91|人民币|消费|2088****0156|中***融科技有限公司|支付宝-中移动",
    "20250102|20250102|19:12:59|16.78|0|2160.13|人民币|消费|2088****0121|**微超|支付宝-便民微超",
    "20250103|20250103|09:00:00|0|100|2260.13|人民币|转入|6222****|张三|手机银行",
    "20250104|20250104|09:00:00|||2260.13|人民币|查询||",
    "以上数据仅供参考|具体内容请以柜台为准",
});

TEST(MappedLayout, FindsTheColumnRowByContent) {
    EXPECT_EQ(cw::import::findColumnRow(kSigned), 0);
    EXPECT_EQ(cw::import::findColumnRow(kInOut), 1);
    EXPECT_EQ(cw::import::findColumnRow(kWorkbook), 3);
    // A title-like row not followed by data is no column row.
    EXPECT_EQ(cw::import::findColumnRow(sheetOf(
                  {"Column1|Column2|Column3", "账单|说明|注意", "日期|金额|摘要", "2024-01-01|5.00|午饭"})),
              2);
    EXPECT_EQ(cw::import::findColumnRow(sheetOf({"日期|金额|摘要"})), -1);
    EXPECT_EQ(cw::import::findColumnRow(sheetOf({"2024-01-01|5.00|午饭", "2024-01-02|6.00|晚饭"})), -1);
}

TEST(MappedLayout, SignedAmountWithBalance) {
    ColumnMapping m;
    m.date = 0;
    m.amount = 2;
    m.balance = 3;
    m.summary = 4;
    m.counterparty = 5;
    m.remark = 6;
    const Statement s = readMapped(kSigned, m);
    EXPECT_EQ(s.layoutId, QStringLiteral("自定义列"));
    EXPECT_EQ(s.columnRow.value(2), QStringLiteral("交易金额"));
    EXPECT_EQ(flows(s), texts({"In 1234.00", "Out 1000.00", "Out 3.00", "Neutral 0.00 [金额为零]"}));
    ASSERT_EQ(s.rows.size(), 4u);
    EXPECT_EQ(s.rows[1].line, 3);
    EXPECT_EQ(s.rows[1].item, QStringLiteral("转账汇款"));
    EXPECT_EQ(s.rows[1].counterparty, QStringLiteral("张三 6666"));
    EXPECT_EQ(s.rows[1].remark, QStringLiteral("转账"));
    EXPECT_EQ(s.rows[1].balance, cw::Money::fromUnits(2716600));
}

TEST(MappedLayout, IncomeAndExpenseColumnsWithSummaryRowsLeftOut) {
    ColumnMapping m;
    m.date = 0;
    m.income = 4;
    m.expense = 5;
    m.summary = 3;
    const Statement s = readMapped(kInOut, m);
    EXPECT_EQ(flows(s), texts({"Out 50.00", "In 0.01", "In 70.48"}));
}

TEST(MappedLayout, WorkbookNumbersAndItsNoteBelow) {
    ColumnMapping m;
    m.date = 0;
    m.expense = 3;
    m.income = 4;
    m.balance = 5;
    m.summary = 7;
    m.counterparty = 9;
    m.transactionNo = 8;
    const Statement s = readMapped(kWorkbook, m);
    EXPECT_EQ(flows(s), texts({"Out 67.00", "Out 16.78", "In 100.00"}));
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(s.rows[0].time, cw::DateText::make(QDate(2025, 1, 1), QTime(0, 0)));
    EXPECT_EQ(s.rows[0].transactionNo, QStringLiteral("2088****0156"));
    EXPECT_EQ(s.rows[0].balance, cw::Money::fromUnits(21769100));
}

// Summary rows by their first cell, their date cell or their summary, whichever the bank uses;
// rows that only look like one are transactions. Each case stands above a last dated row, so it
// is read as a row and not as the footer.
TEST(MappedLayout, SummaryRowsAreLeftOutAndLookalikesKept) {
    const struct {
        const char* row;
        bool kept;
    } cases[] = {
        {"合计||70.49|", false},
        {"|小计|70.49|", false},
        {"|本期总计|70.49|", false},
        {"共3笔记录||70.49|", false},
        {"消费|2024-12-31|70.49|共 12 笔", false},
        {"消费|2024-12-31|1.50|共享单车", true},
        {"共笔|2024-12-31|1.50|", true},
        {"消费|2024-12-31|1.50|合计", false},
    };
    ColumnMapping m;
    m.date = 1;
    m.amount = 2;
    m.summary = 3;
    for (const auto& c : cases) {
        const Statement s = readMapped(
            sheetOf({"类型|日期|金额|摘要", "消费|2024-12-30|5.00|早饭", c.row, "消费|2024-12-31|6.00|晚饭"}),
            m);
        EXPECT_EQ(s.rows.size(), c.kept ? 3u : 2u) << c.row;
    }
}

// 建设银行 gives 交易时间 in a column of its own: the time goes onto the row's date as a known
// layout's time does, counts in its import key, and an unreadable one is refused with its line.
TEST(MappedLayout, ATimeColumnGivesEachRowItsTimeOfDay) {
    const struct {
        const char* cell;
        const char* moment; // yyyy-MM-dd HH:mm:ss, or the error's words
        bool hasTime;
    } cases[] = {
        {"18:53:19", "2025-01-01 18:53:19", true},
        {"9:05", "2025-01-01 09:05:00", true},
        {"185319", "2025-01-01 18:53:19", true},
        {"2025-01-01 07:00:01", "2025-01-01 07:00:01", true},
        {"", "2025-01-01 00:00:00", false},
        {"25:00", "第 2 行的时间“25:00”无法识别。", false},
        {"下午", "第 2 行的时间“下午”无法识别。", false},
    };
    ColumnMapping m;
    m.date = 0;
    m.time = 1;
    m.amount = 2;
    for (const auto& c : cases) {
        const auto sheet = sheetOf(
            {"交易日期|交易时间|金额|摘要",
             QStringLiteral("20250101|%1|-5.00|早饭").arg(QString::fromUtf8(c.cell)).toUtf8().constData()});
        Statement s;
        const cw::Status status = cw::import::readStatement(sheet, &m, s);
        if (!status) {
            EXPECT_EQ(status.message(), QString::fromUtf8(c.moment)) << c.cell;
            continue;
        }
        ASSERT_EQ(s.rows.size(), 1u) << c.cell;
        EXPECT_EQ(s.rows[0].time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QString::fromUtf8(c.moment))
            << c.cell;
        EXPECT_EQ(s.rows[0].hasTimeOfDay, c.hasTime) << c.cell;
    }

    // Two payments alike but for their time are two rows, not one row seen twice.
    const Statement two = readMapped(sheetOf({"交易日期|交易时间|金额|摘要", "20250101|08:00:00|-5.00|早饭",
                                              "20250101|18:00:00|-5.00|早饭"}),
                                     m);
    const QStringList keys = cw::import::ImportKeys(two);
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_FALSE(keys[1].contains(QLatin1Char('#'))) << "told apart by their time, not by their order";
}

// 中国银行 card statements carry the currency of each row: a row not in yuan is shown unticked
// as "外币" and its entry would say the currency.
TEST(MappedLayout, RowsInAnotherCurrencyAreLeftUntickedAsForeign) {
    const struct {
        const char* currency;
        const char* reason;
        const char* remark;
    } cases[] = {
        {"CNY", "", "刷卡"},
        {"人民币", "", "刷卡"},
        {"rmb", "", "刷卡"},
        {"", "", "刷卡"},
        {"/", "", "刷卡"},
        {"USD", "外币", "刷卡 币种 USD"},
        {"港币", "外币", "刷卡 币种 港币"},
    };
    ColumnMapping m;
    m.date = 0;
    m.expense = 1;
    m.remark = 2;
    m.currency = 3;
    for (const auto& c : cases) {
        const Statement s =
            readMapped(sheetOf({"交易日|支出|备注|交易币种", QStringLiteral("2024-12-13|50.00|刷卡|%1")
                                                                 .arg(QString::fromUtf8(c.currency))
                                                                 .toUtf8()
                                                                 .constData()}),
                       m);
        ASSERT_EQ(s.rows.size(), 1u) << c.currency;
        EXPECT_EQ(s.rows[0].skipReason, QString::fromUtf8(c.reason)) << c.currency;
        EXPECT_EQ(s.rows[0].remark, QString::fromUtf8(c.remark)) << c.currency;
    }
    // A row already left out keeps its own reason.
    const Statement zero = readMapped(sheetOf({"交易日|支出|备注|交易币种", "2024-12-13|0.00|刷卡|USD"}), m);
    EXPECT_EQ(flows(zero), texts({"Neutral 0.00 [金额为零]"}));
}

} // namespace
