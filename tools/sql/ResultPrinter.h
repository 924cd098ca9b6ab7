#pragma once

#include <QString>

namespace cw::data {
class Field;
class Query;
} // namespace cw::data

// The console's text of one field: money as plain decimal text, empty for an empty value, dates
// as YYYY-MM-DD (with the time when there is one), booleans as 1 or 0. Tabs, line breaks and
// backslashes inside texts are written as \t, \n, \r and \\ so that a row stays on one line.
QString consoleText(const cw::data::Field& field);

// Writes a header line of column names and one tab-separated line per row.
void printResult(cw::data::Query& query);
