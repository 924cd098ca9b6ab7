// Display format patterns of grid columns: the documented subset, value by value.
#include "platform/datawidgets/DisplayFormat.h"
#include "platform/core/DateText.h"
#include "platform/core/Money.h"
#include "platform/data/Field.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using cw::Money;
namespace DisplayFormat = cw::DisplayFormat;

QString u(const char* text) {
    return QString::fromUtf8(text);
}

QVariant money(const char* text) {
    return QVariant::fromValue(*Money::parse(u(text)));
}

TEST(DisplayFormat, Dates) {
    const QVariant day = cw::DateText::make(QDate(2024, 3, 5), QTime(9, 7, 4));
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"yyyy-mm-dd", "2024-03-05"},
        {"yyyy/mm/dd", "2024/03/05"},
        {"yyyy年mm月dd日", "2024年03月05日"},
        {"yyyy年m月d日", "2024年3月5日"},
        {"YY-MM-DD", "24-03-05"},
        {"hh:nn", "09:07"},
        {"hh:mm", "09:07"}, // mm after hh is the minute
        {"h:mm:ss", "9:07:04"},
        {"yyyy-mm-dd hh:nn", "2024-03-05 09:07"},
        {"dd\"日\" mm", "05日 03"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayFormat::format(day, u(c.pattern)), std::optional<QString>(u(c.expected)))
            << c.pattern;
}

TEST(DisplayFormat, Numbers) {
    const struct {
        QVariant value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {money("1234567.89"), "#,##0.00", "1,234,567.89"},
        {money("7"), "0.00", "7.00"},
        {money("-0.5"), "#,##0.00", "-0.50"},
        // Money keeps every decimal it holds: what is read adds up to what is summed.
        {money("1234567.891"), "#,##0.00", "1,234,567.891"},
        {money("-12.345"), "#,##0.00", "-12.345"},
        {money("0.0001"), "0.00", "0.0001"},
        {money("1234.5"), "#,##0", "1,234.5"},
        {money("12.25"), "#0.0", "12.25"},
        {QVariant(1234.565), "#,##0.00", "1,234.57"}, // half away from zero
        {QVariant(-1234.565), "#,##0.00", "-1,234.57"},
        {QVariant(-0.004), "0.00", "0.00"}, // no minus sign before a zero
        {QVariant(999.995), "#,##0.00", "1,000.00"},
        {QVariant(1234.5), "#,##0", "1,235"},
        {QVariant(12.25), "#0.0", "12.3"},
        {QVariant(qint64(1234567)), "#,##0", "1,234,567"},
        {QVariant(qint64(-42)), "0.00", "-42.00"},
        {QVariant(1.005), "0.00", "1.01"}, // as written, not as its binary neighbour
        {QVariant(2.5), "0", "3"},
        {QVariant(-2.5), "0", "-3"},
        {QVariant(0.125), "#,##0.00", "0.13"},
        {money("0.5"), "#.00", ".50"},
        {money("0"), "#", ""},
        {QVariant(12.4), "#", "12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayFormat::format(c.value, u(c.pattern)), std::optional<QString>(u(c.expected)))
            << c.pattern << " " << c.value.toString().toStdString();
}

TEST(DisplayFormat, PatternsThatDoNotApplyLeaveTheFieldsOwnText) {
    const QVariant day = cw::DateText::make(QDate(2024, 3, 5));
    const struct {
        QVariant value;
        const char* pattern;
    } cases[] = {
        {QVariant(), "#,##0.00"},          // empty value
        {QVariant(u("现金")), "#,##0.00"}, // text
        {QVariant(true), "0"},             // yes/no
        {day, "#,##0.00"},                 // a number pattern for a date
        {money("12"), "yyyy-mm-dd"},       // a date pattern for a number
        {money("12"), "0.00000"},          // more decimals than money keeps
        {money("12"), "0.00;(0.00)"},      // sections are outside the subset
        {money("12"), "￥#,##0.00"},       // so are literals
        {money("12"), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayFormat::format(c.value, u(c.pattern)), std::nullopt) << c.pattern;
}

} // namespace
