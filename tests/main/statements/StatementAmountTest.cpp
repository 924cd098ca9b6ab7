// The amounts of every layout: currency signs, thousands separators, signs on either side of the
// currency, and the binary noise of workbook numbers rounded to the cent from the digits.
#include "main/statements/StatementAmount.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using cw::import::isBlankAmount;
using cw::import::parseStatementAmount;

// Every text is rounded to the cent, halves away from zero. For example, "2176.9099999999999"
// rounds up to 217691 cents and "-0.005" to -1. Currency signs, "元", a three-letter code before
// the number and a "(XX)" mark after it are dropped. Parentheses around the whole amount make it
// negative, as in "(35.00)" = -3500.
TEST(StatementAmount, ReadsWhatStatementsWriteToTheExactCent) {
    const struct {
        const char* text;
        std::int64_t cents;
    } cases[] = {
        {"27.00", 2700},
        {"¥28.16", 2816},
        {"￥-3", -300},
        {"-¥3", -300},
        {"+5", 500},
        {"1,234.50", 123450},
        {"-1,000.00", -100000},
        {"12,345,678.9", 1234567890},
        {"-12.30", -1230},
        {"12元", 1200},
        {".5", 50},
        {"5.", 500},
        {"0", 0},
        {"-0.00", 0},
        {"548.58000000000004", 54858},  // a workbook's number cell
        {"2176.9099999999999", 217691}, // rounds up across the decimals
        {"7.0000000000000007E-2", 7},
        {"1e3", 100000},
        {"0.005", 1}, // halves away from zero
        {"-0.005", -1},
        {"0.00499999", 0},
        {"99999999999.99", 9999999999999},
        {"1,234,567", 123456700},
        {"¥1,234.50元", 123450},
        {"- ¥ 8.5", -850},
        {"1e+3", 100000},
        {"1E-2", 1},
        {"0e9999", 0},
        // As card statements write them.
        {"CNY 123.18", 12318},
        {"CNY13.50", 1350},
        {"JPY 1000.00", 100000},
        {"12.50(CN)", 1250},
        {"CNY 1,280.00(US)", 128000},
        {"(35.00)", -3500},
        {"(¥1,234.50)", -123450},
    };
    for (const auto& c : cases) {
        const std::optional<cw::Money> amount = parseStatementAmount(QString::fromUtf8(c.text));
        ASSERT_TRUE(amount.has_value()) << c.text;
        // One cent is 100 units of Money, so the comparison is against cents * 100.
        EXPECT_EQ(amount->units(), c.cents * 100) << c.text;
    }
}

// The rejected texts show the rules. Thousands separators must split groups of exactly three after
// a first group of one to three digits. Nothing past 99999999999.99 survives: "99999999999.995"
// rounds to 100000000000.00 and is refused. A percent sign, hex, full-width digits, a lower-case
// "(cn)", a minus inside parentheses or a four-letter code also make the text no amount.
TEST(StatementAmount, RefusesWhatIsNoAmountOrTooLargeToKeep) {
    for (const char* text :
         {"",        "abc",    "-",        "¥",          "--5",    "-¥-5",         "1.2.3",
          "1,23.4",  "12,34",  "1 234",    "xx,yyyy.zz", "1e99",   "100000000000", "99999999999.995",
          "12.5%",   "0x10",   ",123",     "1,234,",     "1,2345", "1234,567",     "12.34e",
          "1e12345", ".",      "e5",       "１２",       "CNY",    "(CN)",         "()",
          "(-5)",    "CNYY 5", "12.50(cn)"})
        EXPECT_FALSE(parseStatementAmount(QString::fromUtf8(text)).has_value()) << text;
}

// The code is the letters before the number, read after leading spaces. A plain number gives an
// empty string.
TEST(StatementAmount, TheCurrencyCodeBeforeAnAmountIsTold) {
    EXPECT_EQ(cw::import::amountCurrency(QStringLiteral(" JPY 1000.00")), QStringLiteral("JPY"));
    EXPECT_EQ(cw::import::amountCurrency(QStringLiteral("CNY13.50")), QStringLiteral("CNY"));
    EXPECT_TRUE(cw::import::amountCurrency(QStringLiteral("123.18")).isEmpty());
}

// A dash, slash or blank marks an unused column. Zero, however written, is a real amount and not
// blank.
TEST(StatementAmount, BlankAmountsAreTheUnusedColumnsMarks) {
    for (const char* text : {"", " ", "-", "--", "/"})
        EXPECT_TRUE(isBlankAmount(QString::fromUtf8(text))) << text;
    for (const char* text : {"0", "0.00", "-1", "¥0"})
        EXPECT_FALSE(isBlankAmount(QString::fromUtf8(text))) << text;
}

} // namespace
