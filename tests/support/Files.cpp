/*
 * File and SQLite helpers for tests. contentOf reads a whole file, execOn runs statements through
 * sqlite3_exec, and columnOn collects the first column of each row from a read-only connection.
 */
#include "tests/support/Files.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace cw::test {

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void execOn(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    // The engine's error text is attached to the failure and then freed; sqlite3_free accepts
    // null.
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

QStringList columnOn(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        // The handle is closed even on failure, because sqlite3_open_v2 may still return one then.
        sqlite3_close(db);
        return {QStringLiteral("!")};
    }
    QStringList texts;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        texts << QStringLiteral("!");
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
        texts << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return texts;
}

} // namespace cw::test
