/*
 * Exports a data grid to a CSV file. AskCsvPath gets and confirms the target path. ExportGridToCsv
 * sizes a progress window from the grid query's row count and lets cw::GridCsv::write report each
 * step to it, stopping when the person cancels.
 */
#include "main/journal/CsvExport.h"

#include "main/app/MessageBoxes.h"
#include "main/journal/ProgressWindow.h"
#include "platform/data/Query.h"
#include "platform/datawidgets/DataGrid.h"
#include "platform/datawidgets/GridCsv.h"
#include "platform/widgets/FileDialog.h"

#include <QFileInfo>
#include <QProgressDialog>

QString AskCsvPath(QWidget* owner, const QString& proposedPath) {
    QString path = cw::FileDialog::getSaveFileName(owner, QStringLiteral("导出到CSV文件"), proposedPath,
                                                   QStringLiteral("CSV文件|*.csv|所有文件|*.*"));
    if (path.isEmpty())
        return QString();
    // "report" becomes "report.csv", while "report.txt" is kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    if (QFileInfo::exists(path) &&
        !MsgAskDefaultNo(QStringLiteral("文件“%1”已存在，是否替换？").arg(path), 0, QString(), owner))
        return QString();
    return path;
}

QString ExportGridToCsv(QWidget* owner, const cw::DataGrid& grid, const QString& proposedPath) {
    const QString path = AskCsvPath(owner, proposedPath);
    if (path.isEmpty())
        return QString();
    // A grid without a query gives maximum 0, which the progress window shows as a busy bar.
    const int total = grid.query() ? grid.query()->rowCount() : 0;
    const std::unique_ptr<QProgressDialog> progress =
        MakeProgressWindow(owner, QStringLiteral("fmExportProgress"), QStringLiteral("导出到CSV文件"),
                           QStringLiteral("正在导出记录，请稍候..."), total);
    bool stopped = false;
    const cw::Status written = cw::GridCsv::write(
        grid, path,
        [&progress](int done, int) {
            // Returning false asks the writer to stop; it then sets `stopped`.
            progress->setValue(done);
            return !progress->wasCanceled();
        },
        &stopped);
    // reset closes the progress window before any failure box appears.
    progress->reset();
    // A stop by the person is no error, so no box is shown.
    if (stopped)
        return QString();
    if (!written) {
        MsgInfo(QStringLiteral("导出失败：%1").arg(written.message()), 2, QString(), owner);
        return QString();
    }
    return path;
}
