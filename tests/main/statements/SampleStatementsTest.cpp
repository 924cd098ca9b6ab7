// The real statement files of the shared samples folder, as people download them, each read through
// the layout it is recognised by: how many rows, how many stand ticked, what the ticked rows come to,
// and how many are moves between the person's own accounts. The totals were counted by hand from
// the files. The samples are not part of the repository: without the folder the test is skipped.
#include "main/statements/StatementReader.h"
#include "platform/sheet/Sheet.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

struct Sample {
    const char* path; // below the samples folder
    const char* layout;
    int rows;
    int ticked;
    const char* income;  // of the ticked rows
    const char* expense; // of the ticked rows
    int transfers;
};

const Sample kSamples[] = {
    {"alipay/app-2023_deb-sig_64340cf/example-alipay-records.csv", "支付宝账单", 10, 6, "222244.53", "161.64",
     0},
    {"alipay/web-2019_deb-sig_e204a82/example-alipay-records.csv", "支付宝账单", 7, 5, "2725.43", "3054.00",
     0},
    // 零钱提现 (less its fee), 信用卡还款 and 零钱通转出 to a card go out as transfers.
    {"wechat/csv+xlsx_deb-sig_64340cf/example-wechat-records.csv", "微信支付账单", 30, 24, "28.49",
     "10069.41", 5},
    {"wechat/csv+xlsx_deb-sig_64340cf/example-wechat-records.xlsx", "微信支付账单", 30, 24, "28.49",
     "10069.41", 5},
    {"bank/icbc-debit-v1_deb-sig_64340cf/example-icbc-debit-v1-records.csv", "工商银行", 11, 11, "2841.74",
     "4241.08", 2},
    {"bank/icbc-credit_deb-sig_64340cf/example-icbc-credit-records.csv", "工商银行", 9, 9, "4621.01",
     "363.13", 1},
    {"bank/cmb-debit_deb-sig_64340cf/example-cmb-records.csv", "招商银行借记卡", 5, 5, "1234.00", "2013.14",
     0},
    // The one row in dollars stands unticked.
    {"bank/boc-credit_deb-sig_64340cf/example-boc-records.csv", "中国银行信用卡", 14, 13, "989.84", "1228.09",
     0},
    {"bank/ccb-debit_deb-sig_64340cf/交易明细_xxxx_2025xxxx_2025xxxx.xls", "建设银行借记卡", 6, 6, "0.00",
     "703.26", 0},
    {"bank/spdb-debit_deb-sig_64340cf/example-spdb_debit-records.xls", "浦发银行借记卡", 4, 4, "10.00",
     "11.64", 0},
};

TEST(SampleStatements, EverySampleReadsWithTheTotalsCountedByHand) {
    const QDir folder(QStringLiteral(CW_STATEMENT_SAMPLES));
    if (!folder.exists())
        GTEST_SKIP() << "no samples folder at " << CW_STATEMENT_SAMPLES;
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.path);
        cw::sheet::Sheet sheet;
        const cw::Status read = cw::sheet::readSheet(folder.filePath(QString::fromUtf8(sample.path)), sheet);
        ASSERT_TRUE(read.isOk()) << read.message().toStdString();
        cw::import::Statement statement;
        const cw::Status recognised = cw::import::readStatement(sheet, nullptr, statement);
        ASSERT_TRUE(recognised.isOk()) << recognised.message().toStdString();
        EXPECT_EQ(statement.layoutId, QString::fromUtf8(sample.layout));
        int ticked = 0;
        int transfers = 0;
        cw::Money income, expense;
        for (const cw::import::StatementRow& row : statement.rows) {
            transfers += row.ownTransfer ? 1 : 0;
            if (!row.skipReason.isEmpty())
                continue;
            ++ticked;
            if (row.flow == cw::import::Flow::In)
                income += row.amount;
            else if (row.flow == cw::import::Flow::Out)
                expense += row.amount;
        }
        EXPECT_EQ(int(statement.rows.size()), sample.rows);
        EXPECT_EQ(ticked, sample.ticked);
        EXPECT_EQ(income.toFixedString(2, false), QString::fromUtf8(sample.income));
        EXPECT_EQ(expense.toFixedString(2, false), QString::fromUtf8(sample.expense));
        EXPECT_EQ(transfers, sample.transfers);
    }
}

} // namespace
