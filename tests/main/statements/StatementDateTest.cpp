// The dates of every layout, with and without a time of day.
#include "main/statements/StatementDate.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using cw::import::parseStatementDate;

// The accepted forms include dash, slash and dot separators, eight compact digits, 年月日, a "T"
// before the time and mixed separators. The date and time may be split by a tab or several spaces,
// and outer spaces are trimmed. A one-digit hour is padded, missing seconds become 00, and
// fractional seconds of any length are dropped.
TEST(StatementDate, ReadsTheWaysStatementsWriteDates) {
    const struct {
        const char* text;
        const char* moment; // yyyy-MM-dd HH:mm:ss
        bool hasTime;
    } cases[] = {
        {"2019-09-30 13:11:25", "2019-09-30 13:11:25", true},
        {"2023/5/2 8:05", "2023-05-02 08:05:00", true},
        {"2023/5/2", "2023-05-02 00:00:00", false},
        {"20250101", "2025-01-01 00:00:00", false},
        {"2024-01-01", "2024-01-01 00:00:00", false},
        {"2024.12.13", "2024-12-13 00:00:00", false},
        {"2025年1月5日", "2025-01-05 00:00:00", false},
        {"2025年01月05日 09:30:00", "2025-01-05 09:30:00", true},
        {"2024-12-24T10:00:00", "2024-12-24 10:00:00", true},
        {"2019-09-30 13:11:25.000", "2019-09-30 13:11:25", true},
        {"  2024-02-29  ", "2024-02-29 00:00:00", false},
        {"2023-5/2", "2023-05-02 00:00:00", false},
        {"2023-05-02\t08:05", "2023-05-02 08:05:00", true},
        {"2023-05-02   8:05:07.1234567890123", "2023-05-02 08:05:07", true},
        {"20250101 23:59:59", "2025-01-01 23:59:59", true},
    };
    for (const auto& c : cases) {
        // hasTime starts as the opposite of the expected answer. That proves the parser writes it
        // in every case, not only when a time is found.
        bool hasTime = !c.hasTime;
        const std::optional<QDateTime> when = parseStatementDate(QString::fromUtf8(c.text), &hasTime);
        ASSERT_TRUE(when.has_value()) << c.text;
        EXPECT_EQ(when->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QString::fromUtf8(c.moment))
            << c.text;
        EXPECT_EQ(hasTime, c.hasTime) << c.text;
    }
}

// Each text is refused, with a null pointer for hasTime. The refused texts cover days and times
// that do not exist, text around the date, a time alone, wrong digit counts and doubled
// separators. They also cover a time without a space after 日, a one-digit minute, and a trailing
// ":", "T" or "." with nothing after it.
TEST(StatementDate, RefusesDatesThatDoNotExistAndOtherText) {
    for (const char* text : {"",
                             "2023-02-30",
                             "2023-13-01",
                             "2023-05-02 25:00",
                             "2023-05-02 12:60",
                             "导出时间：[2019-10-09 16:05:22]",
                             "12:00",
                             "123456",
                             "2025010",
                             "合计",
                             "2023-05-02 12",
                             "2025年1月5日9:30",
                             "2025年1月5",
                             "2023-05-02T",
                             "2023-05-02 8:5",
                             "2023-05-02 08:05:",
                             "202501011",
                             "2023-05-02 08:05:07.",
                             "2023--05-02",
                             "20231-05-02",
                             "2023-123-4"})
        EXPECT_FALSE(parseStatementDate(QString::fromUtf8(text), nullptr).has_value()) << text;
}

// Card statements write "MM/DD": the year comes from the title or the file's name, and a January
// statement's December rows belong to the year before.
TEST(StatementDate, DatesWithoutAYearTakeTheStatementsYear) {
    using cw::import::StatementYear;
    // known holds a year and a month, and month 0 means only the year is known. With month 1,
    // "12/28" falls in the year before, while with month 0 it keeps the year. A missing year, a
    // day the year lacks (2月29日 in 2023) or a month past 12 gives nothing.
    const struct {
        const char* text;
        StatementYear known;
        const char* moment; // empty: nothing
    } cases[] = {
        {"01/05", {2024, 1}, "2024-01-05 00:00:00"},
        {"12/28", {2024, 1}, "2023-12-28 00:00:00"},
        {"12/28", {2024, 0}, "2024-12-28 00:00:00"},
        {"1-5 08:30", {2024, 3}, "2024-01-05 08:30:00"},
        {"2月29日", {2024, 2}, "2024-02-29 00:00:00"},
        {"2月29日", {2023, 2}, ""},
        {"01/05", {}, ""},
        {"12.05", {2024, 1}, ""}, // an amount, not a date
        {"13/01", {2024, 1}, ""},
        {"2024-01-05", {2020, 1}, "2024-01-05 00:00:00"}, // a full date keeps its year
    };
    for (const auto& c : cases) {
        const std::optional<QDateTime> when =
            cw::import::parseRowDate(QString::fromUtf8(c.text), c.known, nullptr);
        // A missing result is compared as an empty string, so one check covers both outcomes.
        EXPECT_EQ(when ? when->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(),
                  QString::fromUtf8(c.moment))
            << c.text;
    }
    // A month and day alone count as a date without a year, while a full date does not.
    EXPECT_TRUE(cw::import::isDateWithoutYear(QStringLiteral("02/29")));
    EXPECT_FALSE(cw::import::isDateWithoutYear(QStringLiteral("2024-02-29")));
}

TEST(StatementDate, TheYearOfAStatementIsReadFromItsTitleOrFileName) {
    using cw::import::StatementYear;
    // A year with its month gives both parts, written as 年月, as six digits or as "2024-07". A year
    // alone gives month 0. A two-date range of eight digits each, seven bare digits or no year at
    // all give an empty StatementYear.
    const struct {
        const char* text;
        StatementYear year;
    } cases[] = {
        {"招商银行信用卡对账单（个人消费卡账户 2024年01月）", {2024, 1}},
        {"中国银行信用卡账单(2025年1月)", {2025, 1}},
        {"信用卡账单_202312.csv", {2023, 12}},
        {"statement-2024-07.xls", {2024, 7}},
        {"2024年账单", {2024, 0}},
        {"20251201-20251231", {}},
        {"账单.csv", {}},
        {"1234567", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cw::import::statementYearIn(QString::fromUtf8(c.text)), c.year) << c.text;
}

} // namespace
