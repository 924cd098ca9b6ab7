// The journal page over 100,000 entries of one kind, as a person meets it: opening the page
// (the list, its grid, the analysis bar, the page shown) and posting one entry (the row stored
// and the analysis bar rebuilt from fresh sums), each against raw sqlite3 doing the same
// database work (Baseline).
#include "bench/JournalFixture.h"
#include "bench/Ratios.h"
#include "main/uDm.h"
#include "main/uJz.h"
#include "platform/core/AppPaths.h"
#include "platform/core/Clock.h"
#include "platform/data/Query.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace cw::bench {
namespace {

// A copy of the big journal laid out as an installation, with the data module open on it.
struct Install {
    QTemporaryDir dir;
    Install() {
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        const QString path = dir.path() + QStringLiteral("/data/main.mdb");
        if (!QFile::copy(JournalFixture::instance().databasePath(), path))
            std::abort();
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        AppPaths::setAppFolderOverride(dir.path());
        fmdm = new Tfmdm;
    }
    ~Install() {
        delete fmdm;
        AppPaths::setAppFolderOverride(QString());
    }
    QString databasePath() const { return dir.path() + QStringLiteral("/data/main.mdb"); }
};

struct Raw {
    sqlite3* db = nullptr;
    explicit Raw(const QString& path) { sqlite3_open(QFile::encodeName(path).constData(), &db); }
    ~Raw() { sqlite3_close(db); }
};

std::string rawSumsBeforeMonth() {
    const QDate today = Clock::today().date();
    return QStringLiteral(
               "SELECT sum(jf+jfother), sum(df+dfother), sum(jf+jfother-df-dfother) FROM jz WHERE iType=11 "
               "AND ((CAST(strftime('%Y',WriteDate) AS INTEGER)<%1) OR "
               "(CAST(strftime('%Y',WriteDate) AS INTEGER)=%1 AND "
               "CAST(strftime('%m',WriteDate) AS INTEGER)<%2))")
        .arg(today.year())
        .arg(today.month())
        .toStdString();
}
const char* const kRawSumsTotal =
    "SELECT sum(jf+jfother), sum(df+dfother), sum(jf+jfother-df-dfother) FROM jz WHERE iType=11";
const char* const kRawList =
    "SELECT ID,jfother,Jf,Df,Dfother,WriteDate,iType,Memo,Zy,yh FROM Jz WHERE iType=11 ORDER BY WriteDate,ID";

struct RawRow {
    std::int64_t id = 0, iType = 0;
    double jfother = 0, jf = 0, df = 0, dfother = 0;
    std::string writeDate, memo, zy, yh;
};

std::string text(sqlite3_stmt* s, int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return t ? std::string(t, std::size_t(sqlite3_column_bytes(s, i))) : std::string();
}

std::size_t readRows(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, kRawList, -1, &s, nullptr);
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

double readSums(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    double total = 0;
    if (sqlite3_step(s) == SQLITE_ROW)
        total = sqlite3_column_double(s, 0) + sqlite3_column_double(s, 1) + sqlite3_column_double(s, 2);
    sqlite3_finalize(s);
    return total;
}

void OpenJournalPage_Subject(benchmark::State& state) {
    Install install;
    QWidget panel;
    panel.resize(923, 520);
    panel.show();
    for (auto _ : state) {
        auto page = std::make_unique<Tfmjz>(&panel);
        page->setGeometry(panel.rect());
        page->LoadJournal(JournalFixture::instance().accountCode(), jmAll, Clock::now());
        page->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(page->qry2->rowCount());
    }
}

void OpenJournalPage_Baseline(benchmark::State& state) {
    Install install;
    Raw raw(install.databasePath());
    const std::string beforeMonth = rawSumsBeforeMonth();
    for (auto _ : state) {
        benchmark::DoNotOptimize(readRows(raw.db));
        benchmark::DoNotOptimize(readSums(raw.db, beforeMonth.c_str()));
        benchmark::DoNotOptimize(readSums(raw.db, kRawSumsTotal));
    }
}

void PostEntry_Subject(benchmark::State& state) {
    Install install;
    QWidget panel;
    panel.resize(923, 520);
    Tfmjz page(&panel);
    page.LoadJournal(JournalFixture::instance().accountCode(), jmAll, Clock::now());
    for (auto _ : state) {
        if (!page.qry2->append())
            state.SkipWithError("append failed");
        if (!page.qry2->fieldByName(QStringLiteral("jf")).setText(QStringLiteral("12.5")))
            state.SkipWithError("amount refused");
        if (!page.qry2->post())
            state.SkipWithError("post failed");
    }
}

void PostEntry_Baseline(benchmark::State& state) {
    Install install;
    Raw raw(install.databasePath());
    const std::string beforeMonth = rawSumsBeforeMonth();
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(
        raw.db, "INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother) VALUES (11, ?, 12.5, 0, 0, 0)",
        -1, &insert, nullptr);
    const QByteArray today = Clock::today().date().toString(Qt::ISODate).toUtf8();
    for (auto _ : state) {
        sqlite3_bind_text(insert, 1, today.constData(), int(today.size()), SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE)
            state.SkipWithError("insert failed");
        sqlite3_reset(insert);
        benchmark::DoNotOptimize(readSums(raw.db, beforeMonth.c_str()));
        benchmark::DoNotOptimize(readSums(raw.db, kRawSumsTotal));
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
