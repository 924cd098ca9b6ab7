// Writing journal rows: appended and posted through a result set (Subject), as an entry page
// does, against raw sqlite3 inserts of the same rows (Baseline). Once all in one transaction,
// as a multi-row write is done, and once row by row, each its own commit, which is what a
// person's single entry costs.
#include "bench/Ratios.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/Transaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>
#include <sqlite3.h>

namespace cw::bench {
namespace {

constexpr int kRowsTogether = 10000;
// Each commit waits for the disk; two hundred show the cost of one without a long wait.
constexpr int kRowsOneByOne = 200;

// A fresh starter database on the disk (not in memory), emptied of the rows a run wrote.
class WriteDb final {
public:
    WriteDb() {
        m_path = m_dir.path() + QStringLiteral("/main.mdb");
        if (!QFile::copy(QStringLiteral(CW_STARTER_DB), m_path))
            std::abort();
        QFile(m_path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    const QString& path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// The values of row `i`: an expense of the cash account with a summary and a remark.
struct Row {
    QString date;
    double amount;
    QString summary;
    QString memo;
};
Row rowValues(int i) {
    return {QStringLiteral("2026-%1-%2")
                .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                .arg(1 + i % 28, 2, 10, QLatin1Char('0')),
            double(i % 500) + 0.25, QStringLiteral("午餐 %1").arg(i), QStringLiteral("备注")};
}

void emptyJournal(data::Connection* connection) {
    if (!connection->execute(QStringLiteral("delete from jz")))
        std::abort();
}

void postRows(benchmark::State& state, int rows, bool together) {
    WriteDb db;
    data::Connection connection;
    connection.setDatabasePath(db.path());
    if (!connection.open())
        std::abort();
    data::Query query(&connection);
    query.setSql(QStringLiteral("Select ID,iType,WriteDate,jf,zy,Memo from Jz where iType=11 order by ID"));
    for (auto _ : state) {
        state.PauseTiming();
        emptyJournal(&connection);
        if (!query.open())
            state.SkipWithError("open failed");
        data::Field& type = query.fieldByName(QStringLiteral("iType"));
        data::Field& date = query.fieldByName(QStringLiteral("WriteDate"));
        data::Field& amount = query.fieldByName(QStringLiteral("jf"));
        data::Field& summary = query.fieldByName(QStringLiteral("zy"));
        data::Field& memo = query.fieldByName(QStringLiteral("Memo"));
        state.ResumeTiming();

        std::optional<data::Transaction> tx;
        if (together)
            tx.emplace(&connection);
        for (int i = 0; i < rows; ++i) {
            const Row r = rowValues(i);
            const bool ok = query.append() && type.setValue(11) && date.setAsString(r.date) &&
                            amount.setValue(r.amount) && summary.setValue(r.summary) &&
                            memo.setValue(r.memo) && query.post();
            if (!ok) {
                state.SkipWithError("post failed");
                break;
            }
        }
        if (tx && !tx->commit())
            state.SkipWithError("commit failed");
    }
    state.counters["rows"] = rows;
    // Seconds per row, over the real time: the disk's waits count.
    state.counters["s_per_row"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void insertRaw(benchmark::State& state, int rows, bool together) {
    WriteDb db;
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(db.path()).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(raw, "DELETE FROM jz", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        if (together)
            sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(raw, "INSERT INTO jz (iType,WriteDate,jf,zy,Memo) VALUES (?,?,?,?,?)", -1, &insert,
                           nullptr);
        for (int i = 0; i < rows; ++i) {
            const Row r = rowValues(i);
            const QByteArray date = r.date.toUtf8();
            const QByteArray summary = r.summary.toUtf8();
            const QByteArray memo = r.memo.toUtf8();
            sqlite3_bind_int64(insert, 1, 11);
            sqlite3_bind_text(insert, 2, date.constData(), int(date.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 3, r.amount);
            sqlite3_bind_text(insert, 4, summary.constData(), int(summary.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 5, memo.constData(), int(memo.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        if (together)
            sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(raw);
    state.counters["rows"] = rows;
    // Seconds per row, over the real time: the disk's waits count.
    state.counters["s_per_row"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void PostsInOneTransaction_Subject(benchmark::State& state) {
    postRows(state, kRowsTogether, true);
}
void PostsInOneTransaction_Baseline(benchmark::State& state) {
    insertRaw(state, kRowsTogether, true);
}
void PostsOneByOne_Subject(benchmark::State& state) {
    postRows(state, kRowsOneByOne, false);
}
void PostsOneByOne_Baseline(benchmark::State& state) {
    insertRaw(state, kRowsOneByOne, false);
}

const bool registered = [] {
    setRatioTarget("PostsInOneTransaction", 2.0);
    benchmark::RegisterBenchmark("PostsInOneTransaction/Subject", PostsInOneTransaction_Subject)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("PostsInOneTransaction/Baseline", PostsInOneTransaction_Baseline)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("PostsOneByOne/Subject", PostsOneByOne_Subject)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("PostsOneByOne/Baseline", PostsOneByOne_Baseline)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return true;
}();

} // namespace
} // namespace cw::bench
