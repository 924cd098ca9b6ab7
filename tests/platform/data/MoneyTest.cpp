/*
 * Tests Money, which holds an amount as a signed 64-bit count of units at 10000 units to one
 * whole, so "12" parses to 120000. It also tests MoneyText, which writes an amount for a person to
 * read. Parsing, plain and fixed formatting, conversion from doubles and whole numbers, and
 * checked sums are each compared with worked values, including both ends of the int64 range. The
 * checked ways in return std::optional and give nullopt for a value that does not fit.
 */
#include "platform/core/Money.h"
#include "platform/core/MoneyText.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <limits>

using cw::Money;

namespace {

// One text to parse and the units expected from it, or nullopt when the text must be refused.
struct ParseCase {
    const char* text;
    std::optional<std::int64_t> units;
};

// Lets gtest name a failing parameter by its text instead of dumping the struct's bytes.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class MoneyParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MoneyParse, ReadsDecimalText) {
    const auto parsed = Money::parse(QString::fromUtf8(GetParam().text));
    ASSERT_EQ(parsed.has_value(), GetParam().units.has_value()) << GetParam().text;
    if (parsed) {
        EXPECT_EQ(parsed->units(), *GetParam().units) << GetParam().text;
    }
}

// Spaces around the number, a leading + or - and a missing whole part are accepted. A fifth
// decimal rounds to the fourth: 1.23456 gives 12346 units and 1.23454 gives 12345. An exponent,
// fullwidth digits, a second point, a bare sign and empty text are all refused.
INSTANTIATE_TEST_SUITE_P(Texts, MoneyParse,
                         ::testing::Values(ParseCase{"12", 120000}, ParseCase{"12.5", 125000},
                                           ParseCase{"-0.0001", -1}, ParseCase{"+3.25", 32500},
                                           ParseCase{" 7 ", 70000}, ParseCase{".5", 5000},
                                           ParseCase{"1.23456", 12346}, ParseCase{"1.23454", 12345},
                                           ParseCase{"", std::nullopt}, ParseCase{"-", std::nullopt},
                                           ParseCase{"1.2.3", std::nullopt}, ParseCase{"abc", std::nullopt},
                                           ParseCase{"1e5", std::nullopt}, ParseCase{"１２", std::nullopt},
                                           // The largest whole part that still leaves room for
                                           // any fraction, and the first beyond it.
                                           ParseCase{"-922337203685476.9999", -9223372036854769999},
                                           ParseCase{"922337203685477", std::nullopt},
                                           ParseCase{"922337203685478.58", std::nullopt}));

// toPlainString writes up to four decimals and drops trailing zeros, along with the point when
// nothing follows it. It uses no group separators, and INT64_MIN is written with its full
// magnitude.
TEST(Money, PlainTextHasNoSeparatorsAndNoTrailingZeros) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},
        {10000, "1"},
        {125000, "12.5"},
        {-47000, "-4.7"},
        {1, "0.0001"},
        {12345678900000, "1234567890"},
        {-1, "-0.0001"},
        {30000, "3"},
        {500, "0.05"},
        {-1230100, "-123.01"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"},
        {std::numeric_limits<std::int64_t>::max(), "922337203685477.5807"}};
    for (const auto& [units, text] : cases)
        EXPECT_EQ(Money::fromUnits(units).toPlainString(), QString::fromUtf8(text)) << units;
}

// toFixedString takes the decimals and whether to group. 12345678 units are 1234.5678, which round
// up to 1,234.57; 5000 units are 0.5, which round to 1 with no decimals. -49 units are -0.0049,
// which round to zero and are shown without a minus sign.
TEST(Money, FixedTextRoundsHalfAwayFromZero) {
    EXPECT_EQ(Money::fromUnits(12345678).toFixedString(2, true), QStringLiteral("1,234.57"));
    EXPECT_EQ(Money::fromUnits(-12345678).toFixedString(2, true), QStringLiteral("-1,234.57"));
    EXPECT_EQ(Money::fromUnits(5000).toFixedString(0, false), QStringLiteral("1"));
    EXPECT_EQ(Money::fromUnits(-49).toFixedString(2, false), QStringLiteral("0.00"));
    EXPECT_EQ(Money::fromUnits(0).toFixedString(2, true), QStringLiteral("0.00"));
}

// The one way an amount is written for a person to read, wherever it is shown.
TEST(Money, ReadTextHasSeparatorsAndTwoDecimals) {
    // One amount with the text MoneyText must give for it.
    struct Case {
        Money amount;
        const char* text;
    };
    // MoneyText always shows at least two decimals, and up to four when units smaller than a cent
    // are present. The whole part is grouped by threes with commas, and minus zero reads as plain
    // zero.
    const Case cases[] = {
        {Money(), "0.00"},
        {Money::fromUnits(-0), "0.00"},
        {Money::fromInteger(7), "7.00"},
        {Money::fromUnits(8790000), "879.00"},
        {Money::fromUnits(12345678000), "1,234,567.80"},
        {Money::fromUnits(-123500), "-12.35"},
        {Money::fromUnits(-1000), "-0.10"},
        {Money::fromInteger(999), "999.00"},
        {Money::fromInteger(1000), "1,000.00"},
        {Money::fromInteger(-100000), "-100,000.00"},
        {Money::fromUnits(999999999999900), "99,999,999,999.99"},
        {Money::fromInteger(98000000000), "98,000,000,000.00"},
        {Money::fromUnits(std::numeric_limits<std::int64_t>::min()), "-922,337,203,685,477.5808"},
        // Stored as binary fractions, amounts come back to their cents: nothing like 87.899999.
        {*Money::nearest(87.9), "87.90"},
        {*Money::nearest(0.1 + 0.2), "0.30"},
        {*Money::nearest(-1234567.8), "-1,234,567.80"},
        {*Money::nearest(5187.65), "5,187.65"},
        // A fraction of a cent from an older book is shown, not rounded away, so that the rows
        // a person reads add up to the sums shown beside them.
        {Money::fromUnits(-123450), "-12.345"},
        {Money::fromUnits(51876550), "5,187.655"},
        {Money::fromUnits(1), "0.0001"},
    };
    // The units are printed with a failure so that the exact stored value is visible.
    for (const Case& c : cases)
        EXPECT_EQ(cw::MoneyText(c.amount), QString::fromUtf8(c.text)) << c.amount.units();
}

// Each parsed 0.1 is exactly 1000 units, so ten thousand of them add to exactly 1000. fromDouble
// rounds to the nearest unit, so 0.1 and 0.2 taken from doubles sum to the parsed 0.3, and the
// binary excess in 0.30000000000000004 is rounded away.
TEST(Money, SumsNeverDrift) {
    Money total;
    for (int i = 0; i < 10000; ++i)
        total += *Money::parse(QStringLiteral("0.1"));
    EXPECT_EQ(total, Money::fromInteger(1000));
    EXPECT_EQ(Money::fromDouble(0.1) + Money::fromDouble(0.2), *Money::parse(QStringLiteral("0.3")));
    EXPECT_EQ(Money::fromDouble(0.30000000000000004).toPlainString(), QStringLiteral("0.3"));
}

// Values from a book that an amount cannot hold are refused, never wrapped or clamped.
TEST(Money, CheckedWaysInRefuseWhatDoesNotFit) {
    // nearest() scales a double to units. 9e14 becomes 9e18 units, which fits in int64, but 9e15
    // would need 9e19 and is refused. The positive counterpart of INT64_MIN, infinity and NaN are
    // refused as well.
    const std::pair<double, std::optional<std::int64_t>> reals[] = {
        {12.5, 125000},
        {-0.00005, -1}, // halves away from zero, as fromDouble
        {9e14, 9000000000000000000},
        {-9.2e14, -9200000000000000000},
        {9e15, std::nullopt},
        {-9e15, std::nullopt},
        {1e300, std::nullopt},
        {922337203685477.5808, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt}};
    for (const auto& [value, units] : reals) {
        const auto money = Money::nearest(value);
        ASSERT_EQ(money.has_value(), units.has_value()) << value;
        if (money) {
            EXPECT_EQ(money->units(), *units) << value;
        }
    }
    // exactInteger multiplies a whole number by 10000 only when the product fits. 922337203685477
    // gives 9223372036854770000, below INT64_MAX, while one more would pass it.
    const std::pair<std::int64_t, std::optional<std::int64_t>> wholes[] = {
        {922337203685477, 9223372036854770000},
        {-922337203685477, -9223372036854770000},
        {922337203685478, std::nullopt},
        {-922337203685478, std::nullopt},
        {INT64_MAX, std::nullopt}};
    for (const auto& [whole, units] : wholes) {
        const auto money = Money::exactInteger(whole);
        ASSERT_EQ(money.has_value(), units.has_value()) << whole;
        if (money) {
            EXPECT_EQ(money->units(), *units) << whole;
        }
    }
}

// plus and minus return nullopt instead of wrapping. One unit past either end is refused, and so
// is zero minus INT64_MIN, since the result would be one above INT64_MAX.
TEST(Money, CheckedSumsAndDifferencesRefuseToLeaveTheRange) {
    const Money top = Money::fromUnits(INT64_MAX);
    const Money bottom = Money::fromUnits(INT64_MIN);
    EXPECT_EQ(top.plus(Money::fromUnits(-1)).value_or(Money()), Money::fromUnits(INT64_MAX - 1));
    EXPECT_FALSE(top.plus(Money::fromUnits(1)).has_value());
    EXPECT_FALSE(bottom.plus(Money::fromUnits(-1)).has_value());
    EXPECT_FALSE(bottom.minus(Money::fromUnits(1)).has_value());
    EXPECT_FALSE(Money().minus(bottom).has_value());
    // value_or(Money()) turns a refused result into zero, so the comparison fails visibly instead
    // of dereferencing an empty optional.
    EXPECT_EQ(Money::fromInteger(5).minus(Money::fromInteger(7)).value_or(Money()), Money::fromInteger(-2));
}

} // namespace
