#pragma once

#include <QString>

namespace cw::data {
class Query;
}

// Journal rows whose stored amounts no amount can hold (written by another tool, or a damaged
// copy) read as empty; the page tells the person once per load, naming the entry.

// What to tell about the journal list `list` (columns WriteDate, Zy and the four amounts): the
// first such entry by date and summary, and how many more there are; empty when there is none.
QString AmountsOutOfRangeNotice(const cw::data::Query& list);

// Runs a sum statement as ExecSql does. When a sum leaves the range and the person has been told
// of the entries already (`told`), the failure is not shown a second time; false then as well.
bool OpenSums(cw::data::Query* query, const QString& sql, bool told);
