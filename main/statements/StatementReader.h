#pragma once

#include "main/statements/ColumnMapping.h"
#include "main/statements/StatementAmount.h"
#include "main/statements/StatementDate.h"
#include "main/statements/StatementRow.h"
#include "platform/core/Status.h"
#include "platform/sheet/Sheet.h"

#include <cstddef>

namespace cw::import {

// The column row of a sheet of unknown layout, found by its content: the first row of at least
// three titles (cells neither empty, nor amounts, nor dates, with no amount or date among them)
// that is followed by a data row (a date, with or without its year, and an amount); else the
// first row of two values or more above a data row; else, when the sheet holds a table (two rows
// of two values or more) with a data row in it, its first row, for the person to correct. -1
// when there is no such table.
int findColumnRow(const cw::sheet::Sheet& sheet);

// The index of the sheet's row at the file's line `line`; -1 when the line is blank or past the
// end.
int rowAtLine(const cw::sheet::Sheet& sheet, int line);

// The year (and month) that the title above a statement's column row says, for its dates written
// without one.
StatementYear statementYearAbove(const cw::sheet::Sheet& sheet, std::size_t columnRow);

// Why a sheet without a table (findColumnRow -1) is no statement, with what it holds.
QString noTableMessage(const cw::sheet::Sheet& sheet);

// Recognises the layout by the titles of its column row, wherever that row stands, and reads every
// transaction row: one of knownLayouts() (LayoutRegistry.h). With a mapping, reads the sheet through it
// as "自定义列" below the row findColumnRow finds, whatever the layout. A sheet of no known layout
// without a mapping, an unusable mapping, or a row whose date or amount cannot be read gives an
// error in Chinese (naming the file's line for a row; the caller adds the file's name), and `out`
// is left empty.
[[nodiscard]] cw::Status readStatement(const cw::sheet::Sheet& sheet, const ColumnMapping* mapping,
                                       Statement& out);

// Whether `status` came from readStatement refusing a sheet of no known layout without a mapping
// (the kind Unrecognised): the caller then asks the person for one.
bool isUnknownLayout(const cw::Status& status);

} // namespace cw::import
