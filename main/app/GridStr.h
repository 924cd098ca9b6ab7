#pragma once

#include <QString>

namespace cw {
class DataGrid;
}

// Rebuilds `grid`'s columns from a grid configuration string (table GridStr) and sets the grid
// options the string names:
//
//   [<frame>grid options separated by ";")#] column items separated by ";"
//
// Grid options: ro read-only, rh row height, rsa user row sizing, umt multi-level titles, fc frozen
// columns, cdv column defaults (framed by one character at each end, appended to every column
// item). A column item is framed by one character at each end and holds the field name, then
// column keys separated by ",": tc title, wh width, rc read-only, at alignment ("0" left,
// "1" centre, "2" right), lt vertical layout (0 top, 1 centre, 2 bottom), im input method ("0"
// off, "1" on), kl / pl key and pick lists separated by "/", df display format; cr and fcr are
// accepted and do nothing. Keys ignore letter case; a key's value is that of its first
// occurrence in its list, so a column's own key wins over the column defaults. Invalid values
// take the key's default; nothing in a string is ever reported as an error.
//
// All columns are removed first, also when the text is blank (then nothing else happens). The
// grid is detached from its data source while it is rebuilt and attached again at the end.
void ApplyGridStr(cw::DataGrid* grid, const QString& text);
