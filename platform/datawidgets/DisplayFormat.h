#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace cw {

// Display format patterns of grid columns. The supported subset:
//
// Dates and times (for date-time values): yyyy four-digit year, yy two-digit year, mm / m month
// with / without a leading zero, dd / d day, hh / h hour, nn / n minute, ss / s second. An m or
// mm that follows an h or hh is the minute, as in hh:mm. Other characters are copied, and text
// in double or single quotes is copied without its quotes: yyyy-mm-dd, yyyy/mm/dd,
// yyyy年mm月dd日, hh:nn.
//
// Numbers (for integer, money and floating values): an integer part of '#' and ',', ending in one
// '0' or not, optionally followed by '.' and one to four '0's: 0, #0.0, 0.00, #,##0, #,##0.00, #.
// A ',' groups thousands; the decimals are fixed and rounded half away from zero; without the
// '0' before the point a zero integer part is not written (0.5 by #.00 gives ".50"). A money
// value is never rounded: decimals it holds beyond the pattern's are written too, so that what a
// person reads adds up to the sums the program shows.
namespace DisplayFormat {

// `value` as a field holds it (qint64, bool, cw::Money, double, QString or QDateTime). Nothing
// when the pattern does not apply: an empty value, text or yes/no values, a number pattern for a
// date, a date pattern for a number, or a pattern outside the subset; the caller then shows the
// field's own text.
std::optional<QString> format(const QVariant& value, const QString& pattern);

} // namespace DisplayFormat
} // namespace cw
