#include "main/journal/import/StatementFile.h"

#include "main/journal/ProgressWindow.h"
#include "main/statements/StatementReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>
#include <atomic>

namespace cw::import {

namespace {

// The progress bar's scale: bytes or rows are reported in thousandths of the whole.
constexpr int kScale = 1000;
// The least time between two moves of the bar.
constexpr int kTellEveryMs = 50;

} // namespace

QString UnreadableFileReason(const cw::Status& read) {
    using Kind = cw::Status::Kind;
    switch (read.kind()) {
    case Kind::NotFound:
        return QStringLiteral("文件不存在。");
    case Kind::NoAccess:
        return QStringLiteral("文件无法打开：没有读取权限，或者它不是一个文件。");
    case Kind::EmptyFile:
        return QStringLiteral("文件是空的。");
    case Kind::TooLarge:
        return QStringLiteral("文件超过 %1 MB，不像是账单文件。").arg(read.detail());
    case Kind::ReadFailed:
        return QStringLiteral("读取文件时出错：%1").arg(read.detail());
    case Kind::Unrecognised:
        return QStringLiteral(
            "文件既不是 UTF-8 或 GBK 编码的文本（CSV），也不是 Excel 工作簿（xls、xlsx）。");
    case Kind::CutOff:
        return QStringLiteral("文件不完整：结尾断在一个字符的中间。");
    case Kind::NoContent:
        return read.detail() == u"csv" ? QStringLiteral("文件中没有任何内容。")
                                       : QStringLiteral("工作簿的第一张工作表是空的。");
    default:
        return read.message();
    }
}

QString ShownFileName(const QString& path) {
    return QFileInfo(path).fileName();
}

QString FileMessage(const QString& text, const QString& path) {
    return text + u'\n' + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

cw::Status ReadStatementFile(QWidget* owner, const QString& path, StatementFile& out, bool* cancelled) {
    *cancelled = false;
    out = StatementFile();
    out.path = path;
    std::atomic<bool> stop{false};
    cw::Status read = cw::Status::ok();
    const std::unique_ptr<QProgressDialog> progress =
        MakeProgressWindow(owner, QStringLiteral("fmImportProgress"), QStringLiteral("从账单导入"),
                           QStringLiteral("正在读取“%1”，请稍候...").arg(ShownFileName(path)), kScale);
    progress->setToolTip(QDir::toNativeSeparators(path));
    QProgressDialog* const bar = progress.get();
    QObject::connect(bar, &QProgressDialog::canceled, bar, [&stop] { stop.store(true); });

    QThread* worker = QThread::create([&] {
        int shown = 0;
        QElapsedTimer sinceTold;
        sinceTold.start();
        read = cw::sheet::readSheet(path, out.sheet, [&](qint64 done, qint64 total) {
            // Told to the window by an event only when the bar moves, and not more often than a
            // person sees it move: each move repaints the bar at once. The thread never waits.
            const int permille = total > 0 ? int(std::min<qint64>(kScale, done * kScale / total)) : 0;
            if (permille != shown && (permille == kScale || sinceTold.elapsed() >= kTellEveryMs)) {
                sinceTold.restart();
                shown = permille;
                QMetaObject::invokeMethod(
                    bar, [bar, permille] { bar->setValue(permille); }, Qt::QueuedConnection);
            }
            return !stop.load();
        });
        if (!read)
            return;
        if (const int row = findColumnRow(out.sheet); row >= 0) {
            out.columnRow = out.sheet.rows[size_t(row)].cells;
            out.columnRowLine = out.sheet.rows[size_t(row)].line;
            if (size_t(row) + 1 < out.sheet.rows.size())
                out.sampleRow = out.sheet.rows[size_t(row) + 1].cells;
        }
        out.layoutStatus = readStatement(out.sheet, nullptr, out.statement);
    });

    // The page stays painted and answering while the thread reads, and wakes the moment it ends;
    // the window-modal progress keeps the page from changing meanwhile.
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    delete worker;
    // Moves the thread posted after the end are dropped with the window.
    progress->reset();

    const QString shown = ShownFileName(path);
    // 取消 pressed while the layout read the rows still cancels: the file was read, but not wanted.
    if (stop.load() || cw::sheet::isCancelled(read)) {
        *cancelled = true;
        out = StatementFile();
        return cw::Status::error(cw::Status::Kind::Cancelled,
                                 FileMessage(QStringLiteral("已取消读取文件“%1”。").arg(shown), path));
    }
    if (!read)
        return cw::Status::error(
            read.kind(),
            FileMessage(QStringLiteral("无法读取文件“%1”：%2").arg(shown, UnreadableFileReason(read)), path),
            read.detail());
    return read;
}

} // namespace cw::import
