// 导出到CSV文件 of 100,000 journal entries: the rows of an open journal page written as a CSV file
// (the grid's columns and cell rules, UTF-8, through the atomic writer), against the sqlite3
// command-line program writing the same columns of the same rows as CSV into a file (Baseline).
#include "bench/BenchInstall.h"
#include "bench/JournalFixture.h"
#include "bench/Ratios.h"
#include "main/journal/uJz.h"
#include "platform/core/Clock.h"
#include "platform/datawidgets/GridCsv.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace cw::bench {
namespace {

// The columns of the cash account's grid, in its order, as the list statement orders its rows.
constexpr char kCliStatement[] =
    "SELECT WriteDate,jf,df,zy,Memo FROM jz WHERE iType=11 ORDER BY WriteDate,ID";

void ExportCsv_Subject(benchmark::State& state) {
    BenchInstall install;
    QTemporaryDir out;
    QWidget panel;
    panel.resize(923, 520);
    Tfmjz page(&panel);
    page.setGeometry(panel.rect());
    page.LoadJournal(JournalFixture::instance().accountCode(), jmAll, Clock::now());
    const QString path = out.filePath(QStringLiteral("journal.csv"));
    for (auto _ : state) {
        if (!GridCsv::write(*page.DbGrd, path))
            state.SkipWithError("export failed");
    }
    state.counters["rows"] = page.qry2->rowCount();
}

void ExportCsv_Baseline(benchmark::State& state) {
    BenchInstall install;
    QTemporaryDir out;
    const QString cli = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (cli.isEmpty()) {
        state.SkipWithError("the sqlite3 program is not installed (scripts/setup installs it)");
        return;
    }
    for (auto _ : state) {
        QProcess sqlite;
        sqlite.setStandardOutputFile(out.filePath(QStringLiteral("journal.csv")));
        sqlite.start(cli, {QStringLiteral("-csv"), QStringLiteral("-header"), install.databasePath(),
                           QString::fromLatin1(kCliStatement)});
        if (!sqlite.waitForFinished(60000) || sqlite.exitCode() != 0)
            state.SkipWithError("sqlite3 failed");
    }
}

const bool registered = [] {
    setRatioTarget("ExportCsv", 2.0);
    benchmark::RegisterBenchmark("ExportCsv/Subject", ExportCsv_Subject)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ExportCsv/Baseline", ExportCsv_Baseline)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
} // namespace cw::bench
