#pragma once

#include <QString>
#include <QStringView>

// Bounds and cell rules shared by every reader, so that CSV files and workbooks give the same
// rows for the same content.
namespace cw::sheet::rows {

// The biggest file, or part of a workbook, that is read at all: statements are a few megabytes,
// and anything far beyond is a mistake or a zip bomb, refused before it fills the memory.
inline constexpr qint64 kMaxBytes = 200LL * 1024 * 1024;
// The most cells (empty ones included) kept from one file: a 100,000-row statement has a few
// million, while a file of nothing but commas, or a workbook row that reaches its last column,
// would otherwise cost gigabytes of empty cells.
inline constexpr qint64 kMaxCells = 10'000'000;

// A cell as rows hold it: without blanks, TABs or full-width blanks around it.
QString cellText(QStringView raw);
// The same text, still inside `raw`.
QStringView cellView(QStringView raw);

} // namespace cw::sheet::rows
