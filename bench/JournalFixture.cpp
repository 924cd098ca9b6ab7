/*
 * Builds, once per process, a copy of the starter database in a temporary folder and fills its jz
 * table with m_rows cash entries (iType 11) in one transaction, so every benchmark that calls
 * instance() reads the same file. Rows are spread evenly over the twenty years up to today. A
 * fixed seed gives the same amounts, kinds, summaries and remarks on each run, though the dates
 * move with the current day.
 */
#include "bench/JournalFixture.h"

#include "platform/core/DateText.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sqlite3.h>

namespace cw::bench {

const JournalFixture& JournalFixture::instance() {
    // Function-local static: built on the first call, once even across threads, and destroyed at
    // exit together with its temporary folder.
    static const JournalFixture fixture;
    return fixture;
}

QString JournalFixture::databasePath() const {
    return m_dir.path() + QStringLiteral("/main.mdb");
}

JournalFixture::JournalFixture() {
    if (!QFile::copy(QStringLiteral(CW_STARTER_DB), databasePath())) {
        std::fprintf(stderr, "bench: cannot copy the starter database\n");
        std::exit(1);
    }
    // QFile::copy keeps the source's permissions, so the copy is made owner-writable before sqlite
    // writes to it.
    QFile(databasePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(databasePath()).constData(), &db);
    // A single transaction around all inserts, so they are committed once rather than once per
    // row.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy, Memo, yh) "
                       "VALUES (11, ?, ?, ?, 0, 0, ?, ?, '')",
                       -1, &insert, nullptr);
    static const char* const summaries[] = {"工资", "午餐",   "超市购物", "交通",
                                            "房租", "水电费", "话费",     "红包"};
    std::mt19937 random(20261213);
    const QDate first = QDate::currentDate().addYears(-20);
    const qint64 days = first.daysTo(QDate::currentDate());
    for (int i = 0; i < m_rows; ++i) {
        // Day index is i*days/m_rows: with about 7,300 days and 100,000 rows, row 50,000 lands
        // near day 3,650, and about 13 or 14 rows share each day.
        const QByteArray date = DateText::format(first.addDays(qint64(i) * days / m_rows)).toUtf8();
        // About one entry in five is income (jf), the rest expense (df), each between 0.00 and
        // 4999.99.
        const bool income = random() % 5 == 0;
        const double amount = double(random() % 500000) / 100.0;
        sqlite3_bind_text(insert, 1, date.constData(), int(date.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 2, income ? amount : 0);
        sqlite3_bind_double(insert, 3, income ? 0 : amount);
        sqlite3_bind_text(insert, 4, summaries[random() % 8], -1, SQLITE_STATIC);
        // About one entry in four gets the remark; the others get a NULL Memo.
        if (random() % 4 == 0)
            sqlite3_bind_text(insert, 5, "和朋友一起", -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(insert, 5);
        sqlite3_step(insert);
        // Reset lets the same statement run again; every parameter is bound anew on each row, so
        // no value carries over.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace cw::bench
