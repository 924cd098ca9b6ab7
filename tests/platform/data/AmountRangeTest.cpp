// Stored amounts that no amount can hold (written by another tool, or a damaged copy): they read
// as empty and are reported, and a sum that leaves the range is an error, never a wrapped number.
#include "platform/data/JetFunctions.h"
#include "tests/platform/data/JournalFixture.h"

namespace {

using cw::Money;
using cw::data::Query;
using cw::test::JournalDb;

// Queries order rows by ID, so row index 1 is the row with ID 2, the one journalWith changes.
class AmountRange : public JournalDb {
protected:
    // The cash journal (rows 1 to 3) with `value` stored as row 2's jf, as the engine takes it.
    std::unique_ptr<Query> journalWith(const QString& value) {
        // The value is spliced into the SQL as text, so "1e300" is stored as a real number and
        // plain digits as an integer.
        install.exec(QStringLiteral("UPDATE jz SET jf = %1 WHERE ID = 2").arg(value));
        auto q = std::make_unique<Query>(&connection);
        q->setSql(QStringLiteral("select ID, jf, df, zy from jz where iType=11 order by ID"));
        EXPECT_TRUE(q->open().isOk());
        return q;
    }

    // The query sums both jf and jf minus df. Opening it fails if either total leaves the range.
    cw::Status sumOfCash() {
        Query q(&connection);
        q.setSql(QStringLiteral("select sum(jf) as s, sum(jf-df) as b from jz where iType=11"));
        return q.open();
    }
};

// 922337203685478 already fails while 922337203685477 reads in the next test, so the edge lies
// between them. Both reals and integers past it are caught. rowsWithAmountsOutOfRange returns row
// indices, here 1. The bad value reads as null and empty in every accessor.
TEST_F(AmountRange, AValueNoAmountCanHoldReadsEmptyIsReportedAndFailsTheSum) {
    const struct {
        const char* name;
        const char* stored;
    } cases[] = {
        {"1e300 as REAL", "1e300"},
        {"9e15 as REAL", "9e15"},
        {"-9e15 as REAL", "-9e15"},
        {"an integer too large", "922337203685478"},
        {"the largest integer", "9223372036854775807"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto q = journalWith(QString::fromUtf8(c.stored));
        const int jf = q->fieldIndex(QStringLiteral("jf"));
        EXPECT_EQ(q->rowsWithAmountsOutOfRange({jf, q->fieldIndex(QStringLiteral("df"))}), QList<int>{1});
        ASSERT_TRUE(q->moveTo(1).isOk());
        const cw::data::Field& field = *q->field(jf);
        EXPECT_TRUE(field.isOutOfRange());
        EXPECT_TRUE(field.isNull());
        EXPECT_EQ(field.asString(), QString());
        EXPECT_EQ(field.displayText(), QString());
        EXPECT_EQ(field.asMoney(), Money());
        EXPECT_EQ(q->stringAt(1, jf), QString());
        // The rows beside it read as ever.
        EXPECT_FALSE(q->amountOutOfRange(0, jf));
        EXPECT_EQ(q->valueAt(0, jf).value<Money>(), Money::fromInteger(100));
        EXPECT_EQ(q->stringAt(2, jf), QStringLiteral("12.25"));

        const cw::Status sum = sumOfCash();
        EXPECT_FALSE(sum.isOk());
        EXPECT_EQ(sum.message(), QString::fromUtf8(cw::data::kSumOutOfRange));
    }
}

// The lowest value that fits reads back exactly and sums unchanged.
TEST_F(AmountRange, ValuesAtTheEdgeOfTheRangeStillRead) {
    auto q = journalWith(QStringLiteral("-922337203685477"));
    const int jf = q->fieldIndex(QStringLiteral("jf"));
    EXPECT_TRUE(q->rowsWithAmountsOutOfRange({jf}).isEmpty());
    EXPECT_EQ(q->valueAt(1, jf).value<Money>(), Money::fromInteger(-922337203685477));
    EXPECT_EQ(rowsOf(QStringLiteral("select sum(jf) from jz where ID=2")),
              QStringList{QStringLiteral("-922337203685477")});
}

// Each value fits; their total does not.
TEST_F(AmountRange, ASumLeavingTheRangeIsAnErrorAndOtherSumsWorkOn) {
    // Rows 1 and 3 each get 900000000000000, which fits, but their total of 1800000000000000 does
    // not. Sums over other rows, and sums whose terms cancel, still succeed, so only the query
    // whose total leaves the range fails.
    install.exec(QStringLiteral("UPDATE jz SET jf = 900000000000000 WHERE ID IN (1, 3)"));
    auto q = journalWith(QStringLiteral("0"));
    EXPECT_TRUE(q->rowsWithAmountsOutOfRange({q->fieldIndex(QStringLiteral("jf"))}).isEmpty());
    const cw::Status sum = sumOfCash();
    EXPECT_FALSE(sum.isOk());
    EXPECT_EQ(sum.message(), QString::fromUtf8(cw::data::kSumOutOfRange));
    EXPECT_EQ(rowsOf(QStringLiteral("select sum(jf) from jz where iType=13")),
              QStringList{QStringLiteral("1000")});
    EXPECT_EQ(rowsOf(QStringLiteral("select sum(jf - 900000000000000) from jz where ID IN (1, 3)")),
              QStringList{QStringLiteral("0")});
}

// A double, an integer and numeric text past the range are all refused. cancel then discards the
// open edit.
TEST_F(AmountRange, AWrittenValueNoAmountCanHoldIsRefused) {
    auto q = journalWith(QStringLiteral("0"));
    ASSERT_TRUE(q->edit().isOk());
    cw::data::Field& jf = q->fieldByName(QStringLiteral("jf"));
    for (const QVariant& value : {QVariant(1e300), QVariant(qint64(922337203685478)),
                                  QVariant(QStringLiteral("99999999999999999999"))}) {
        EXPECT_FALSE(jf.setValue(value).isOk()) << value.toString().toStdString();
    }
    q->cancel();
}

} // namespace
