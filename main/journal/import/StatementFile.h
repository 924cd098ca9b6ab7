#pragma once

#include "main/statements/StatementRow.h"
#include "platform/core/Status.h"
#include "platform/sheet/Sheet.h"

#include <QString>

class QWidget;

namespace cw::import {

// A statement file as read for the preview: its sheet, its column row, and its rows as the
// layout it was recognised by reads them.
struct StatementFile {
    QString path;
    cw::sheet::Sheet sheet;
    // The column row found by its content, and the row below it (to show what each column holds);
    // empty when the sheet has none.
    QStringList columnRow;
    QStringList sampleRow;
    // The file's line that holds the column row; 0 when there is none.
    int columnRowLine = 0;
    // The rows through the layout the sheet was recognised by. A failure is a row that layout
    // cannot read, or (isUnknownLayout) that no layout fits and the person maps the columns.
    Statement statement;
    cw::Status layoutStatus = cw::Status::ok();
};

// How the import's messages name a file: by its name within the text ("无法读取文件“账单.csv”：…"),
// its full path on a line of its own below (FileMessage).
QString ShownFileName(const QString& path);
QString FileMessage(const QString& text, const QString& path);

// Reads `path` into `out` off the user-interface thread (the sheet, its column row and the known
// layout's rows; nothing here touches the book), under a progress window over `owner` that can
// cancel; the window keeps answering meanwhile. Answers OK with `out` filled, a failure of the
// file itself (not a workbook or text, empty, cut off, badly encoded) in words that name the
// file, or the kind Cancelled (and `cancelled` set) when the person stopped it.
// Why the sheet reader refused a file, in the person's words (the reader gives the kind).
QString UnreadableFileReason(const cw::Status& read);

[[nodiscard]] cw::Status ReadStatementFile(QWidget* owner, const QString& path, StatementFile& out,
                                           bool* cancelled);

} // namespace cw::import
