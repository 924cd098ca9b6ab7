#pragma once

#include <QString>

class QWidget;

namespace cw {
class DataGrid;
}

// 导出到CSV文件: asks for a file name (a save dialog through cw::FileDialog, starting at
// `proposedPath`; ".csv" is added to a name without an extension), asks before replacing an
// existing file, and writes the rows `grid` lists into it (cw::GridCsv). A long list shows a
// progress window over `owner` that keeps the program answering and can stop the export.
//
// Answers the path written, or empty text when nothing was written: the dialog cancelled, the
// replacement declined, the export stopped, or the write failed (shown once as an error; an
// existing file keeps its old content).
QString ExportGridToCsv(QWidget* owner, const cw::DataGrid& grid, const QString& proposedPath);

// The asking part of every 导出到CSV文件: the save dialog and the question before replacing a
// file. The chosen path (".csv" added to a name without an extension), or empty text when the
// person cancelled or declined.
QString AskCsvPath(QWidget* owner, const QString& proposedPath);
