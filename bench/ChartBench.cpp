// The chart page over a book of 10,000 entry dates (three entries a day, cash): the running
// balance (statement, tj filled one row per date, the series, one rendering into an image) and
// the bars of both sides (statement, series, rendering), each against raw sqlite3 running the
// same group-by over the same rows.
#include "bench/Ratios.h"
#include "main/app/uDm.h"
#include "main/charts/uImgTab.h"
#include "platform/core/AppPaths.h"
#include "platform/core/DateText.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sqlite3.h>

namespace cw::bench {
namespace {

constexpr int kDates = 10000;
constexpr int kEntriesPerDate = 3;

// A program folder whose database holds the book; made once per process.
class ChartFixture final {
public:
    static const ChartFixture& instance() {
        static const ChartFixture fixture;
        return fixture;
    }
    QString folder() const { return m_dir.path(); }

private:
    ChartFixture() {
        QDir(m_dir.path()).mkpath(QStringLiteral("data"));
        const QString path = m_dir.path() + QStringLiteral("/data/main.mdb");
        if (!QFile::copy(QStringLiteral(CW_STARTER_DB), path)) {
            std::fprintf(stderr, "bench: cannot copy the starter database\n");
            std::exit(1);
        }
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy) "
                           "VALUES (11, ?, ?, ?, 0, 0, '日常')",
                           -1, &insert, nullptr);
        std::mt19937 random(20261213);
        const QDate first(1999, 1, 1);
        for (int day = 0; day < kDates; ++day) {
            const QByteArray date = DateText::format(first.addDays(day)).toUtf8();
            for (int entry = 0; entry < kEntriesPerDate; ++entry) {
                const bool income = random() % 5 == 0;
                const double amount = double(random() % 500000) / 100.0;
                sqlite3_bind_text(insert, 1, date.constData(), int(date.size()), SQLITE_TRANSIENT);
                sqlite3_bind_double(insert, 2, income ? amount : 0);
                sqlite3_bind_double(insert, 3, income ? 0 : amount);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    QTemporaryDir m_dir;
};

// The chart page on the fixture's book, as a journal page would show it.
struct ChartPage {
    ChartPage() {
        AppPaths::setAppFolderOverride(ChartFixture::instance().folder());
        fmdm = new Tfmdm;
        page = new TfmimgTab;
        page->resize(757, 542);
        page->SetTitleLines({QStringLiteral("现金帐户")});
    }
    ~ChartPage() {
        delete page;
        delete fmdm;
        fmdm = nullptr;
        AppPaths::setAppFolderOverride(QString());
    }
    // Loads the chart and renders it once, as the first paint after showing it does.
    int draw(int kind) {
        page->ShowChart(11, kind, TfmimgTab::kBothSides);
        QImage image(page->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        page->render(&painter);
        return image.pixel(image.width() / 2, image.height() / 2) != 0 ? 1 : 0;
    }
    TfmimgTab* page;
};

// Raw sqlite3 grouping the same rows by date, reading every sum and date.
void rawGroupBy(benchmark::State& state, const char* sql) {
    sqlite3* db = nullptr;
    const QString path = ChartFixture::instance().folder() + QStringLiteral("/data/main.mdb");
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        int rows = 0;
        double sum = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c + 1 < sqlite3_column_count(s); ++c)
                sum += sqlite3_column_double(s, c);
            benchmark::DoNotOptimize(sqlite3_column_text(s, sqlite3_column_count(s) - 1));
            ++rows;
        }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(sum);
        if (rows != kDates)
            state.SkipWithError("unexpected row count");
    }
    sqlite3_close(db);
}

void ChartBalance_Subject(benchmark::State& state) {
    ChartPage chart;
    for (auto _ : state)
        benchmark::DoNotOptimize(chart.draw(TfmimgTab::kBalance));
    state.counters["dates"] = kDates;
}

void ChartBalance_Baseline(benchmark::State& state) {
    rawGroupBy(state, "SELECT sum(jf+jfother-df-dfother), WriteDate FROM jz WHERE iType=11 "
                      "GROUP BY WriteDate ORDER BY WriteDate");
}

void ChartBars_Subject(benchmark::State& state) {
    ChartPage chart;
    for (auto _ : state)
        benchmark::DoNotOptimize(chart.draw(TfmimgTab::kBars));
    state.counters["dates"] = kDates;
}

void ChartBars_Baseline(benchmark::State& state) {
    rawGroupBy(state, "SELECT sum(jf+jfother), sum(df+dfother), WriteDate FROM jz WHERE iType=11 "
                      "GROUP BY WriteDate ORDER BY WriteDate");
}

const bool registered = [] {
    setRatioTarget("ChartBalance", 5);
    benchmark::RegisterBenchmark("ChartBalance/Subject", ChartBalance_Subject)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ChartBalance/Baseline", ChartBalance_Baseline)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ChartBars/Subject", ChartBars_Subject)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ChartBars/Baseline", ChartBars_Baseline)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
} // namespace cw::bench
