// Reading dates as people and the database write them.
#include "platform/core/DateText.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using cw::DateText::make;
using cw::DateText::parse;

// A default-constructed QDateTime is invalid, which marks a text that parse must reject.
struct ParseCase {
    const char* text;
    QDateTime expected; // invalid: the text is not a date
};

class DateTextParse : public ::testing::TestWithParam<ParseCase> {};

// The streamed message is built only when the check fails, that is, when parse did return a value,
// so the dereference runs only on a present value and shows what was wrongly read.
TEST_P(DateTextParse, ReadsTheStoredAndTheIsoLikeForms) {
    const std::optional<QDateTime> parsed = parse(QString::fromUtf8(GetParam().text));
    if (!GetParam().expected.isValid()) {
        EXPECT_FALSE(parsed.has_value()) << parsed->toString(Qt::ISODate).toStdString();
        return;
    }
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Forms, DateTextParse,
                         ::testing::Values(
                             // What the database holds.
                             ParseCase{"2026-03-05", make(QDate(2026, 3, 5))},
                             ParseCase{"2026-03-05 14:07:09", make(QDate(2026, 3, 5), QTime(14, 7, 9))},
                             ParseCase{"1899-12-30", make(QDate(1899, 12, 30))},
                             // What people and other programs write.
                             ParseCase{"2026/3/5", make(QDate(2026, 3, 5))},
                             ParseCase{"2026.3.5", make(QDate(2026, 3, 5))},
                             ParseCase{" 2026-3-5 ", make(QDate(2026, 3, 5))},
                             ParseCase{"2026-03-05 9:30", make(QDate(2026, 3, 5), QTime(9, 30))},
                             ParseCase{"2026-03-05T14:07:09", make(QDate(2026, 3, 5), QTime(14, 7, 9))},
                             ParseCase{"2026-03-05 14:07:09.250", make(QDate(2026, 3, 5), QTime(14, 7, 9))},
                             ParseCase{"2024-02-29", make(QDate(2024, 2, 29))},
                             // Not dates.
                             ParseCase{"2025-02-29", {}}, ParseCase{"2026-02-30", {}},
                             ParseCase{"2026-13-01", {}}, ParseCase{"2026-00-10", {}},
                             ParseCase{"2026-03-05 24:00", {}}, ParseCase{"2026-03-05 12:60", {}},
                             ParseCase{"", {}}, ParseCase{"   ", {}}, ParseCase{"明天", {}},
                             ParseCase{"2026-03", {}}, ParseCase{"20260305", {}}, ParseCase{"2026-0a-05", {}},
                             ParseCase{"2026-03-05 14:07:0x", {}}, ParseCase{"2026-03-05+14:07:09", {}}));

// Formatting and then parsing returns the same value. A date with no time is written as yyyy-MM-dd
// with the year padded to four digits, so 987 becomes 0987 and 5 becomes 0005. A time is written
// only when one was given, and an invalid date gives empty text.
TEST(DateText, StoredTextReadsBackAsTheSameValue) {
    for (const QDateTime& value : {make(QDate(2026, 3, 5)), make(QDate(2026, 3, 5), QTime(23, 59, 59)),
                                   make(QDate(1899, 12, 30)), make(QDate(2026, 3, 29), QTime(2, 30))}) {
        const QString text = cw::DateText::format(value);
        EXPECT_EQ(parse(text), value) << text.toStdString();
    }
    EXPECT_EQ(cw::DateText::format(make(QDate(2026, 3, 5))), QStringLiteral("2026-03-05"));
    EXPECT_EQ(cw::DateText::format(QDate(2026, 12, 31)), QStringLiteral("2026-12-31"));
    EXPECT_EQ(cw::DateText::format(QDate(987, 1, 2)), QStringLiteral("0987-01-02"));
    EXPECT_EQ(cw::DateText::format(QDate()), QString());
    EXPECT_EQ(cw::DateText::format(make(QDate(2026, 3, 5), QTime(8, 0, 1))),
              QStringLiteral("2026-03-05 08:00:01"));
    EXPECT_EQ(cw::DateText::format(QDate(5, 1, 9)), QStringLiteral("0005-01-09"));
}

// The short date format of the locale in force; each test sets one and puts the old one back.
class DateTextLocale : public ::testing::Test {
protected:
    // m_saved is default-constructed along with the fixture, so it holds the locale that was in
    // force before use changed it, and TearDown puts that locale back.
    void TearDown() override { QLocale::setDefault(m_saved); }
    void use(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }

private:
    QLocale m_saved;
};

// Under M/d/yy a two-digit year maps into a window: 29 reads as 2029 and 30 as 1930. The leap-day
// check uses the resolved year, so 2/29/24 is valid and 2/29/25 is not, and month 13 is refused.
TEST_F(DateTextLocale, UnitedStatesShortDatesWithTheTwoDigitYearWindow) {
    use("en_US");
    ASSERT_EQ(QLocale().dateFormat(QLocale::ShortFormat), QStringLiteral("M/d/yy"));
    EXPECT_EQ(parse(QStringLiteral("3/5/26")), make(QDate(2026, 3, 5))) << "month first";
    EXPECT_EQ(parse(QStringLiteral("12/31/29")), make(QDate(2029, 12, 31))) << "the window's last year";
    EXPECT_EQ(parse(QStringLiteral("1/1/30")), make(QDate(1930, 1, 1))) << "the window's first year";
    EXPECT_EQ(parse(QStringLiteral("2/29/24")), make(QDate(2024, 2, 29)));
    EXPECT_FALSE(parse(QStringLiteral("2/29/25")).has_value());
    EXPECT_FALSE(parse(QStringLiteral("13/1/26")).has_value());
    // The stored form still reads the same under any locale.
    EXPECT_EQ(parse(QStringLiteral("2026-03-05")), make(QDate(2026, 3, 5)));
    // What the locale itself writes reads back.
    const QDateTime evening = make(QDate(2026, 3, 5), QTime(21, 30));
    EXPECT_EQ(parse(QLocale().toString(evening, QLocale::ShortFormat)), evening)
        << QLocale().toString(evening, QLocale::ShortFormat).toStdString();
}

// Only the locale's own output is checked here. The month-first text 3/5/26 is rejected because
// this locale puts the year first.
TEST_F(DateTextLocale, ChineseShortDates) {
    use("zh_CN");
    const QDate day(2026, 3, 5);
    const QString written = QLocale().toString(day, QLocale::ShortFormat);
    EXPECT_EQ(parse(written), make(day)) << written.toStdString();
    const QDateTime evening = make(day, QTime(21, 30));
    EXPECT_EQ(parse(QLocale().toString(evening, QLocale::ShortFormat)), evening)
        << QLocale().toString(evening, QLocale::ShortFormat).toStdString();
    // Year first: an American text is no date here.
    EXPECT_FALSE(parse(QStringLiteral("3/5/26")).has_value());
}

} // namespace
