// The list of known layouts, and the identifiers that begin the import keys: the layouts older
// than the identifiers must keep giving their rows the keys the book holds for them.
#include "main/statements/ImportKeys.h"
#include "main/statements/layouts/LayoutRegistry.h"
#include "main/statements/layouts/MappedLayout.h"
#include "tests/main/statements/StatementFixture.h"

#include <QSet>

namespace {

using cw::import::StatementLayout;

TEST(LayoutRegistry, EveryLayoutIsNamedAndIdentifiedOnce) {
    QSet<QString> ids{QString::fromUtf8(cw::import::kMappedLayoutId)};
    QSet<QString> captions{QStringLiteral("自定义列")};
    for (const StatementLayout* layout : cw::import::knownLayouts()) {
        SCOPED_TRACE(layout->id);
        const QString id = QString::fromUtf8(layout->id);
        EXPECT_FALSE(id.isEmpty());
        EXPECT_FALSE(QString::fromUtf8(layout->caption).isEmpty());
        EXPECT_FALSE(QString::fromUtf8(layout->source).isEmpty());
        EXPECT_TRUE(layout->matches && layout->read);
        EXPECT_FALSE(ids.contains(id)) << "two layouts would share their rows' import keys";
        EXPECT_FALSE(captions.contains(QString::fromUtf8(layout->caption)));
        ids.insert(id);
        captions.insert(QString::fromUtf8(layout->caption));
    }
}

// The keys written here are those of rows imported before the identifiers existed, spelled out
// rather than made by ImportKeys: if a layout's identifier changed, these rows would no longer be
// recognised in a book and would be imported a second time.
TEST(LayoutRegistry, EarlierLayoutsKeepTheKeysOfTheirRows) {
    cw::import::ColumnMapping mapping;
    mapping.date = 0;
    mapping.amount = 1;
    mapping.summary = 2;
    const struct {
        cw::sheet::Sheet sheet;
        const cw::import::ColumnMapping* mapping;
        const char* caption;
        const char* key; // '|' stands for the key's separator
    } cases[] = {
        {sheetOf({"交易号|交易创建时间|交易对方|商品名称|金额（元）|收/支|交易状态",
                  "2019093022001|2019-09-30 13:11:25|店|饭|1.00|支出|交易成功"}),
         nullptr, "支付宝账单", "支付宝账单|2019093022001|O|1"},
        {sheetOf({"交易时间|交易类型|交易对方|商品|收/支|金额(元)|支付方式|当前状态|交易单号",
                  "2023-01-01 10:00:00|商户消费|店|饭|支出|¥1.00|零钱|支付成功|4200001"}),
         nullptr, "微信支付账单", "微信支付账单|4200001|O|1"},
        {sheetOf({"交易日期|摘要|交易场所|记账金额(收入)|记账金额(支出)|余额", "2023-01-01|消费|店||1.00|9.00"}),
         nullptr, "工商银行", "工商银行|2023-01-01|消费|店|9|O|1"},
        {sheetOf({"日期|金额|摘要", "2024-01-01|-5.00|午饭"}), &mapping, "自定义列",
         "自定义列|2024-01-01|午饭|||O|5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        cw::import::Statement s;
        ASSERT_TRUE(cw::import::readStatement(c.sheet, c.mapping, s).isOk());
        EXPECT_EQ(s.layoutCaption, QString::fromUtf8(c.caption));
        ASSERT_EQ(s.rows.size(), 1u);
        EXPECT_EQ(cw::import::ImportKeys(s).first(),
                  QString::fromUtf8(c.key).replace(QLatin1Char('|'), QChar(0x1F)));
    }
}

} // namespace
