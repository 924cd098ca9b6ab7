// Import keys: what makes two statement rows the same row for the book.
#include "main/statements/ImportKeys.h"
#include "tests/main/statements/StatementMaker.h"
#include "tests/support/QtPrinters.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using cw::import::Flow;
using cw::import::ImportKeys;
using cw::test::row;
using cw::test::statement;

// ImportKeys gives one key per row, and two rows count as the same row exactly when their keys are
// equal. The cases show that a row with a number is keyed by its number together with its amount
// and side, whatever its texts. A row without one is keyed by day, side, amount, counterparty,
// summary and balance, but not its remark.
TEST(ImportKeys, RowsAreTheSameExactlyWhenTheirKeysAre) {
    struct Case {
        const char* what;
        cw::import::StatementRow a;
        cw::import::StatementRow b;
        bool same;
    };
    const auto paid = row("2024-03-01 12:30:05", Flow::Out, "28.16", "美团", "外卖订单", "2024030122001");
    const auto bank = row("2024-03-01", Flow::Out, "100", "张三", "转账", "", "900.50");
    const auto noBalance = row("2024-03-01", Flow::Out, "100", "张三", "转账");
    auto renamed = paid;
    renamed.counterparty = QStringLiteral("美团外卖");
    // Counterparty and status both change, yet the shared number keeps it the same row.
    renamed.status = QStringLiteral("退款成功");
    auto otherStatus = noBalance;
    // Despite its name, only the remark changes here.
    otherStatus.remark = QStringLiteral("另一条备注");
    const Case cases[] = {
        {"a number names the row whatever its texts say", paid, renamed, true},
        {"another number", paid,
         row("2024-03-01 12:30:05", Flow::Out, "28.16", "美团", "外卖订单", "2024030122002"), false},
        {"a refund under its purchase's number", paid,
         row("2024-03-02 09:00:00", Flow::In, "28.16", "美团", "外卖订单", "2024030122001"), false},
        {"a partial refund under its purchase's number", paid,
         row("2024-03-01 12:30:05", Flow::Out, "8.16", "美团", "外卖订单", "2024030122001"), false},
        {"a bank row by its balance", bank, row("2024-03-01", Flow::Out, "100", "张三", "转账", "", "800.50"),
         false},
        {"a bank row's 摘要", noBalance, row("2024-03-01", Flow::Out, "100", "张三", "跨行转账"), false},
        {"a bank row's counterparty", noBalance, row("2024-03-01", Flow::Out, "100", "李四", "转账"), false},
        {"a bank row's day", noBalance, row("2024-03-02", Flow::Out, "100", "张三", "转账"), false},
        {"a bank row's side", noBalance, row("2024-03-01", Flow::In, "100", "张三", "转账"), false},
        {"a refund read as neutral or as incoming",
         row("2024-03-02 09:00:00", Flow::Neutral, "28.16", "美团", "退款", "2024030122001_R1"),
         row("2024-03-02 09:00:00", Flow::In, "28.16", "美团", "退款", "2024030122001_R1"), true},
        {"a bank row's remark is not part of it", noBalance, otherStatus, true},
        {"texts that only run into each other differently", row("2024-03-01", Flow::Out, "1", "a b", "c"),
         row("2024-03-01", Flow::Out, "1", "a", "b c"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each statement holds one row, so first() is that row's key.
        const QStringList a = ImportKeys(statement("支付宝账单", {c.a}));
        const QStringList b = ImportKeys(statement("支付宝账单", {c.b}));
        EXPECT_EQ(a.first() == b.first(), c.same)
            << a.first().toStdString() << " / " << b.first().toStdString();
    }
    // The layout name also enters the key, so the same number under another service is another
    // row.
    EXPECT_NE(ImportKeys(statement("支付宝账单", {paid})), ImportKeys(statement("微信支付账单", {paid})))
        << "numbers of different services are different rows";
}

// Two real identical coffees: both are kept apart inside the file, and the second file's rows
// get the same keys as the first's, so a re-import matches each once.
TEST(ImportKeys, IdenticalRowsOfOneFileAreCountedInFileOrder) {
    // A repeat of an identical row gets the first occurrence's key plus "#n", where n is its
    // occurrence count: the second coffee gets "#2" and the third "#3". The tea in between does
    // not shift the count.
    const auto coffee = row("2024-03-01", Flow::Out, "15", "咖啡店", "消费");
    const auto tea = row("2024-03-01", Flow::Out, "9", "茶馆", "消费");
    const QStringList keys = ImportKeys(statement("工商银行", {coffee, tea, coffee, coffee}));
    ASSERT_EQ(keys.size(), 4);
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 4);
    EXPECT_EQ(keys[2], keys[0] + QStringLiteral("#2"));
    EXPECT_EQ(keys[3], keys[0] + QStringLiteral("#3"));
    // Recomputing gives the same list, which is what lets a re-import of the same file match each
    // row once.
    EXPECT_EQ(ImportKeys(statement("工商银行", {coffee, tea, coffee, coffee})), keys);
}

// Having a number or a balance is what makes a key certain; a balance of "0" counts too, so it is
// the presence of the value that decides, not its amount. Texts alone do not.
TEST(ImportKeys, ANumberOrABalanceMakesAKeyCertain) {
    EXPECT_TRUE(cw::import::HasCertainKey(row("2024-03-01", Flow::Out, "1", "", "", "42")));
    EXPECT_TRUE(cw::import::HasCertainKey(row("2024-03-01", Flow::Out, "1", "", "", "", "0")));
    EXPECT_FALSE(cw::import::HasCertainKey(row("2024-03-01", Flow::Out, "1", "张三", "转账")));
}

} // namespace
