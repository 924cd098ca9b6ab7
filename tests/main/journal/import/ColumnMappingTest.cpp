// A person's column mapping: when it can be read through, and remembering it as text.
#include "main/journal/import/ColumnMapping.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using cw::import::ColumnMapping;

// Builds a mapping from the four columns that decide usability, using -1 for a column left
// unchosen as the tests below do; every other column keeps its default.
ColumnMapping mapping(int date, int amount, int income, int expense) {
    ColumnMapping m;
    m.date = date;
    m.amount = amount;
    m.income = income;
    m.expense = expense;
    return m;
}

// Usable needs a date and exactly one way of reading money: the signed amount column alone, or
// income, expense or both of them; the chosen columns must also all be different.
TEST(ColumnMapping, UsableWithADateAndOneKindOfAmount) {
    EXPECT_TRUE(mapping(0, 2, -1, -1).isUsable());
    EXPECT_TRUE(mapping(0, -1, 3, 4).isUsable());
    EXPECT_TRUE(mapping(0, -1, 3, -1).isUsable()); // a file of income only
    EXPECT_TRUE(mapping(0, -1, -1, 4).isUsable());

    EXPECT_FALSE(ColumnMapping().isUsable());
    EXPECT_FALSE(mapping(-1, 2, -1, -1).isUsable()); // no date
    EXPECT_FALSE(mapping(0, -1, -1, -1).isUsable()); // no amount
    EXPECT_FALSE(mapping(0, 2, 3, -1).isUsable());   // signed and in/out at once
    EXPECT_FALSE(mapping(0, 0, -1, -1).isUsable());  // one column as two
    // The check for a column used twice covers the optional columns too: remark and summary both
    // on column 5 spoil a mapping whose date and amount are fine.
    ColumnMapping twice = mapping(0, 2, -1, -1);
    twice.remark = 5;
    twice.summary = 5;
    EXPECT_FALSE(twice.isUsable());
}

TEST(ColumnMapping, TextKeepsEveryColumnAndReadsBack) {
    ColumnMapping m = mapping(1, -1, 5, 4);
    m.summary = 7;
    m.counterparty = 9;
    // Column 0 is a real column, so remark=0 is written out, while a column at -1, like amount
    // here, is left out of the text.
    m.remark = 0;
    m.transactionNo = 12;
    m.balance = 6;
    EXPECT_EQ(m.toText(),
              QStringLiteral(
                  "date=1;income=5;expense=4;summary=7;counterparty=9;remark=0;transactionNo=12;balance=6"));
    EXPECT_EQ(ColumnMapping::fromText(m.toText()), m);

    const ColumnMapping signedOnly = mapping(0, 2, -1, -1);
    EXPECT_EQ(signedOnly.toText(), QStringLiteral("date=0;amount=2"));
    EXPECT_EQ(ColumnMapping::fromText(signedOnly.toText()), signedOnly);
}

// Each text breaks one rule that fromText keeps: a non-number, a negative, an unknown key, a
// repeated key, a key with no value, a fraction and a number too big for an int; each gives an
// empty optional.
TEST(ColumnMapping, TextFromElsewhereIsRefused) {
    for (const char* text : {"date=0;amount=x", "date=0;amount=-1", "date=0;color=2", "date=0;date=1", "date",
                             "date=0;amount=2.5", "date=0;amount=99999999999"})
        EXPECT_FALSE(ColumnMapping::fromText(QString::fromUtf8(text)).has_value()) << text;
}

} // namespace
