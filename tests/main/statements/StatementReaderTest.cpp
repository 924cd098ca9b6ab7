// Recognising the layout, and the input that is refused: a sheet of no known layout, rows whose
// date or amount cannot be read (named by their line), and mappings that cannot be read through.
#include "main/statements/layouts/LayoutRegistry.h"
#include "tests/main/statements/StatementFixture.h"

namespace {

using cw::import::ColumnMapping;
using cw::import::Statement;

// Seeds the statement with an "earlier" layout id and caption, so the check below shows that a
// refusal clears what the statement already held and leaves it with no rows. It then returns the
// refusal's words for comparison.
QString failure(const cw::sheet::Sheet& sheet, const ColumnMapping* mapping = nullptr) {
    Statement statement;
    statement.layoutId = QStringLiteral("earlier");
    statement.layoutCaption = QStringLiteral("earlier");
    const cw::Status status = cw::import::readStatement(sheet, mapping, statement);
    EXPECT_FALSE(status.isOk());
    EXPECT_TRUE(statement.layoutId.isEmpty() && statement.layoutCaption.isEmpty() && statement.rows.empty());
    return status.message();
}

// Gives back only the status and throws the statement away. The table of cases below needs the
// kind of refusal, not the rows.
cw::Status readAs(const cw::sheet::Sheet& sheet, const ColumnMapping* mapping) {
    Statement statement;
    return cw::import::readStatement(sheet, mapping, statement);
}

// Each sheet has one title row and one expense of 1.00, with titles in a different order and
// wording, so only the titles can pick the layout. Both 支付宝 sheets, the web one starting with 交易号
// and the app one ending with 交易时间, must map to the same id.
TEST(StatementReader, EachLayoutRecognisedByItsColumnTitles) {
    const struct {
        cw::sheet::Sheet sheet;
        const char* layout;
    } cases[] = {
        {sheetOf({"交易号|交易创建时间|交易对方|商品名称|金额（元）|收/支|交易状态",
                  "1|2019-09-30 13:11:25|店|饭|1.00|支出|交易成功"}),
         "支付宝账单"},
        {sheetOf({"收/支|交易对方|商品说明|金额|交易状态|交易订单号|交易时间",
                  "支出|店|饭|1.00|交易成功|1|2023-01-01 10:00:00"}),
         "支付宝账单"},
        {sheetOf({"交易时间|交易类型|交易对方|商品|收/支|金额(元)|支付方式|当前状态|交易单号",
                  "2023-01-01 10:00:00|商户消费|店|饭|支出|¥1.00|零钱|支付成功|1"}),
         "微信支付账单"},
        {sheetOf(
             {"交易日期|摘要|交易场所|记账金额(收入)|记账金额(支出)|余额", "2023-01-01|消费|店||1.00|9.00"}),
         "工商银行"},
    };
    // For every layout, the single data row must come out as one outgoing 1.00. This shows that
    // recognising the layout also read the amount and its direction.
    for (const auto& c : cases) {
        const Statement s = readKnown(c.sheet);
        EXPECT_EQ(s.layoutId, QString::fromUtf8(c.layout));
        EXPECT_EQ(flows(s), texts({"Out 1.00"})) << c.layout;
    }
}

// Three sheets with no layout: bank columns close to 工商银行's but without 交易场所, nonsense titles, and
// a sheet with no rows at all.
TEST(StatementReader, UnknownLayoutIsRefusedInChinese) {
    // A bank's own columns: 交易日期, 摘要, 收入, 支出, but no 交易场所 of 工商银行.
    for (const cw::sheet::Sheet& sheet : {sheetOf({"记账日|交易日期|支出|收入|账户余额|摘要|交易地点",
                                                   "20250101|20250101|67|0|2176.91|消费|支付宝"}),
                                          sheetOf({"hello|world"}), cw::sheet::Sheet()}) {
        Statement statement;
        EXPECT_TRUE(cw::import::isUnknownLayout(cw::import::readStatement(sheet, nullptr, statement)));
        // failure also checks that the refusal left the statement empty. The message is then
        // checked at both ends and for each layout's source.
        const QString message = failure(sheet);
        // Every known layout is named, so the message grows with the list of layouts by itself.
        EXPECT_TRUE(message.startsWith(QStringLiteral("无法识别账单的格式：它不是支付宝、微信支付")))
            << message.toStdString();
        // The list's last layout is the one preceded by 或. The message is built from knownLayouts,
        // so adding a layout moves this ending with it.
        const QString last = QString::fromUtf8(cw::import::knownLayouts().back()->source);
        EXPECT_TRUE(message.endsWith(QStringLiteral("或%1的账单。请指定日期、金额等各列的含义。").arg(last)))
            << message.toStdString();
        for (const cw::import::StatementLayout* layout : cw::import::knownLayouts())
            EXPECT_TRUE(message.contains(QString::fromUtf8(layout->source))) << layout->id;
    }
}

// What happened is the refusal's kind: no known layout asks the person for a mapping, anything
// else is the file's fault, whatever the words say.
TEST(StatementReader, TheKindOfARefusalTellsWhetherToAskForAMapping) {
    using Kind = cw::Status::Kind;
    // Only a date column and no amount column, so reading through this mapping must fail for a
    // reason other than the layout.
    ColumnMapping incomplete;
    incomplete.date = 0;
    // The exact words of a real unknown-layout refusal. They are reused below under the default
    // kind to show that the words alone never make a status an unknown layout.
    const QString unknownWords = failure(sheetOf({"hello|world"}));
    const struct {
        const char* name;
        cw::Status status;
        bool unknownLayout;
    } cases[] = {
        {"a sheet of no known layout", readAs(sheetOf({"hello|world"}), nullptr), true},
        {"an empty sheet", readAs(cw::sheet::Sheet(), nullptr), true},
        {"a known layout with a row it cannot read",
         readAs(sheetOf({"交易日期|摘要|交易场所|记账金额(收入)|记账金额(支出)|余额",
                         "2023-01-01|消费|店||x|9.00"}),
                nullptr),
         false},
        {"a mapping that cannot be read through",
         readAs(sheetOf({"日期|金额", "2024-01-01|5.00"}), &incomplete), false},
        {"the unknown layout's words under another kind", cw::Status::error(unknownWords), false},
        {"the kind with other words", cw::Status::error(Kind::Unrecognised, QStringLiteral("别的话")), true},
        {"success", cw::Status::ok(), false},
    };
    // The kind decides. The two cases built by hand pair Unrecognised with other words, and the
    // unknown layout's words with another kind, and each gets the answer its kind gives.
    for (const auto& c : cases)
        EXPECT_EQ(cw::import::isUnknownLayout(c.status), c.unknownLayout) << c.name;
}

TEST(StatementReader, UnreadableDateOrAmountNamesTheLine) {
    // Date in column 0 and amount in column 1. Used only by the two mapped cases.
    ColumnMapping mapping;
    mapping.date = 0;
    mapping.amount = 1;
    const struct {
        const char* name;
        cw::sheet::Sheet sheet;
        const ColumnMapping* mapping;
        const char* message;
    } cases[] = {
        {"alipay amount",
         sheetOf({"明细", "交易时间|交易对方|商品说明|收/支|金额|交易状态|交易订单号",
                  "2023-01-01 10:00:00|店|饭|支出|1.00|交易成功|1",
                  "2023-01-02 10:00:00|店|饭|支出|abc|交易成功|2",
                  "2023-01-03 10:00:00|店|饭|支出|2.00|交易成功|3"}),
         nullptr, "第 4 行的金额“abc”无法识别。"},
        {"wechat date",
         sheetOf({"交易时间|交易类型|交易对方|商品|收/支|金额(元)|当前状态|交易单号", "",
                  "2023-01-01 10:00:00|消费|店|饭|支出|¥1.00|支付成功|1",
                  "2023-02-30 10:00:00|消费|店|饭|支出|¥1.00|支付成功|2",
                  "2023-03-01 10:00:00|消费|店|饭|支出|¥1.00|支付成功|3"}),
         nullptr, "第 4 行的日期“2023-02-30 10:00:00”无法识别。"},
        {"icbc amount",
         sheetOf(
             {"交易日期|摘要|交易场所|记账金额(收入)|记账金额(支出)|余额", "2023-01-01|消费|店||1.2.3|9.00"}),
         nullptr, "第 2 行的金额“1.2.3”无法识别。"},
        {"mapped date",
         sheetOf({"日期|金额|摘要", "2024-01-01|5.00|午饭", "昨天|6.00|晚饭", "2024-01-03|7.00|早饭"}),
         &mapping, "第 3 行的日期“昨天”无法识别。"},
        {"mapped missing date",
         sheetOf({"日期|金额|摘要", "2024-01-01|5.00|午饭", "|6.00|晚饭", "2024-01-03|7.00|早饭"}), &mapping,
         "第 3 行没有日期。"},
    };
    for (const auto& c : cases) {
        // Each message names only the first bad row's line and text. Later good rows do not stop
        // the refusal.
        EXPECT_EQ(failure(c.sheet, c.mapping), QString::fromUtf8(c.message)) << c.name;
        Statement statement;
        // A bad row in a known or mapped layout is the file's fault, so no mapping should be asked
        // for.
        EXPECT_FALSE(cw::import::isUnknownLayout(cw::import::readStatement(c.sheet, c.mapping, statement)));
    }
}

TEST(StatementReader, MappingsThatCannotBeReadThrough) {
    // One title row and one data row of three columns, at indices 0 to 2.
    const cw::sheet::Sheet sheet = sheetOf({"日期|金额|摘要", "2024-01-01|5.00|午饭"});
    ColumnMapping noAmount;
    noAmount.date = 0;
    EXPECT_EQ(failure(sheet, &noAmount),
              QStringLiteral("列的对应不完整：请指定日期列，以及金额列或收入、支出列。"));
    ColumnMapping beyond;
    beyond.date = 0;
    beyond.amount = 1;
    // Column 3 is one past the last column, so the mapping reaches beyond the file.
    beyond.remark = 3;
    EXPECT_EQ(failure(sheet, &beyond), QStringLiteral("自定义列超出了文件的列数。"));
    ColumnMapping fine;
    fine.date = 0;
    fine.amount = 1;
    // The sheet's only row is data. With no title row above it, the mapping has nothing to read
    // beneath.
    EXPECT_EQ(failure(sheetOf({"2024-01-01|5.00|午饭"}), &fine),
              QStringLiteral("文件中找不到列标题行，无法按自定义列读取。"));
}

TEST(StatementReader, MappingOverridesAKnownLayout) {
    ColumnMapping mapping;
    mapping.date = 0;
    mapping.expense = 4;
    mapping.income = 3;
    // A lambda, so the statement can be read once and then kept const. EXPECT_TRUE needs the
    // returned status to read as success.
    const Statement s = [&] {
        Statement statement;
        EXPECT_TRUE(
            cw::import::readStatement(sheetOf({"交易日期|摘要|交易场所|记账金额(收入)|记账金额(支出)|余额",
                                               "2023-01-01|消费|店||1.00|9.00"}),
                                      &mapping, statement));
        return statement;
    }();
    EXPECT_EQ(s.layoutId, QStringLiteral("自定义列"));
    EXPECT_EQ(flows(s), texts({"Out 1.00"}));
}

} // namespace
