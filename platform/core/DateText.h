#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace cw {

// Dates are kept as naive calendar values (no time zone) and stored as text:
// "YYYY-MM-DD" for a date at midnight, "YYYY-MM-DD HH:MM:SS" otherwise, so that
// equal calendar values always have equal text and text order is date order.
namespace DateText {

// 30 December 1899 at 00:00: day 0 of the date scale, the value of an empty date.
QDateTime zeroDateTime();

// The stored text of a date-time; seconds are the finest unit kept.
QString format(const QDateTime& value);
QString format(const QDate& value);

// Reads the stored forms and the everyday written ones: "YYYY-MM-DD", "YYYY/M/D",
// "YYYY-MM-DD HH:MM[:SS]", "YYYY-MM-DDTHH:MM:SS", and the short date format of the default
// locale (QLocale(): the system's unless the program set another). Two-digit years of that
// format read as 1930 to 2029.
std::optional<QDateTime> parse(const QString& text);

// A naive date-time (held as UTC, so that no daylight-saving gap can shift it).
QDateTime make(const QDate& date, const QTime& time = QTime(0, 0));

} // namespace DateText
} // namespace cw
