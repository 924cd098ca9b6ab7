// The journal list and the analysis sums over 100,000 rows: through the data layer (Subject)
// and through raw sqlite3 doing the same work (Baseline).
#include "bench/JournalFixture.h"
#include "bench/Ratios.h"
#include "bench/RawJournal.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <string>
#include <vector>

namespace cw::bench {
namespace {

// The %1 is filled with the fixture's account code before the statement is set, and the rows come
// back ordered by date and then by ID, so rows of one day keep the same order on every run.
const QString kJournalList = QStringLiteral("Select ID,jfother,Jf,Df,Dfother,WriteDate,iType,Memo,Zy,yh from "
                                            "Jz where iType=%1      order by WriteDate,ID");

// Built on each call from today's date, so the sums cover entries before the first day of the
// current month. For a run in month 3 of year Y the condition reads Year<Y or (Year=Y and
// month<3), which takes every entry of earlier years and of months 1 and 2 of Y.
QString sumsBeforeMonth() {
    const QDate today = QDate::currentDate();
    return QStringLiteral(
               "Select Sum(jf+jfother) as sJf,Sum(df+dfOther) as sDf,sum(jf+jfother-Df-dfOther) as sYe "
               "from jz Where itype=%1 and  ( (Year(WriteDate)<%2) or (Year(writeDate)=%3 and  "
               "month(WriteDate)<%4)) ")
        .arg(11)
        .arg(today.year())
        .arg(today.year())
        .arg(today.month());
}
// The same three sums with no date condition, so they cover every row of itype 11 and, unlike
// sumsBeforeMonth, do not depend on the day of the run.
const QString kSumsTotal = QStringLiteral("Select Sum(jf+jfother) as sJf,Sum(df+dfother) as "
                                          "sDf,sum(jf+jfother-Df-Dfother) as sYe from jz Where itype=11  ");

// Opens the data layer's connection on the fixture database once per benchmark, outside the timed
// loop. A failed open aborts the process, so no figure is ever reported against a connection that
// is not open.
struct Layer {
    data::Connection connection;
    Layer() {
        connection.setDatabasePath(JournalFixture::instance().databasePath());
        if (!connection.open())
            std::abort();
    }
};

// Each baseline gets its own handle with the read-only access mode, held for the whole benchmark.
RawDatabase rawJournal() {
    return RawDatabase(JournalFixture::instance().databasePath(), RawDatabase::Access::ReadOnly);
}

void JournalList_Subject(benchmark::State& state) {
    Layer layer;
    data::Query query(&layer.connection);
    query.setSql(kJournalList.arg(JournalFixture::instance().accountCode()));
    std::size_t heapPerRow = 0;
    for (auto _ : state) {
        // The heap in use is read just before open(), so the difference afterwards is what the
        // open query still holds.
        const std::size_t before = mallinfo2().uordblks;
        if (!query.open())
            state.SkipWithError("open failed");
        // For example, 40,000,000 bytes held for 100,000 rows gives 400 bytes per row. std::max
        // keeps an empty result from dividing by zero, and each iteration overwrites the figure,
        // so the counter shows the last iteration's.
        heapPerRow = (mallinfo2().uordblks - before) / std::size_t(std::max(1, query.rowCount()));
        benchmark::DoNotOptimize(query.rowCount());
        // Closing before the next iteration makes each open() start again from a closed query.
        query.close();
    }
    // This is the fixture's row count, not the query's.
    state.counters["rows"] = double(JournalFixture::instance().rows());
    state.counters["heap_bytes_per_row"] = double(heapPerRow);
}

void JournalList_Baseline(benchmark::State& state) {
    const RawDatabase raw = rawJournal();
    for (auto _ : state)
        benchmark::DoNotOptimize(readRawRows(raw.db, kRawJournalList));
}

// Shared by both sums benchmarks. The statement is set once, and each iteration opens it and reads
// sYe as money, so the value is both fetched and converted.
void openAndRead(benchmark::State& state, const QString& sql) {
    Layer layer;
    data::Query query(&layer.connection);
    query.setSql(sql);
    for (auto _ : state) {
        if (!query.open())
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(query.fieldByName(QStringLiteral("sYe")).asMoney());
    }
}

void SumsBeforeMonth_Subject(benchmark::State& state) {
    openAndRead(state, sumsBeforeMonth());
}
void SumsBeforeMonth_Baseline(benchmark::State& state) {
    const RawDatabase raw = rawJournal();
    // The statement text is built once before the loop, just as openAndRead gets its text before
    // timing, so neither side pays for building it.
    const std::string sql = rawSumsBeforeMonth(QDate::currentDate());
    for (auto _ : state)
        benchmark::DoNotOptimize(readRawSums(raw.db, sql.c_str()));
}
void SumsTotal_Subject(benchmark::State& state) {
    openAndRead(state, kSumsTotal);
}
void SumsTotal_Baseline(benchmark::State& state) {
    const RawDatabase raw = rawJournal();
    for (auto _ : state)
        benchmark::DoNotOptimize(readRawSums(raw.db, kRawSumsTotal));
}

// This runs during static initialisation, before main calls benchmark::Initialize, so the
// benchmarks and their targets are in place when RunSpecifiedBenchmarks runs. Each target is the
// highest Subject-to-Baseline time ratio that the table marks as met.
const bool registered = [] {
    setRatioTarget("JournalList", 2.0);
    setRatioTarget("SumsBeforeMonth", 2.0);
    setRatioTarget("SumsTotal", 2.0);
    // The part before the slash names the figure and must match the name given to setRatioTarget.
    benchmark::RegisterBenchmark("JournalList/Subject", JournalList_Subject)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("JournalList/Baseline", JournalList_Baseline)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SumsBeforeMonth/Subject", SumsBeforeMonth_Subject)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SumsBeforeMonth/Baseline", SumsBeforeMonth_Baseline)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SumsTotal/Subject", SumsTotal_Subject)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SumsTotal/Baseline", SumsTotal_Baseline)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
} // namespace cw::bench
