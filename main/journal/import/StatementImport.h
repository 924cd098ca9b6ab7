#pragma once

#include "main/statements/WrittenImport.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace cw::import {

// What an import wrote: how many rows, the new entries (an opening balance written with them
// first), and those entries as written (to undo it).
struct ImportDone {
    int rows = 0;
    std::vector<qint64> entryIds;
    std::shared_ptr<const WrittenImport> written;
};

// 从账单导入 on a journal page of `pageCode`, for the file at `path`: reads it off the
// user-interface thread under a progress window over `owner`, shows the preview (TfmImport), and
// on 导入 writes the ticked rows as the page's entries in one transaction under a progress
// window that can stop it. A file that cannot be read (another kind of file, empty, cut off,
// badly encoded, a row whose date or amount a known layout cannot read) is told in one error box
// naming the file by its name, with its full path on the line below (FileMessage). Nothing is
// written unless 导入 is pressed; a write that fails or is stopped leaves the book as it was, and a failure
// is told. Answers what was written, or nothing.
std::optional<ImportDone> ImportStatementFile(QWidget* owner, int pageCode, const QString& path);

} // namespace cw::import
