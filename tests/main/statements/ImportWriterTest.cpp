// Writing an import: what the entries hold on each page, nothing written twice, one transaction.
#include "main/statements/ImportWriter.h"
#include "tests/main/statements/ImportBook.h"
#include "tests/main/statements/StatementFixture.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace {

using cw::import::Flow;
using cw::test::row;
using cw::test::statement;

// An empty reason marks a row that stands ticked, matching what check returns for it.
const QString kTicked;
const QString kImported = QStringLiteral("已导入");
const QString kMaybe = QStringLiteral("可能重复");

class ImportWriter : public ImportBook {};

// Incoming amounts go to jf and outgoing ones to df on every page, and only page 13 stores the
// bank name in the yh column. zy is counterparty and summary joined by a blank, and Memo joins
// time, method and 交易号 with " · ".
TEST_F(ImportWriter, EachPageGetsItsIncomingAndOutgoingAmountsAndTheDepositPageItsBank) {
    struct Case {
        int page;
        const char* bank;
        QString bankStored;
    };
    const Case cases[] = {{11, "", QString()},
                          {12, "", QString()},
                          {13, "测试银行", QStringLiteral("测试银行")},
                          {14, "", QString()},
                          {15, "", QString()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Rows of the book are rows of every page: each page imports rows of its own.
        const std::string number = "N" + std::to_string(c.page);
        auto salary = row("2024-03-01 09:00:00", Flow::In, "8000.5", "公司", "工资", number.c_str());
        salary.method = QStringLiteral("银行卡");
        // number.c_str() + 1 skips the 'N', so the lunch row's balance is the page digits, e.g.
        // "11".
        const auto lunch =
            row("2024-03-02", Flow::Out, "28.1234", "美团", "外卖订单", "", number.c_str() + 1);
        const QStringList before = journal();
        const auto result =
            importTicked(statement("自定义列", {salary, lunch}), c.page, QString::fromUtf8(c.bank));
        ASSERT_EQ(result.entryIds.size(), 2u);
        const QString page = QString::number(c.page);
        // The fixture's journal grows across cases, so mid() keeps only the two lines this case
        // added. Amounts keep their written precision (28.1234), and the date-only row with just a
        // balance gets an empty Memo.
        EXPECT_EQ(
            journal().mid(before.size()),
            (QStringList{
                page + QStringLiteral("|2024-03-01|8000.5|0|0|0|公司 工资|09:00:00 · 银行卡 · 交易号 N") +
                    page + QStringLiteral("|") + c.bankStored,
                page + QStringLiteral("|2024-03-02|0|28.1234|0|0|美团 外卖订单||") + c.bankStored}));
    }
}

// Two imports under a new name add it once, and the padded name of a listed bank adds nothing, so
// the list grows by exactly one.
TEST_F(ImportWriter, ANewBankNameJoinsTheBankListOnce) {
    const qint64 banks = count("yh");
    importTicked(statement("工商银行", {row("2024-03-01", Flow::In, "1", "", "利息", "", "1")}), 13,
                 QStringLiteral("新开银行"));
    importTicked(statement("工商银行", {row("2024-03-02", Flow::In, "1", "", "利息", "", "2")}), 13,
                 QStringLiteral("新开银行"));
    // A name of the list with blanks around it is the same bank.
    importTicked(statement("工商银行", {row("2024-03-03", Flow::In, "1", "", "利息", "", "3")}), 13,
                 QStringLiteral(" 招商银行 "));
    EXPECT_EQ(count("yh"), banks + 1);
}

// Statements list the newest row first; the entries of a day list in the order they happened.
TEST_F(ImportWriter, EntriesAreWrittenInTheOrderTheyHappened) {
    // The file lists the newest row first, but the journal read in ID order must come out oldest
    // first, so the writer orders rows by date and time before inserting.
    const auto s = statement("支付宝账单", {row("2024-03-02 08:00:00", Flow::Out, "3", "", "第三", "C"),
                                            row("2024-03-01 20:00:00", Flow::Out, "2", "", "第二", "B"),
                                            row("2024-03-01 07:00:00", Flow::Out, "1", "", "第一", "A")});
    importTicked(s);
    QStringList summaries;
    for (const QString& line : journal())
        summaries << line.section(QLatin1Char('|'), 6, 6);
    EXPECT_EQ(summaries,
              (QStringList{QStringLiteral("第一"), QStringLiteral("第二"), QStringLiteral("第三")}));
}

// A row that arrives with a skip reason keeps it through the check and is never written. A second
// import ticks nothing, writes no entries and no batch, so ImportBatch still holds one row.
TEST_F(ImportWriter, ReimportingTheSameFileAddsNothing) {
    auto closed = row("2024-03-03 10:00:00", Flow::Out, "50", "商店", "已关闭的订单", "D");
    closed.skipReason = QStringLiteral("交易关闭");
    const auto s =
        statement("支付宝账单", {row("2024-03-01 12:00:00", Flow::Out, "28.16", "美团", "外卖", "A"),
                                 row("2024-03-01 18:00:00", Flow::In, "100", "朋友", "转账", "B"),
                                 row("2024-03-02 09:00:00", Flow::Out, "5", "地铁", "车票", "C"), closed});
    const auto first = importTicked(s);
    EXPECT_EQ(first.entryIds.size(), 3u);
    const QStringList written = journal();

    auto again = s;
    EXPECT_EQ(check(again), (QStringList{kImported, kImported, kImported, QStringLiteral("交易关闭")}));
    const auto second = importTicked(s);
    EXPECT_TRUE(second.entryIds.empty());
    EXPECT_EQ(second.batchId, 0) << "an import of nothing leaves no trace";
    EXPECT_EQ(journal(), written);
    EXPECT_EQ(count("ImportBatch"), 1);
}

// Only d, which the first file did not hold, stands ticked; the journal then lists all four in
// time order.
TEST_F(ImportWriter, AnOverlappingStatementAddsOnlyItsNewRows) {
    const auto a = row("2024-03-01 12:00:00", Flow::Out, "10", "", "甲", "A");
    const auto b = row("2024-03-02 12:00:00", Flow::Out, "20", "", "乙", "B");
    const auto c = row("2024-03-03 12:00:00", Flow::Out, "30", "", "丙", "C");
    const auto d = row("2024-03-04 12:00:00", Flow::Out, "40", "", "丁", "D");
    importTicked(statement("微信支付账单", {c, b, a}));
    auto later = statement("微信支付账单", {d, c, b});
    EXPECT_EQ(check(later), (QStringList{kTicked, kImported, kImported}));
    importTicked(later);
    QStringList summaries;
    for (const QString& line : journal())
        summaries << line.section(QLatin1Char('|'), 6, 6);
    EXPECT_EQ(summaries, (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"),
                                      QStringLiteral("丁")}));
}

// The book's records are found by the file's keys, whether the file has fewer or more rows than the
// book has records: an entry deleted by hand no longer counts, and another layout's records never
// answer for a row.
TEST_F(ImportWriter, ImportedRowsAreFoundByTheirKeys) {
    const auto a = row("2024-03-01 12:00:00", Flow::Out, "10", "", "甲", "A");
    const auto b = row("2024-03-02 12:00:00", Flow::Out, "20", "", "乙", "B");
    const auto c = row("2024-03-03 12:00:00", Flow::Out, "30", "", "丙", "C");
    const auto d = row("2024-03-04 12:00:00", Flow::Out, "40", "", "丁", "D");
    const auto e = row("2024-03-05 12:00:00", Flow::Out, "50", "", "戊", "E");
    const auto written = importTicked(statement("微信支付账单", {a, b, c}));
    ASSERT_EQ(written.entryIds.size(), 3u);
    // Deleting b's entry by hand means the "as many" and "more keys" cases find b ticked again.
    ASSERT_TRUE(
        connection.execute(QStringLiteral("delete from jz where ID=?"), {written.entryIds[1]}).isOk());
    const struct {
        const char* name;
        const char* layout;
        std::vector<cw::import::StatementRow> rows;
        QStringList reasons;
    } cases[] = {
        {"fewer keys than records", "微信支付账单", {a}, {kImported}},
        {"as many keys as records", "微信支付账单", {b, c, a}, {kTicked, kImported, kImported}},
        {"more keys than records",
         "微信支付账单",
         {a, b, c, d, e},
         {kImported, kTicked, kImported, kTicked, kTicked}},
        {"another layout", "支付宝账单", {a, c}, {kTicked, kTicked}},
    };
    // Under the 支付宝 layout even a and c stand ticked, since another layout's records never answer
    // for a row.
    for (const auto& x : cases) {
        auto s = statement(x.layout, x.rows);
        EXPECT_EQ(check(s), x.reasons) << x.name;
    }
}

// Two 支付宝 web exports read by their layout: the later one holds a refund whose purchase the
// earlier one held (read alone, the refund has no purchase to go with) and one new payment.
TEST_F(ImportWriter, AnOverlappingExportReadByItsLayoutAddsOnlyItsNewRow) {
    // The sheet is a title line and a '|'-separated header, followed by data rows in the 支付宝 web
    // export's columns.
    const char* const head[] = {
        "支付宝交易记录明细查询",
        "交易号|商家订单号|交易创建时间|付款时间|最近修改时间|交易来源地|类型|交易对方|商品名称|金额（元）|"
        "收/支|交易状态|服务费（元）|成功退款（元）|备注|资金状态|"};
    const char* const purchase =
        "987654|S2|2021-02-06 10:01:39|2021-02-06 10:01:43|2021-02-06 14:53:30|其他|"
        "即时到账交易|医院|住院预交金|3000.00|支出|交易成功|0.00|2725.42|押金|已支出|";
    const char* const refund =
        "987654_321|S2|2021-02-06 14:53:31||2021-02-06 14:53:31|其他|即时到账交易|医院|"
        "退款-住院预交金|2725.42||退款成功|0.00|0.00||已收入|";
    const char* const lunch = "11|S1|2021-02-07 12:11:25|2021-02-07 12:11:25|2021-02-07 12:11:25|其他|"
                              "即时到账交易|肯德基|张江店|27.00|支出|交易成功|0.00|0.00||已支出|";
    // The first file lists the refund before its purchase, and both are written as two entries.
    importTicked(readKnown(sheetOf({head[0], head[1], refund, purchase})));
    ASSERT_EQ(count("jz"), 2);

    cw::import::Statement later = readKnown(sheetOf({head[0], head[1], lunch, refund}));
    // The later file's lunch is new, and its refund is matched to the entry already written.
    EXPECT_EQ(check(later), (QStringList{kTicked, kImported}));
    importTicked(later);
    EXPECT_EQ(journal(),
              (QStringList{
                  QStringLiteral("11|2021-02-06|0|3000|0|0|医院 住院预交金|10:01:39 · 交易成功 · 押金 · "
                                 "交易号 987654|"),
                  QStringLiteral("11|2021-02-06|2725.42|0|0|0|医院 退款-住院预交金|14:53:31 · 退款成功 · "
                                 "交易号 987654_321|"),
                  QStringLiteral("11|2021-02-07|0|27|0|0|肯德基 张江店|12:11:25 · 交易成功 · 交易号 11|"),
              }));
}

// Bank rows without a number or a balance: two real coffees of one day are two entries, a
// re-import adds neither again, and a later file with a third adds only the third.
TEST_F(ImportWriter, IdenticalBankRowsAreAllWrittenAndNoneTwice) {
    // With neither a number nor a balance, identical rows are told apart only by their occurrence
    // count. A file of three coffees matches the two written before and ticks the third, for four
    // entries in all.
    const auto coffee = row("2024-03-01", Flow::Out, "15", "咖啡店", "消费");
    const auto tea = row("2024-03-01", Flow::Out, "9", "茶馆", "消费");
    EXPECT_EQ(importTicked(statement("工商银行", {coffee, tea, coffee})).entryIds.size(), 3u);
    auto same = statement("工商银行", {coffee, tea, coffee});
    EXPECT_EQ(check(same), (QStringList{kImported, kImported, kImported}));
    auto third = statement("工商银行", {coffee, coffee, coffee});
    EXPECT_EQ(check(third), (QStringList{kImported, kImported, kTicked}));
    importTicked(third);
    EXPECT_EQ(count("jz"), 4);
}

// A ticked row without a certain key that is never matched is flagged 可能重复 when an entry on the
// same page has the same day, side and amount. One such entry answers for one row only, so the
// 12:05 lunch stays ticked. Rows with a number, entries on another page and rows already carrying
// a reason are not flagged.
TEST_F(ImportWriter, ARowThatMightBeARepeatIsLeftUnticked) {
    typeByHand(11, "2024-03-01", "0", "28.16", "午饭");
    typeByHand(13, "2024-03-05", "0", "7", "别的页");
    // An earlier bank import, and one of another service, on the same page.
    importTicked(statement("工商银行", {row("2024-03-02", Flow::Out, "60", "电力公司", "代扣电费")}));
    importTicked(
        statement("微信支付账单", {row("2024-03-03 10:00:00", Flow::Out, "12", "面馆", "午饭", "W1")}));

    auto closed = row("2024-03-01 13:00:00", Flow::Out, "28.16", "美团", "关闭", "Z");
    closed.skipReason = QStringLiteral("交易关闭");
    auto s = statement(
        "支付宝账单",
        {closed,
         row("2024-03-01 12:00:00", Flow::Out, "28.16", "美团", "外卖", "A"), // the lunch typed by hand
         row("2024-03-01 12:05:00", Flow::Out, "28.16", "美团", "外卖", "B"), // a second one: free
         row("2024-03-01 15:00:00", Flow::In, "28.16", "朋友", "还钱", "C"),  // the other side
         row("2024-03-02 09:00:00", Flow::Out, "28.16", "美团", "外卖", "D"), // another day
         row("2024-03-03 10:00:00", Flow::Out, "12", "面馆", "午饭", "E"),    // imported, but certain
         row("2024-03-05 10:00:00", Flow::Out, "7", "", "别的页", "F")});     // typed on another page
    EXPECT_EQ(check(s),
              (QStringList{QStringLiteral("交易关闭"), kMaybe, kTicked, kTicked, kTicked, kTicked, kTicked}));

    // The bank words the same payment differently in a later file: without a number or balance,
    // it might be the one imported before.
    auto reworded = statement("工商银行", {row("2024-03-02", Flow::Out, "60", "电力公司", "电费代扣")});
    EXPECT_EQ(check(reworded), QStringList{kMaybe});
}

// The trigger aborts the insert whose zy is exactly '坏'. That happens for the second row, because
// its empty counterparty leaves zy as the bare summary. The whole write must roll back: no
// entries, no batch records, and the new bank name not added to yh.
TEST_F(ImportWriter, AFailureWhileWritingLeavesTheBookAsItWas) {
    typeByHand(13, "2024-03-01", "5", "0", "原有");
    const qint64 banks = count("yh");
    ASSERT_TRUE(connection
                    .execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON jz WHEN NEW.zy = '坏' "
                                            "BEGIN SELECT RAISE(ABORT, '拒绝写入'); END"))
                    .isOk());
    const QStringList before = journal();
    const auto s = statement("工商银行", {row("2024-03-01", Flow::In, "1", "", "好", "", "1"),
                                          row("2024-03-02", Flow::In, "2", "", "坏", "", "3"),
                                          row("2024-03-03", Flow::In, "3", "", "好", "", "6")});
    cw::import::ImportResult result;
    const cw::Status failed = cw::import::writeImport(&connection, 13, QStringLiteral("新银行"), s, {0, 1, 2},
                                                      QStringLiteral("a.csv"), {}, &result);
    ASSERT_FALSE(failed.isOk());
    // The message names the failing row as 第 3 行, carries the trigger's own text and says nothing
    // was written.
    EXPECT_TRUE(failed.message().contains(QStringLiteral("第 3 行"))) << failed.message().toStdString();
    EXPECT_TRUE(failed.message().contains(QStringLiteral("拒绝写入"))) << failed.message().toStdString();
    EXPECT_TRUE(failed.message().contains(QStringLiteral("没有写入任何记录")));
    EXPECT_EQ(result.batchId, 0);
    EXPECT_TRUE(result.entryIds.empty());
    EXPECT_EQ(journal(), before);
    EXPECT_EQ(count("ImportBatch"), 0);
    EXPECT_EQ(count("ImportedRow"), 0);
    EXPECT_EQ(count("yh"), banks);
}

// Six hundred rows with distinct balances, so none is a repeat of another. The callback returns
// false to cancel once done reaches 300, which must leave no entries and no batch.
TEST_F(ImportWriter, ACancelLeavesTheBookAsItWasAndProgressCoversEveryRow) {
    std::vector<cw::import::StatementRow> rows;
    for (int i = 0; i < 600; ++i)
        rows.push_back(row("2024-03-01", Flow::Out, "1", "", "行", "", std::to_string(i).c_str()));
    const auto s = statement("工商银行", rows);
    std::vector<std::size_t> all(rows.size());
    // Every index 0..599 is chosen.
    std::iota(all.begin(), all.end(), std::size_t(0));

    std::vector<qint64> seen;
    cw::import::ImportResult result;
    const cw::Status cancelled = cw::import::writeImport(
        &connection, 11, {}, s, all, QStringLiteral("a.csv"),
        [&seen](qint64 done, qint64 total) {
            // total is always the number of chosen rows.
            EXPECT_EQ(total, 600);
            seen.push_back(done);
            return done < 300;
        },
        &result);
    EXPECT_FALSE(cancelled.isOk());
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(cancelled.message().contains(QStringLiteral("取消")));
    // At least two reports arrive, and the last one is at or past the point where the callback
    // said stop.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_GE(seen.back(), 300);
    EXPECT_EQ(count("jz"), 0);
    EXPECT_EQ(count("ImportBatch"), 0);

    seen.clear();
    const cw::Status written = cw::import::writeImport(
        &connection, 11, {}, s, all, QStringLiteral("a.csv"),
        [&seen](qint64 done, qint64) {
            seen.push_back(done);
            return true;
        },
        &result);
    ASSERT_TRUE(written.isOk());
    EXPECT_FALSE(result.cancelled);
    // Without a cancel, progress runs from 0 to 600 and never goes back.
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 600);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(count("jz"), 600);
}

TEST_F(ImportWriter, WhatCannotBeAnImportIsRefused) {
    const auto s = statement("工商银行", {row("2024-03-01", Flow::In, "1", "", "行")});
    cw::import::ImportResult result;
    // Pages 51 and 16 lie outside the 11–15 the first test writes to, and index 1 is past the end
    // of a one-row statement. Each is refused with a message and leaves nothing written.
    for (const auto& [page, chosen] : {std::pair{51, std::vector<std::size_t>{0}}, {16, {0}}, {11, {1}}}) {
        SCOPED_TRACE(page);
        const cw::Status refused =
            cw::import::writeImport(&connection, page, {}, s, chosen, QStringLiteral("a.csv"), {}, &result);
        EXPECT_FALSE(refused.isOk());
        EXPECT_FALSE(refused.message().isEmpty());
    }
    EXPECT_EQ(count("jz"), 0);
    EXPECT_EQ(count("ImportBatch"), 0);
}

} // namespace
