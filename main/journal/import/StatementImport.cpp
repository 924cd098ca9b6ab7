/*
 * Runs one import from a file to the book: it reads the file, refuses one that neither a layout
 * nor a mapping can use, shows the preview, then writes the ticked rows under a progress window
 * that can stop the write.
 */
#include "main/journal/import/StatementImport.h"

#include "main/app/MessageBoxes.h"
#include "main/app/uDm.h"
#include "main/journal/ProgressWindow.h"
#include "main/journal/import/ImportRowsModel.h"
#include "main/journal/import/StatementFile.h"
#include "main/journal/import/uImport.h"
#include "main/statements/ImportWriter.h"
#include "main/statements/StatementReader.h"

#include <QDir>
#include <QProgressDialog>

namespace cw::import {

namespace {

void tellUnreadable(QWidget* owner, const QString& path, const QString& why) {
    MsgInfo(FileMessage(QStringLiteral("无法导入文件“%1”：%2").arg(ShownFileName(path), why), path), 2,
            QString(), owner);
}

} // namespace

std::optional<ImportDone> ImportStatementFile(QWidget* owner, int pageCode, const QString& path) {
    StatementFile file;
    bool cancelled = false;
    // Each failure answers nothing; a cancel is silent, since the person chose it.
    if (const cw::Status read = ReadStatementFile(owner, path, file, &cancelled); !read) {
        // The reader's message names the file already.
        if (!read.is(cw::Status::Kind::Cancelled))
            MsgInfo(read.message(), 2, QString(), owner);
        return std::nullopt;
    }
    // A known layout that cannot read a row is the file's fault; no layout at all is the mapping's turn.
    if (!file.layoutStatus && !isUnknownLayout(file.layoutStatus)) {
        tellUnreadable(owner, path, file.layoutStatus.message());
        return std::nullopt;
    }
    // With no known layout the preview can only offer a mapping when a column row was found;
    // without one the file holds no table to map.
    if (!file.layoutStatus && file.columnRow.isEmpty()) {
        tellUnreadable(owner, path, noTableMessage(file.sheet));
        return std::nullopt;
    }

    TfmImport preview(owner, pageCode, file);
    if (preview.exec() != QDialog::Accepted)
        return std::nullopt;
    // Taken once the preview is accepted; the write, its progress scale and the returned count all
    // use this list.
    const std::vector<std::size_t> rows = preview.TickedRows();

    const std::unique_ptr<QProgressDialog> progress = MakeProgressWindow(
        owner, QStringLiteral("fmImportProgress"), QStringLiteral("从账单导入"),
        QStringLiteral("正在写入 %1 条记录，请稍候...").arg(rows.size()), int(rows.size()));
    progress->setToolTip(QDir::toNativeSeparators(path));
    ImportResult written;
    const cw::Status status = writeImport(
        fmdm->SysConn, pageCode, preview.BankName(), preview.Shown(), rows, ShownFileName(path),
        [&progress](qint64 done, qint64) {
            progress->setValue(int(done));
            // Returning false once 取消 is pressed tells the writer to stop.
            return !progress->wasCanceled();
        },
        &written,
        [&preview](const std::vector<std::size_t>& chosen, std::vector<qint64>* ids) {
            // The chosen category names become ids only at write time, through the preview's
            // model, so names new to the list are created only when 导入 goes ahead.
            return preview.Rows()->categories().resolve(fmdm->SysConn, chosen, ids);
        },
        preview.Opening());
    progress->reset();
    if (!status) {
        if (!written.cancelled)
            MsgInfo(status.message(), 2, QString(), owner); // it says that nothing was written
        return std::nullopt;
    }
    return ImportDone{int(rows.size()), std::move(written.entryIds),
                      std::make_shared<const WrittenImport>(std::move(written.written))};
}

} // namespace cw::import
