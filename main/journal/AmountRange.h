#pragma once

#include <QString>

class QWidget;

namespace cw::data {
class Query;
}

// Journal rows whose stored amounts no amount can hold (written by another tool, or a damaged
// copy) read as empty; the page tells the person once per load, naming the entry.

// What to tell about the journal list `list` (columns WriteDate, Zy and the four amounts): the
// first such entry by date and summary, and how many more there are; empty when there is none.
QString AmountsOutOfRangeNotice(const cw::data::Query& list);

// Runs a sum statement as ExecSql does, a failure told in a box over `owner`, except for a sum
// that leaves the range: that is told once, naming the first entry out of range among the rows
// `entriesSql` lists (or the total, when every entry fits), and not again while `*told` stays set.
// False when the sums failed.
bool OpenSums(cw::data::Query* query, const QString& sql, const QString& entriesSql, bool* told,
              QWidget* owner);
