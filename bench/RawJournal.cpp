/*
 * Raw sqlite3 side of the journal benchmarks. RawDatabase owns a connection. readRawRows and
 * readRawSums run a statement on that connection and read its values with no data layer in
 * between. rawSumsBeforeMonth builds the before-month sums statement as text. Callers open a
 * RawDatabase and pass its db to the readers.
 */
#include "bench/RawJournal.h"

#include <QFile>
#include <QString>
#include <cstdint>
#include <sqlite3.h>
#include <vector>

namespace cw::bench {
namespace {

struct RawRow {
    // Fields are filled by column position in the order of kRawJournalList.
    std::int64_t id = 0, iType = 0;
    double jfother = 0, jf = 0, df = 0, dfother = 0;
    std::string writeDate, memo, zy, yh;
};

std::string text(sqlite3_stmt* s, int i) {
    // A NULL column gives a null pointer and becomes an empty string. The byte count is read after
    // the text call, so it is the UTF-8 length.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return t ? std::string(t, std::size_t(sqlite3_column_bytes(s, i))) : std::string();
}

} // namespace

RawDatabase::RawDatabase(const QString& path, Access access) {
    // ReadOnly never creates the file; ReadWrite creates it if it is absent.
    const int flags =
        access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
}

RawDatabase::~RawDatabase() {
    sqlite3_close(db);
}

std::string rawSumsBeforeMonth(const QDate& today) {
    // Before the month means an earlier year, or the same year and an earlier month. For today
    // 2026-03-15, all of 2025 and earlier plus 2026-01 and 2026-02 count, but 2026-03 does not.
    // arg fills only %1 and %2, leaving strftime's %Y and %m alone.
    return QStringLiteral(
               "SELECT sum(jf+jfother), sum(df+dfother), sum(jf+jfother-df-dfother) FROM jz WHERE iType=11 "
               "AND ((CAST(strftime('%Y',WriteDate) AS INTEGER)<%1) OR "
               "(CAST(strftime('%Y',WriteDate) AS INTEGER)=%1 AND "
               "CAST(strftime('%m',WriteDate) AS INTEGER)<%2))")
        .arg(today.year())
        .arg(today.month())
        .toStdString();
}

std::size_t readRawRows(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    std::vector<RawRow> rows;
    // Every row is copied whole, strings included, so the time covers reading every value. The
    // statement must list its columns as kRawJournalList does.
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

double readRawSums(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    double total = 0;
    if (sqlite3_step(s) == SQLITE_ROW)
        total = sqlite3_column_double(s, 0) + sqlite3_column_double(s, 1) + sqlite3_column_double(s, 2);
    sqlite3_finalize(s);
    return total;
}

} // namespace cw::bench
