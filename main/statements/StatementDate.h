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

// The year that a statement's dates without one belong to, as its title or its file's name says it
// ("2024年01月", "账单_202401.csv"), with the statement's month where it is given; year 0 when
// nothing says it.
struct StatementYear {
    int year = 0;
    int month = 0;
    friend bool operator==(const StatementYear&, const StatementYear&) = default;
};
StatementYear statementYearIn(const QString& text);

// A date written without its year, as card statements do: "M/d" or "M-d" or "M月d日", a time of
// day after it as parseStatementDate reads one. It belongs to `known`'s year, or to the year
// before when its month comes after the statement's (the December rows of a January statement).
// Nothing when no year is known or the date does not exist.
std::optional<QDateTime> parseDateWithoutYear(const QString& text, StatementYear known, bool* hasTime);
// Whether `text` is such a date, whatever its year.
bool isDateWithoutYear(const QString& text);

// parseStatementDate, else parseDateWithoutYear: how the rows of a statement read their dates.
std::optional<QDateTime> parseRowDate(const QString& text, StatementYear known, bool* hasTime);

} // namespace cw::import
