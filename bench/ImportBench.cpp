// Writing 10,000 previewed statement rows into the 100,000-entry book: the duplicate check, then
// the rows written with their import records in one transaction (Subject), against raw sqlite3
// inserts of the same rows' entries in one transaction (Baseline), which turns each row into its
// entry's texts as any writer of these rows must. The rows fall on the book's last months, so the
// check has entries of those days to compare with. The Subject also reports its two halves.
#include "bench/BenchInstall.h"
#include "bench/Ratios.h"
#include "bench/RawJournal.h"
#include "main/statements/DuplicateCheck.h"
#include "main/statements/ImportUndo.h"
#include "main/statements/ImportWriter.h"
#include "main/statements/JournalEntryOf.h"
#include "platform/core/DateText.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <string>

namespace cw::bench {
namespace {

// The number of statement rows written per iteration. The Subject checks that exactly this many
// entry ids come back.
constexpr int kRows = 10000;

// A 支付宝 statement of `kRows` payments and a few incomes over the last hundred days.
cw::import::Statement previewed() {
    // Built once per benchmark and copied in each iteration, so every run starts from the same
    // rows.
    cw::import::Statement statement;
    statement.layoutId = QStringLiteral("支付宝账单");
    const QDateTime start = DateText::make(QDate::currentDate().addDays(-100), QTime(8, 0));
    for (int i = 0; i < kRows; ++i) {
        cw::import::StatementRow row;
        row.line = i + 25;
        // Spreads the rows evenly over 100 days: row i is i*100*86400/10000 = i*864 seconds after
        // the start, so row 100 falls one day later. The qint64 keeps i*8,640,000 from overflowing
        // an int once i passes 248.
        row.time = start.addSecs(qint64(i) * 100 * 86400 / kRows);
        row.hasTimeOfDay = true;
        // Every tenth row (i = 0, 10, 20, ...) is an income and the rest are payments: 1,000
        // incomes in 10,000 rows.
        row.flow = i % 10 == 0 ? cw::import::Flow::In : cw::import::Flow::Out;
        // Amounts cycle through 977 values: row 0 is 100 units and row 976 is 976*1300+100 =
        // 1,268,900. Rows 977 apart have equal amounts.
        row.amount = Money::fromUnits(qint64(i % 977) * 1300 + 100);
        row.counterparty = QStringLiteral("商户%1").arg(i % 300);
        row.item = QStringLiteral("商品说明 %1").arg(i);
        row.method = QStringLiteral("花呗");
        row.status = QStringLiteral("交易成功");
        // Each row gets its own number: i padded with zeros to 24 digits after the literal 2024,
        // so no two rows share a transaction number.
        row.transactionNo = QStringLiteral("2024%1").arg(i, 24, 10, QLatin1Char('0'));
        statement.rows.push_back(row);
    }
    return statement;
}

void ImportWrite_Subject(benchmark::State& state) {
    BenchInstall install;
    const cw::import::Statement statement = previewed();
    double checkSeconds = 0;
    double writeSeconds = 0;
    for (auto _ : state) {
        // markDuplicates takes the rows by reference and the loop then reads their skipReason, so
        // each iteration works on a fresh copy.
        cw::import::Statement shown = statement;
        QElapsedTimer clock;
        clock.start();
        if (!cw::import::markDuplicates(fmdm->SysConn, 11, shown))
            state.SkipWithError("check failed");
        // Both halves are summed over iterations, and kAvgIterations divides them by the iteration
        // count, so check_ms and write_ms are per-iteration means.
        checkSeconds += double(clock.nsecsElapsed()) / 1e9;
        clock.restart();
        std::vector<std::size_t> ticked;
        // Only rows left without a skip reason are ticked. The write must still return kRows entry
        // ids, so the check has to mark none.
        for (std::size_t i = 0; i < shown.rows.size(); ++i) {
            if (shown.rows[i].skipReason.isEmpty())
                ticked.push_back(i);
        }
        cw::import::ImportResult result;
        if (!cw::import::writeImport(fmdm->SysConn, 11, {}, shown, ticked, QStringLiteral("账单.csv"), {},
                                     &result) ||
            result.entryIds.size() != std::size_t(kRows))
            state.SkipWithError("import failed");
        writeSeconds += double(clock.nsecsElapsed()) / 1e9;
        // undoImport gets this write's records and runs untimed, so only the check and the write
        // are measured.
        state.PauseTiming();
        if (!cw::import::undoImport(fmdm->SysConn, result.written))
            state.SkipWithError("undo failed");
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
    state.counters["check_ms"] = benchmark::Counter(checkSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["write_ms"] = benchmark::Counter(writeSeconds * 1000, benchmark::Counter::kAvgIterations);
}

void ImportWrite_Baseline(benchmark::State& state) {
    // No data module: the baseline reaches the file only through its own raw handle.
    BenchInstall install(BenchInstall::DataModule::None);
    const cw::import::Statement statement = previewed();
    RawDatabase raw(install.databasePath());
    sqlite3_int64 last = 0;
    for (auto _ : state) {
        // Untimed setup. From the second iteration on, rows with an ID above the maximum read
        // before the previous insert are deleted, then the maximum is read again, so each timed
        // insert starts from the same book.
        state.PauseTiming();
        if (last > 0)
            sqlite3_exec(raw.db, ("DELETE FROM jz WHERE ID > " + std::to_string(last)).c_str(), nullptr,
                         nullptr, nullptr);
        sqlite3_stmt* maxId = nullptr;
        sqlite3_prepare_v2(raw.db, "SELECT max(ID) FROM jz", -1, &maxId, nullptr);
        sqlite3_step(maxId);
        last = sqlite3_column_int64(maxId, 0);
        sqlite3_finalize(maxId);
        state.ResumeTiming();

        sqlite3_exec(raw.db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(raw.db,
                           "INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy, Memo, yh) "
                           "VALUES (11, ?, ?, ?, 0, 0, ?, ?, NULL)",
                           -1, &insert, nullptr);
        for (const cw::import::StatementRow& row : statement.rows) {
            const cw::import::ImportedEntry e = cw::import::JournalEntryOf(row);
            const QByteArray day = DateText::format(e.day).toUtf8();
            const QByteArray zy = e.zy.toUtf8();
            const QByteArray memo = e.memo.toUtf8();
            // The UTF-8 bytes live until the step that follows, which SQLITE_STATIC requires.
            sqlite3_bind_text(insert, 1, day.constData(), int(day.size()), SQLITE_STATIC);
            // Money amounts are bound as doubles.
            sqlite3_bind_double(insert, 2, e.jf.toDouble());
            sqlite3_bind_double(insert, 3, e.df.toDouble());
            sqlite3_bind_text(insert, 4, zy.constData(), int(zy.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 5, memo.constData(), int(memo.size()), SQLITE_STATIC);
            if (sqlite3_step(insert) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.counters["rows"] = kRows;
}

const bool registered = [] {
    setRatioTarget("ImportWrite", 1.5);
    // UseRealTime makes the library judge run length by wall time, so time spent waiting on the
    // disk counts as well as CPU time in this thread.
    benchmark::RegisterBenchmark("ImportWrite/Subject", ImportWrite_Subject)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("ImportWrite/Baseline", ImportWrite_Baseline)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return true;
}();

} // namespace
} // namespace cw::bench
