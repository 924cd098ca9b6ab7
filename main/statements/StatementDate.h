#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace cw::import {

// A statement's date, with or without a time of day: year first, then month and day separated by
// "-", "/" or "." or written "yyyy年M月d日", or run together as "yyyyMMdd"; the time, when there
// is one, as "H:mm" or "H:mm:ss" (fractions of a second dropped) after a blank or a "T". Dates
// that do not exist (2023-02-30) give nothing. `hasTime`, when given, says whether a time of day
// was written; without one the moment is midnight.
std::optional<QDateTime> parseStatementDate(const QString& text, bool* hasTime);

// A time of day in a column of its own: "H:mm" or "H:mm:ss" (fractions of a second dropped),
// "HHmmss", or a date with a time as parseStatementDate reads it. Anything else, or a time that
// does not exist (25:00), gives nothing.
std::optional<QTime> parseStatementTime(const QString& text);

} // namespace cw::import
