#pragma once

#include "platform/core/Status.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace cw {

class DataGrid;

// The rows a data grid lists, written as a CSV file (RFC 4180, see CsvText) for spreadsheet
// programs: UTF-8 with a byte-order mark, a title record, then one record per listed row.
//
// Columns are the grid's columns that are not hidden, in their order, under their titles (the
// levels of a multi-level title joined by a blank). A cell holds what the grid shows (empty where
// the grid shows nothing, such as a blanked zero; the pick text; the display format) except that
// money is plain decimal text ("1234.5", "-0.0001") and a date is "YYYY-MM-DD" (with
// " HH:MM:SS" only when it has a time of day), whatever the column's display format.
namespace GridCsv {

// Told every few thousand rows how many rows are written of how many; answering false stops.
using Progress = std::function<bool(int written, int total)>;

QStringList titles(const DataGrid& grid);
QString cellText(const DataGrid& grid, int row, int column);

// Writes the file through an AtomicWriter: a failure or a stop leaves an existing file at `path`
// exactly as it was. A stop answers an error and sets `*stopped`. A listed amount that no amount
// can hold (see Query::amountOutOfRange) fails the export with a message naming its row.
Status write(const DataGrid& grid, const QString& path, const Progress& progress = {},
             bool* stopped = nullptr);

} // namespace GridCsv
} // namespace cw
