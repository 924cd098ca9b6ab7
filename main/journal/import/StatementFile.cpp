#include "main/journal/import/StatementFile.h"

#include "main/journal/ProgressWindow.h"
#include "main/journal/import/StatementReader.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>

namespace cw::import {

namespace {

// How often the progress window looks at how far the reader has come.
constexpr int kPollMs = 50;
// The progress bar's scale: bytes or rows are reported in thousandths of the whole.
constexpr int kScale = 1000;

} // namespace

cw::Status ReadStatementFile(QWidget* owner, const QString& path, StatementFile& out, bool* cancelled) {
    *cancelled = false;
    out = StatementFile();
    out.path = path;
    std::atomic<int> permille{0};
    std::atomic<bool> stop{false};
    cw::Status read = cw::Status::ok();

    QThread* worker = QThread::create([&] {
        read = cw::sheet::readSheet(path, out.sheet, [&](qint64 done, qint64 total) {
            if (total > 0)
                permille.store(int(std::min<qint64>(kScale, done * kScale / total)));
            return !stop.load();
        });
        if (!read)
            return;
        if (const int row = findColumnRow(out.sheet); row >= 0) {
            out.columnRow = out.sheet.rows[size_t(row)].cells;
            if (size_t(row) + 1 < out.sheet.rows.size())
                out.sampleRow = out.sheet.rows[size_t(row) + 1].cells;
        }
        out.layoutStatus = readStatement(out.sheet, nullptr, out.statement);
    });

    const std::unique_ptr<QProgressDialog> progress =
        MakeProgressWindow(owner, QStringLiteral("fmImportProgress"), QStringLiteral("从账单导入"),
                           QStringLiteral("正在读取“%1”，请稍候...").arg(QFileInfo(path).fileName()), kScale);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        progress->setValue(permille.load());
        if (progress->wasCanceled())
            stop.store(true);
    });
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    poll.start(kPollMs);
    worker->start();
    // The page stays painted and answering; the window-modal progress keeps it from changing.
    loop.exec();
    worker->wait();
    delete worker;
    progress->reset();

    if (!read && (stop.load() || cw::sheet::isCancelled(read))) {
        *cancelled = true;
        out = StatementFile();
        return read;
    }
    return read;
}

} // namespace cw::import
