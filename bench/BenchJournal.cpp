// The journal list and the analysis sums over 100,000 rows: through the data layer (Subject)
// and through raw sqlite3 doing the same work (Baseline).
#include "bench/JournalFixture.h"
#include "bench/Ratios.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QDate>
#include <QFile>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace cw::bench {
namespace {

const QString kJournalList = QStringLiteral("Select ID,jfother,Jf,Df,Dfother,WriteDate,iType,Memo,Zy,yh from "
                                            "Jz where iType=%1      order by WriteDate,ID");
const char* const kRawJournalList =
    "SELECT ID,jfother,Jf,Df,Dfother,WriteDate,iType,Memo,Zy,yh FROM Jz WHERE iType=11 ORDER BY WriteDate,ID";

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
std::string rawSumsBeforeMonth() {
    const QDate today = QDate::currentDate();
    return QStringLiteral(
               "SELECT sum(jf+jfother), sum(df+dfother), sum(jf+jfother-df-dfother) FROM jz WHERE iType=11 "
               "AND ((CAST(strftime('%Y',WriteDate) AS INTEGER)<%1) OR "
               "(CAST(strftime('%Y',WriteDate) AS INTEGER)=%1 AND "
               "CAST(strftime('%m',WriteDate) AS INTEGER)<%2))")
        .arg(today.year())
        .arg(today.month())
        .toStdString();
}
const QString kSumsTotal = QStringLiteral("Select Sum(jf+jfother) as sJf,Sum(df+dfother) as "
                                          "sDf,sum(jf+jfother-Df-Dfother) as sYe from jz Where itype=11  ");
const char* const kRawSumsTotal =
    "SELECT sum(jf+jfother), sum(df+dfother), sum(jf+jfother-df-dfother) FROM jz WHERE iType=11";

struct RawRow {
    std::int64_t id = 0, iType = 0;
    double jfother = 0, jf = 0, df = 0, dfother = 0;
    std::string writeDate, memo, zy, yh;
};

std::string text(sqlite3_stmt* s, int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return t ? std::string(t, std::size_t(sqlite3_column_bytes(s, i))) : std::string();
}

// Runs a statement and reads every value of every row, keeping the rows.
std::size_t runRaw(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    std::vector<RawRow> rows;
    while (sqlite3_step(s) == SQLITE_ROW) {
        RawRow r;
        r.id = sqlite3_column_int64(s, 0);
        r.jfother = sqlite3_column_double(s, 1);
        r.jf = sqlite3_column_double(s, 2);
        r.df = sqlite3_column_double(s, 3);
        r.dfother = sqlite3_column_double(s, 4);
        r.writeDate = text(s, 5);
        r.iType = sqlite3_column_int64(s, 6);
        r.memo = text(s, 7);
        r.zy = text(s, 8);
        r.yh = text(s, 9);
        rows.push_back(std::move(r));
    }
    sqlite3_finalize(s);
    return rows.size();
}

double runRawSums(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    double total = 0;
    if (sqlite3_step(s) == SQLITE_ROW)
        total = sqlite3_column_double(s, 0) + sqlite3_column_double(s, 1) + sqlite3_column_double(s, 2);
    sqlite3_finalize(s);
    return total;
}

struct Layer {
    data::Connection connection;
    Layer() {
        connection.setDatabasePath(JournalFixture::instance().databasePath());
        if (!connection.open())
            std::abort();
    }
};

struct Raw {
    sqlite3* db = nullptr;
    Raw() {
        sqlite3_open_v2(QFile::encodeName(JournalFixture::instance().databasePath()).constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr);
    }
    ~Raw() { sqlite3_close(db); }
};

void JournalList_Subject(benchmark::State& state) {
    Layer layer;
    data::Query query(&layer.connection);
    query.setSql(kJournalList.arg(JournalFixture::instance().accountCode()));
    std::size_t heapPerRow = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        if (!query.open())
            state.SkipWithError("open failed");
        heapPerRow = (mallinfo2().uordblks - before) / std::size_t(std::max(1, query.rowCount()));
        benchmark::DoNotOptimize(query.rowCount());
        query.close();
    }
    state.counters["rows"] = double(JournalFixture::instance().rows());
    state.counters["heap_bytes_per_row"] = double(heapPerRow);
}

void JournalList_Baseline(benchmark::State& state) {
    Raw raw;
    for (auto _ : state)
        benchmark::DoNotOptimize(runRaw(raw.db, kRawJournalList));
}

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
    Raw raw;
    const std::string sql = rawSumsBeforeMonth();
    for (auto _ : state)
        benchmark::DoNotOptimize(runRawSums(raw.db, sql.c_str()));
}
void SumsTotal_Subject(benchmark::State& state) {
    openAndRead(state, kSumsTotal);
}
void SumsTotal_Baseline(benchmark::State& state) {
    Raw raw;
    for (auto _ : state)
        benchmark::DoNotOptimize(runRawSums(raw.db, kRawSumsTotal));
}

const bool registered = [] {
    setRatioTarget("JournalList", 2.0);
    setRatioTarget("SumsBeforeMonth", 2.0);
    setRatioTarget("SumsTotal", 2.0);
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
