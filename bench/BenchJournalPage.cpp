// The journal page over 100,000 entries of one kind, as a person meets it: opening the page
// (the list, its grid, the analysis bar, the page shown) and posting one entry (the row stored
// and the analysis bar rebuilt from fresh sums), each against raw sqlite3 doing the same
// database work (Baseline).
#include "bench/BenchInstall.h"
#include "bench/JournalFixture.h"
#include "bench/Ratios.h"
#include "bench/RawJournal.h"
#include "main/app/uDm.h"
#include "main/journal/uJz.h"
#include "platform/core/Clock.h"
#include "platform/data/Query.h"

#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace cw::bench {
namespace {

// BenchInstall gives the page a private copy of the book with the data module open. The panel is
// shown once outside the loop, so each iteration times only the page's own building, loading and
// showing.
void OpenJournalPage_Subject(benchmark::State& state) {
    BenchInstall install;
    QWidget panel;
    panel.resize(923, 520);
    panel.show();
    for (auto _ : state) {
        // The page is a local of the loop body, so it is destroyed at the end of each iteration
        // inside the timed region, and no page state carries over to the next opening.
        auto page = std::make_unique<Tfmjz>(&panel);
        page->setGeometry(panel.rect());
        page->LoadJournal(JournalFixture::instance().accountCode(), jmAll, Clock::now());
        page->show();
        // Delivers the events queued by the load and by show(), so their handling counts in the
        // measured time.
        QApplication::processEvents();
        benchmark::DoNotOptimize(page->qry2->rowCount());
    }
}

void OpenJournalPage_Baseline(benchmark::State& state) {
    BenchInstall install;
    // Reads the install's own copy rather than the shared fixture: the list and the two sums, each
    // iteration.
    const RawDatabase raw(install.databasePath());
    const std::string beforeMonth = rawSumsBeforeMonth(Clock::today().date());
    for (auto _ : state) {
        benchmark::DoNotOptimize(readRawRows(raw.db, kRawJournalList));
        benchmark::DoNotOptimize(readRawSums(raw.db, beforeMonth.c_str()));
        benchmark::DoNotOptimize(readRawSums(raw.db, kRawSumsTotal));
    }
}

// The page is built and loaded once before timing. Each iteration appends, sets the amount and
// posts, so the book grows by one entry per iteration and later iterations work over slightly more
// rows.
void PostEntry_Subject(benchmark::State& state) {
    BenchInstall install;
    QWidget panel;
    panel.resize(923, 520);
    Tfmjz page(&panel);
    page.LoadJournal(JournalFixture::instance().accountCode(), jmAll, Clock::now());
    for (auto _ : state) {
        if (!page.qry2->append())
            state.SkipWithError("append failed");
        // The amount is given as typed text, so the field's own parsing is part of the timed work.
        // A false return means the value was refused.
        if (!page.qry2->fieldByName(QStringLiteral("jf")).setText(QStringLiteral("12.5")))
            state.SkipWithError("amount refused");
        if (!page.qry2->post())
            state.SkipWithError("post failed");
    }
}

void PostEntry_Baseline(benchmark::State& state) {
    BenchInstall install;
    const RawDatabase raw(install.databasePath());
    const std::string beforeMonth = rawSumsBeforeMonth(Clock::today().date());
    sqlite3_stmt* insert = nullptr;
    // Prepared once before the loop; each iteration binds, steps and resets it, so only execution
    // is timed.
    sqlite3_prepare_v2(
        raw.db, "INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother) VALUES (11, ?, 12.5, 0, 0, 0)",
        -1, &insert, nullptr);
    // The bytes must outlive every step, because SQLITE_STATIC tells sqlite3 to keep the pointer
    // instead of copying the text.
    const QByteArray today = Clock::today().date().toString(Qt::ISODate).toUtf8();
    for (auto _ : state) {
        sqlite3_bind_text(insert, 1, today.constData(), int(today.size()), SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE)
            state.SkipWithError("insert failed");
        // A reset is needed before the same statement can be stepped again.
        sqlite3_reset(insert);
        benchmark::DoNotOptimize(readRawSums(raw.db, beforeMonth.c_str()));
        benchmark::DoNotOptimize(readRawSums(raw.db, kRawSumsTotal));
    }
    sqlite3_finalize(insert);
}

const bool registered = [] {
    setRatioTarget("OpenJournalPage", 3.0);
    setRatioTarget("PostEntry", 2.0);
    benchmark::RegisterBenchmark("OpenJournalPage/Subject", OpenJournalPage_Subject)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OpenJournalPage/Baseline", OpenJournalPage_Baseline)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PostEntry/Subject", PostEntry_Subject)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PostEntry/Baseline", PostEntry_Baseline)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
} // namespace cw::bench
