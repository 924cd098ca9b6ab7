// A process writing journal entries is killed at random moments, many times over the same file.
// After every kill the file must pass the engine's integrity check and hold every entry whose post
// had returned, with the values written.
#include "tests/support/TempInstall.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QSet>
#include <csignal>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

struct Stored {
    QString integrity;
    QSet<qint64> ids;
    bool valuesMatch = true;
};

Stored readBack(const QString& path) {
    Stored stored;
    sqlite3* db = nullptr;
    // Opened for writing, as the program opens it next: a write cut short is rolled back then.
    EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (sqlite3_step(check) == SQLITE_ROW)
        stored.integrity = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
    sqlite3_finalize(check);
    sqlite3_stmt* rows = nullptr;
    // The writer gives entry n the amount n.25 and the summary 第n笔; the n-th entry of a run is
    // not known here, so the test checks that amount and summary belong together.
    sqlite3_prepare_v2(db, "SELECT ID, jf, zy FROM jz WHERE iType=11", -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW) {
        stored.ids.insert(sqlite3_column_int64(rows, 0));
        const double amount = sqlite3_column_double(rows, 1);
        const QString summary = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)));
        const qint64 n = qint64(amount);
        if (amount != double(n) + 0.25 || summary != QStringLiteral("第%1笔").arg(n))
            stored.valuesMatch = false;
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return stored;
}

TEST(CrashSafety, EveryReturnedPostSurvivesAKillAndTheFileStaysSound) {
    cw::test::TempInstall install;
    QSet<qint64> returned;
    constexpr int kKills = 200;
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess writer;
        writer.start(QStringLiteral(CW_CRASH_WRITER), {install.databasePath()});
        ASSERT_TRUE(writer.waitForStarted(5000));
        // Wait for the first post, then let it write for a random while before the kill.
        ASSERT_TRUE(writer.waitForReadyRead(10000)) << "the writer never posted";
        QThread::usleep(QRandomGenerator::global()->bounded(20000u));
        ::kill(pid_t(writer.processId()), SIGKILL);
        writer.waitForFinished(5000);
        for (const QByteArray& line : writer.readAllStandardOutput().split('\n')) {
            if (!line.isEmpty())
                returned.insert(line.toLongLong());
        }
        const Stored stored = readBack(install.databasePath());
        ASSERT_EQ(stored.integrity, QStringLiteral("ok")) << "after kill " << kill;
        ASSERT_TRUE(stored.valuesMatch) << "after kill " << kill;
        for (const qint64 id : std::as_const(returned))
            ASSERT_TRUE(stored.ids.contains(id)) << "entry " << id << " lost after kill " << kill;
    }
    EXPECT_GT(returned.size(), kKills);
}

} // namespace
