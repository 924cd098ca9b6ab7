// A person's column mapping: when it can be read through, and remembering it as text.
#include "main/statements/ColumnMapping.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using cw::import::ColumnMapping;

// Builds a mapping from the four amount-related column indexes, where -1 leaves a column unmapped;
// every other field keeps ColumnMapping's default, which the later tests show is -1 for time and
// currency.
ColumnMapping mapping(int date, int amount, int income, int expense) {
    ColumnMapping m;
    m.date = date;
    m.amount = amount;
    m.income = income;
    m.expense = expense;
    return m;
}

// The rule under test is a date column plus exactly one amount convention: either the signed
// amount column alone, or income and/or expense columns. No column index may serve two fields.
TEST(ColumnMapping, UsableWithADateAndOneKindOfAmount) {
    EXPECT_TRUE(mapping(0, 2, -1, -1).isUsable());
    // Either side of the income/expense pair is enough on its own, so a file of only income or
    // only expense still reads.
    EXPECT_TRUE(mapping(0, -1, 3, 4).isUsable());
    EXPECT_TRUE(mapping(0, -1, 3, -1).isUsable()); // a file of income only
    EXPECT_TRUE(mapping(0, -1, -1, 4).isUsable());

    EXPECT_FALSE(ColumnMapping().isUsable());
    EXPECT_FALSE(mapping(-1, 2, -1, -1).isUsable()); // no date
    EXPECT_FALSE(mapping(0, -1, -1, -1).isUsable()); // no amount
    // Mixing the signed column with an income column is refused even though the indexes 2 and 3
    // differ.
    EXPECT_FALSE(mapping(0, 2, 3, -1).isUsable());   // signed and in/out at once
    EXPECT_FALSE(mapping(0, 0, -1, -1).isUsable());  // one column as two
    // The duplicate-index rule covers the optional columns too: the required columns here are
    // distinct, and the two optional ones both pointing at column 5 is what makes it unusable.
    ColumnMapping twice = mapping(0, 2, -1, -1);
    twice.remark = 5;
    twice.summary = 5;
    EXPECT_FALSE(twice.isUsable());
}

// toText writes key=value pairs joined by ';' in a fixed field order and leaves out unmapped
// fields. An index of 0 (remark=0) is still written, so only -1 counts as absent.
TEST(ColumnMapping, TextKeepsEveryColumnAndReadsBack) {
    ColumnMapping m = mapping(1, -1, 5, 4);
    m.summary = 7;
    m.counterparty = 9;
    m.remark = 0;
    m.transactionNo = 12;
    m.balance = 6;
    EXPECT_EQ(m.toText(),
              QStringLiteral(
                  "date=1;income=5;expense=4;summary=7;counterparty=9;remark=0;transactionNo=12;balance=6"));
    // fromText returns an optional, and the comparison holds only when it parsed and every field
    // matches.
    EXPECT_EQ(ColumnMapping::fromText(m.toText()), m);

    const ColumnMapping signedOnly = mapping(0, 2, -1, -1);
    // Only the two mapped fields appear; the unmapped income and expense columns leave no keys
    // behind.
    EXPECT_EQ(signedOnly.toText(), QStringLiteral("date=0;amount=2"));
    EXPECT_EQ(ColumnMapping::fromText(signedOnly.toText()), signedOnly);
}

// Books remember mappings as text: what an earlier version wrote (without a time or currency
// column) reads as it was meant, and the new columns read back too.
TEST(ColumnMapping, TextOfEveryVersionReadsBack) {
    // This case stands for text written before the time and currency keys existed, so its mapping
    // leaves them at their defaults.
    ColumnMapping earlier = mapping(1, -1, 5, 4);
    earlier.summary = 7;
    earlier.balance = 6;
    ColumnMapping timed = mapping(0, 3, -1, -1);
    timed.time = 1;
    timed.currency = 6;
    const struct {
        const char* text;
        ColumnMapping expected;
    } cases[] = {
        {"date=1;income=5;expense=4;summary=7;balance=6", earlier},
        {"date=0;amount=2", mapping(0, 2, -1, -1)},
        {"date=0;amount=3;time=1;currency=6", timed},
        {"currency=6;time=1;amount=3;date=0", timed},
    };
    // Each text must parse, equal its expected mapping and be usable; the last case reverses the
    // key order and still reads the same, so fromText does not depend on key order.
    for (const auto& c : cases) {
        const std::optional<ColumnMapping> read = ColumnMapping::fromText(QString::fromUtf8(c.text));
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_EQ(*read, c.expected) << c.text;
        EXPECT_TRUE(read->isUsable()) << c.text;
    }
    // Writing puts time and currency after amount whatever order the text was read in.
    EXPECT_EQ(timed.toText(), QStringLiteral("date=0;amount=3;time=1;currency=6"));
    EXPECT_EQ(earlier.time, -1);
    EXPECT_EQ(earlier.currency, -1);
}

// Time and currency take part in the same duplicate-index check as every other column.
TEST(ColumnMapping, TheTimeAndCurrencyColumnsAreColumnsLikeTheOthers) {
    ColumnMapping m = mapping(0, 3, -1, -1);
    m.time = 0;
    EXPECT_FALSE(m.isUsable()) << "the date column as the time column too";
    m.time = 1;
    m.currency = 3;
    EXPECT_FALSE(m.isUsable()) << "the amount column as the currency";
    m.currency = 9;
    EXPECT_TRUE(m.isUsable());
    // widestColumn returns the largest mapped index: of date 0, amount 3, time 1 and currency 9
    // that is 9; with nothing mapped it is -1.
    EXPECT_EQ(m.widestColumn(), 9);
    EXPECT_EQ(ColumnMapping().widestColumn(), -1);
}

// Refused are a non-numeric value, a negative one (even -1, although -1 means unmapped in memory),
// an unknown key, a repeated key, a pair without '=', a fraction, a value beyond 32-bit int range,
// and a bad value in the newer keys.
TEST(ColumnMapping, TextFromElsewhereIsRefused) {
    for (const char* text :
         {"date=0;amount=x", "date=0;amount=-1", "date=0;color=2", "date=0;date=1", "date",
          "date=0;amount=2.5", "date=0;amount=99999999999", "date=0;time=1;time=2", "date=0;currency=-3"})
        EXPECT_FALSE(ColumnMapping::fromText(QString::fromUtf8(text)).has_value()) << text;
}

// The amount conventions: the sign of a card statement's one column, and a direction column whose
// values the person sorts, remembered with the column row's line.
TEST(ColumnMapping, ConventionsAreUsableAndRememberedAsText) {
    // Builds a mapping with a direction column beside the signed amount, the sign convention, the
    // column row's line, the person's in/out value lists and a statement year.
    ColumnMapping m = mapping(0, 3, -1, -1);
    m.direction = 4;
    m.positiveIsExpense = true;
    m.titleLine = 7;
    // These values contain the ';' and '|' characters, so the round trip below only holds if
    // toText keeps them from splitting the pairs.
    m.inValues = QStringList{QStringLiteral("转入|退;款"), QStringLiteral("Credit")};
    m.outValues = QStringList{QStringLiteral("消费")};
    m.year = {2024, 1};
    EXPECT_TRUE(m.isUsable());
    // The text is dereferenced without a check because a mapping that round-trips is expected to
    // parse.
    ColumnMapping remembered = *ColumnMapping::fromText(m.toText());
    EXPECT_EQ(remembered.year, cw::import::StatementYear()) << "the year belongs to the file";
    // The year is copied back so that the comparison covers every other field.
    remembered.year = m.year;
    EXPECT_EQ(remembered, m);

    ColumnMapping inOutWithDirection = mapping(0, -1, 3, 4);
    inOutWithDirection.direction = 5;
    // A direction column only combines with the single signed amount column, not with separate
    // income and expense columns.
    EXPECT_FALSE(inOutWithDirection.isUsable()) << "a direction goes with the one amount column";
    ColumnMapping directionTwice = mapping(0, 3, -1, -1);
    directionTwice.direction = 3;
    EXPECT_FALSE(directionTwice.isUsable());
    // An unknown key such as sign= makes the whole text unreadable.
    EXPECT_FALSE(ColumnMapping::fromText(QStringLiteral("date=0;amount=1;sign=income")).has_value());
}

// flowOf tries the person's in/out lists first and then the built-in bank words. Matching ignores
// surrounding blanks and letter case (" x " matches "X"; "DR" and "cr" read), and an unknown or
// empty cell gives no flow.
TEST(ColumnMapping, DirectionCellsGoByThePersonsListsThenByTheBanksWords) {
    using cw::import::Flow;
    ColumnMapping m = mapping(0, 1, -1, -1);
    m.direction = 2;
    m.inValues = QStringList{QStringLiteral("X")};
    m.outValues = QStringList{QStringLiteral("借 Dr 冲正")};
    const struct {
        const char* cell;
        std::optional<Flow> flow;
    } cases[] = {
        {"借 Dr", Flow::Out}, {"贷 Cr", Flow::In},       {"收", Flow::In},       {"支", Flow::Out},
        {"存入", Flow::In},   {"支取", Flow::Out},       {"DR", Flow::Out},      {"cr", Flow::In},
        {" x ", Flow::In},    {"借 Dr 冲正", Flow::Out}, {"其他", std::nullopt}, {"", std::nullopt},
    };
    // "借 Dr 冲正" is the person's out value and reads as Out, while "借 Dr" alone also reads as Out
    // through the bank words.
    for (const auto& c : cases)
        EXPECT_EQ(m.flowOf(QString::fromUtf8(c.cell)), c.flow) << c.cell;
}

} // namespace
