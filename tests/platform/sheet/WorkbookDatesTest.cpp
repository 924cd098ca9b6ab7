// Which number formats make a number a date, and the date a serial number stands for.
#include "platform/sheet/WorkbookDates.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using Kind = cw::sheet::WorkbookDates::Kind;
namespace WorkbookDates = cw::sheet::WorkbookDates;

// Quoted text and backslash-escaped letters are not format letters, so "day"0, \d0 and the quoted
// h after @ stay numbers, while mm:ss is a time.
TEST(WorkbookDates, FormatCodesAreDatesTimesOrNumbersByTheirLetters) {
    const struct {
        const char* code;
        Kind kind;
    } cases[] = {
        {"yyyy-mm-dd", Kind::Date},
        {"yyyy/m/d h:mm", Kind::DateTime},
        {"yyyy\"年\"m\"月\"d\"日\"", Kind::Date},
        {"[$-F800]dddd, mmmm dd, yyyy", Kind::Date},
        {"mmm-yy", Kind::Date},
        {"h:mm:ss AM/PM", Kind::Time},
        {"mm:ss", Kind::Time},
        {"[h]:mm", Kind::Time},
        {"[DBNum1][$-804]yyyy\"年\"m\"月\"d\"日\" hh:mm", Kind::DateTime},
        {"General", Kind::Number},
        {"0.00", Kind::Number},
        {"#,##0.00_);[Red]\\(#,##0.00\\)", Kind::Number},
        {"0.00E+00", Kind::Number},
        {"#,##0.00\"元\"", Kind::Number},
        {"\"day\"0", Kind::Number},
        {"\\d0", Kind::Number},
        {"0;[Red]-0;\"-\";@ \"h\"", Kind::Number},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorkbookDates::ofFormatCode(QString::fromUtf8(c.code)), c.kind) << c.code;

    EXPECT_EQ(WorkbookDates::ofBuiltinFormat(0), Kind::Number);
    EXPECT_EQ(WorkbookDates::ofBuiltinFormat(4), Kind::Number);
    EXPECT_EQ(WorkbookDates::ofBuiltinFormat(14), Kind::Date);
    EXPECT_EQ(WorkbookDates::ofBuiltinFormat(20), Kind::Time);
    EXPECT_EQ(WorkbookDates::ofBuiltinFormat(22), Kind::DateTime);
    EXPECT_EQ(WorkbookDates::ofBuiltinFormat(31), Kind::Date) << "yyyy年m月d日 of a Chinese locale";
    EXPECT_EQ(WorkbookDates::ofBuiltinFormat(33), Kind::Time) << "h时mm分ss秒 of a Chinese locale";
    EXPECT_EQ(WorkbookDates::ofBuiltinFormat(49), Kind::Number) << "text";
}

// In the 1900 system 45658 is 2025-01-01; the 1904 system gives the same day for 44196, which is
// 1462 lower. 59 and 61 land on consecutive days, so the count steps over one serial between them.
TEST(WorkbookDates, SerialsBecomeCalendarDatesAndTimes) {
    const struct {
        double serial;
        Kind kind;
        bool date1904;
        const char* text;
    } cases[] = {
        {45658, Kind::Date, false, "2025-01-01"},
        {45658.5, Kind::Date, false, "2025-01-01 12:00:00"},
        {45658, Kind::DateTime, false, "2025-01-01 00:00:00"},
        {45658.99999999, Kind::DateTime, false, "2025-01-02 00:00:00"},
        {45659.3756944444, Kind::DateTime, false, "2025-01-02 09:01:00"},
        {0.75, Kind::Time, false, "18:00:00"},
        {45658.75, Kind::Time, false, "2025-01-01 18:00:00"},
        {1, Kind::Date, false, "1900-01-01"},
        {59, Kind::Date, false, "1900-02-28"},
        {61, Kind::Date, false, "1900-03-01"},
        {0, Kind::Date, true, "1904-01-01"},
        {44196, Kind::Date, true, "2025-01-01"},
        {2958465, Kind::Date, false, "9999-12-31"},
        {2958466, Kind::Date, false, ""},
        {-1, Kind::Date, false, ""},
        {45658, Kind::Number, false, ""},
    };
    // The fraction is rounded to whole seconds: 0.99999999 of a day is 86399.999 seconds and rolls
    // over to the next midnight, and 0.3756944444 is 32460 seconds, which is 09:01:00. A Time with
    // a whole part gains its date and a Date with a fraction gains its time. Serials past
    // 9999-12-31, serials below zero and the Number kind give empty text.
    for (const auto& c : cases)
        EXPECT_EQ(WorkbookDates::text(c.serial, c.kind, c.date1904), QLatin1String(c.text)) << c.serial;
}

} // namespace
