#pragma once

#include <QDate>
#include <QString>
#include <cstddef>
#include <string>

struct sqlite3;

// The raw sqlite3 baselines of the journal benchmarks: the journal list and the analysis sums of
// the cash account (code 11), written in the engine's own dialect and read without the data layer.
namespace cw::bench {

// A connection of the engine's own to the database file at `path`, closed when the object goes.
struct RawDatabase {
    enum class Access { ReadOnly, ReadWrite };
    explicit RawDatabase(const QString& path, Access access = Access::ReadWrite);
    ~RawDatabase();
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    sqlite3* db = nullptr;
};

inline constexpr char kRawJournalList[] =
    "SELECT ID,jfother,Jf,Df,Dfother,WriteDate,iType,Memo,Zy,yh FROM Jz WHERE iType=11 ORDER BY WriteDate,ID";
inline constexpr char kRawSumsTotal[] =
    "SELECT sum(jf+jfother), sum(df+dfother), sum(jf+jfother-df-dfother) FROM jz WHERE iType=11";
// The sums of the rows dated before the month of `today`.
std::string rawSumsBeforeMonth(const QDate& today);

// Runs the list statement and reads every value of every row, keeping the rows; the row count.
std::size_t readRawRows(sqlite3* db, const char* sql);
// Runs a sums statement and reads its three values; their total.
double readRawSums(sqlite3* db, const char* sql);

} // namespace cw::bench
