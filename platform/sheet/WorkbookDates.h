#pragma once

#include <QString>
#include <QStringView>

// Dates and times in a workbook, xls or xlsx alike, are numbers (days since the workbook's epoch, the time of
// day as the fraction) that only their number format marks as dates.
namespace cw::sheet::WorkbookDates {

// What a number format shows of its number.
enum class Kind { Number, Date, Time, DateTime };

// The built-in formats: 14 to 22 and the durations 45 to 47 everywhere, and the ids that
// workbooks saved in a Chinese locale use for their year/month/day and hour/minute formats.
Kind ofBuiltinFormat(int id);
// A format code, read as a spreadsheet does: y and d (and m beside them) are dates, h and s (and
// m beside them) times; quoted text, escaped characters and [colour] sections are no format.
Kind ofFormatCode(QStringView code);

// The date or time of `serial` as "yyyy-MM-dd HH:mm:ss", or "yyyy-MM-dd" for a date format and a
// whole day, or "HH:mm:ss" for a time format and a value under a day. Seconds are rounded, since
// the fraction of a day is rarely exact. Empty when the serial is no date a calendar has.
QString text(double serial, Kind kind, bool date1904);

} // namespace cw::sheet::WorkbookDates
