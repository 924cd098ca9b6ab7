// 收支报表 of one year by month and category, and 查找 of a text, over a book of 100,000 entries
// with categories set, each against raw sqlite3 running the same statement (the engine's own sum,
// the plain LIKE scan) and reading every value.
#include "bench/Ratios.h"
#include "main/report/IncomeReport.h"
#include "main/search/EntrySearch.h"
#include "platform/core/DateText.h"
#include "platform/data/Connection.h"
#include "platform/data/Statement.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sqlite3.h>

namespace cw::bench {
namespace {

// Spread over kFirstDay to kLastDay (3,651 days), this is about 27 entries a day.
constexpr int kEntries = 100000;
// i % 5 == 0 makes eight of the forty categories Kind 1 and the other thirty-two Kind 2.
constexpr int kCategories = 40;
const QDate kFirstDay(2017, 1, 1);
const QDate kLastDay(2026, 12, 31);

// The book: ten years of entries over cash and bank, nine in ten with one of forty categories.
class CategorizedBook final {
public:
    // Built on first use and shared by the report and search benchmarks, so the book is made only
    // once per process.
    static const CategorizedBook& instance() {
        static const CategorizedBook book;
        return book;
    }
    QString path() const { return m_dir.path() + QStringLiteral("/main.mdb"); }

private:
    CategorizedBook() {
        // Without the copy there is no book to measure, so the process ends.
        if (!QFile::copy(QStringLiteral(CW_STARTER_DB), path())) {
            std::fprintf(stderr, "bench: cannot copy the starter database\n");
            std::exit(1);
        }
        // QFile::copy keeps the starter's permissions; the copy is made owner-writable before it
        // is filled.
        QFile(path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path()).constData(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        std::vector<qint64> categories;
        for (int i = 0; i < kCategories; ++i) {
            const std::string sql = "INSERT INTO Category (Name, Kind, SortOrder) VALUES ('类别" +
                                    std::to_string(i) + "', " + (i % 5 == 0 ? "1" : "2") + ", " +
                                    std::to_string(i) + ")";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
            // Each category's row id is kept so entries refer to ids that really exist, whatever
            // ids the starter already holds.
            categories.push_back(sqlite3_last_insert_rowid(db));
        }
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy, Memo, yh, CategoryID) "
            "VALUES (?, ?, ?, ?, 0, 0, ?, ?, ?, ?)",
            -1, &insert, nullptr);
        static const char* const summaries[] = {"美团外卖", "午餐",   "超市购物", "地铁",
                                                "房租",     "水电费", "话费",     "红包"};
        std::mt19937 random(20261214);
        const qint64 days = kFirstDay.daysTo(kLastDay);
        for (int i = 0; i < kEntries; ++i) {
            // For example, entry 50,000 falls on day 50000*3651/100000 = 1825 after kFirstDay.
            const QByteArray date = DateText::format(kFirstDay.addDays(qint64(i) * days / kEntries)).toUtf8();
            const bool income = random() % 5 == 0;
            const double amount = double(random() % 500000) / 100.0;
            // About one entry in three is bank (iType 13, yh 招商银行); the rest are cash (11) with an
            // empty yh.
            const bool bank = random() % 3 == 0;
            sqlite3_bind_int(insert, 1, bank ? 13 : 11);
            sqlite3_bind_text(insert, 2, date.constData(), int(date.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 3, income ? amount : 0);
            sqlite3_bind_double(insert, 4, income ? 0 : amount);
            sqlite3_bind_text(insert, 5, summaries[random() % 8], -1, SQLITE_STATIC);
            if (random() % 4 == 0)
                sqlite3_bind_text(insert, 6, "和朋友一起", -1, SQLITE_STATIC);
            else
                sqlite3_bind_null(insert, 6);
            sqlite3_bind_text(insert, 7, bank ? "招商银行" : "", -1, SQLITE_STATIC);
            // About one entry in ten gets a NULL CategoryID; the rest get one of the forty ids at
            // random.
            if (random() % 10 == 0)
                sqlite3_bind_null(insert, 8);
            else
                sqlite3_bind_int64(insert, 8, categories[random() % kCategories]);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // Removed at process exit with the static book.
    QTemporaryDir m_dir;
};

// The program's connection on the book (its exact sum registered).
struct ProgramBook {
    // Opens the book through the program's own data::Connection; without it the subject benchmarks
    // cannot run, so the process ends.
    ProgramBook() {
        connection.setDatabasePath(CategorizedBook::instance().path());
        if (!connection.open()) {
            std::fprintf(stderr, "bench: cannot open the book\n");
            std::exit(1);
        }
    }
    data::Connection connection;
};

// Runs `sql` with `values` on raw sqlite3 and reads every value of every row; the row count.
int rawRun(sqlite3* db, const QString& sql, const QVariantList& values) {
    // The program's Statement is used only to prepare and bind the same way the program does.
    // Stepping and reading go straight to sqlite3.
    data::Statement statement;
    (void)statement.prepare(db, sql.toUtf8());
    (void)statement.bind(values);
    int rows = 0;
    double sum = 0;
    while (sqlite3_step(statement.handle()) == SQLITE_ROW) {
        // Each column is read both as a double and as text, so every value is converted whatever
        // its stored type.
        for (int c = 0; c < sqlite3_column_count(statement.handle()); ++c) {
            sum += sqlite3_column_double(statement.handle(), c);
            benchmark::DoNotOptimize(sqlite3_column_text(statement.handle(), c));
        }
        ++rows;
    }
    benchmark::DoNotOptimize(sum);
    return rows;
}

struct RawBook {
    RawBook() {
        // A separate read-only connection, so the baseline shares nothing with ProgramBook's
        // connection.
        sqlite3_open_v2(QFile::encodeName(CategorizedBook::instance().path()).constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr);
    }
    ~RawBook() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};

// The 2025 calendar year, inside the book's range, with the third member left empty.
const IncomeReport::Options kYear{QDate(2025, 1, 1), QDate(2025, 12, 31), {}};

void YearReport_Subject(benchmark::State& state) {
    ProgramBook book;
    for (auto _ : state) {
        // A fresh Report each iteration, so each build starts from nothing.
        IncomeReport::Report report;
        if (!IncomeReport::Build(&book.connection, kYear, &report))
            state.SkipWithError("the report failed");
        benchmark::DoNotOptimize(report.lines.size());
    }
}

void YearReport_Baseline(benchmark::State& state) {
    RawBook book;
    QVariantList values;
    // The statement text and its values are made once, outside the loop, so the baseline times
    // only running and reading them.
    const QString sql = IncomeReport::SumsStatement(kYear, &values);
    for (auto _ : state)
        benchmark::DoNotOptimize(rawRun(book.db, sql, values));
}

EntrySearch::Criteria textSearch() {
    EntrySearch::Criteria criteria;
    // The summary 美团外卖 contains this text, and about one entry in eight carries that summary.
    criteria.text = QStringLiteral("美团");
    return criteria;
}

void TextSearch_Subject(benchmark::State& state) {
    ProgramBook book;
    for (auto _ : state) {
        EntrySearch::Result result;
        // Run takes the raw handle of the program's connection rather than the Connection itself.
        if (!EntrySearch::Run(book.connection.handle(), textSearch(), &result))
            state.SkipWithError("the search failed");
        benchmark::DoNotOptimize(result.entries.size());
    }
}

void TextSearch_Baseline(benchmark::State& state) {
    RawBook book;
    QVariantList values;
    const QString sql = EntrySearch::Statement(textSearch(), &values);
    for (auto _ : state)
        benchmark::DoNotOptimize(rawRun(book.db, sql, values));
}

// Runs during static initialization, so the pairs are registered before the benchmark runner
// starts. The bool exists only to hold that call.
const bool registered = [] {
    // Each subject may take at most twice its baseline's time.
    setRatioTarget("YearReport", 2);
    setRatioTarget("TextSearch", 2);
    benchmark::RegisterBenchmark("YearReport/Subject", YearReport_Subject)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("YearReport/Baseline", YearReport_Baseline)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TextSearch/Subject", TextSearch_Subject)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TextSearch/Baseline", TextSearch_Baseline)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
} // namespace cw::bench
