// Backup, restore and compaction of a whole database file: consistent copies, checked restores,
// and replacements that leave every file as it was when anything fails.
#include "platform/data/DatabaseFile.h"
#include "platform/core/FileFaults.h"
#include "platform/core/FileLock.h"
#include "tests/support/Files.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using cw::data::DatabaseSchema;
using cw::FileFaults::Fault;
using cw::test::contentOf;
using cw::test::execOn;
namespace DatabaseFile = cw::data::DatabaseFile;

namespace {

// Against this schema the tests below accept files at user_version 1 and 2 and refuse 0 and 3. The
// listed columns are the ones a file must have, so the extra `filler` column that makeDatabase
// adds does not stop a restore.
const DatabaseSchema kSchema{2,
                             {{QStringLiteral("entries"), {QStringLiteral("ID"), QStringLiteral("text")}},
                              {QStringLiteral("banks"), {QStringLiteral("name")}}}};

// An ASSERT inside this void helper returns only from the helper, so the calling test goes on.
// Truncate makes shorter content fully replace what the file held.
void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// The texts of the rows of `entries`, in ID order; "!" when the file cannot be read.
QStringList entriesOf(const QString& path) {
    return cw::test::columnOn(path, "SELECT text FROM entries ORDER BY ID");
}

// Each test gets a fresh QTemporaryDir of its own, so the stray-file checks see only files that
// this test made.
class DatabaseFileTest : public ::testing::Test {
protected:
    // Runs even when an assertion ended the test early, so a fault injected by one test never
    // reaches the next.
    void TearDown() override { cw::FileFaults::clear(); }

    QString path(const QString& name) const { return dir.filePath(name); }

    // A database of the test schema, holding one entry per text, with enough rows to span pages.
    QString makeDatabase(const QString& name, const QStringList& texts, int version = 1) {
        // Builds a file whose version is the second argument of `arg`, with each text inserted
        // into the SQL between single quotes as it stands. A text must therefore hold no quote
        // character.
        const QString file = path(name);
        // The whole script is one transaction, so a half-built file is never left when a statement
        // fails.
        QString sql =
            QStringLiteral("BEGIN; CREATE TABLE entries (ID INTEGER PRIMARY KEY, text TEXT, filler TEXT);"
                           "CREATE TABLE banks (name TEXT);"
                           "PRAGMA user_version = %1;")
                .arg(version);
        // printf('%0800d', 1) gives an 800-character zero-padded string, so each row takes about
        // 800 bytes. Thirty rows come to roughly 24 KB, which spans several pages.
        for (const QString& text : texts)
            sql += QStringLiteral("INSERT INTO entries (text, filler) VALUES ('%1', printf('%0800d', 1));")
                       .arg(text);
        execOn(file, sql + QStringLiteral("COMMIT;"));
        return file;
    }

    // Puts beside `live` (a database of 30 entries) the journal of a write whose process "died"
    // before committing: a journal that the next connection writing would roll back.
    void giveHotJournal(const QString& live) {
        // hot.mdb is built by the same steps as `live` in the tests that call this, so the
        // original pages kept in its journal fit `live` as well.
        const QString hot = makeDatabase(QStringLiteral("hot.mdb"), QStringList(30, QStringLiteral("今天")));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(hot).constData(), &db), SQLITE_OK);
        // A cache of one page makes the engine spill changed pages into the file before commit,
        // which needs the rollback journal to hold the originals. Widening filler to 900
        // characters changes every page of the table.
        sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; UPDATE entries SET filler = printf('%0900d', 2);",
                     nullptr, nullptr, nullptr);
        // The copy must be taken while the transaction is still open, because ROLLBACK below
        // removes hot.mdb's journal.
        ASSERT_TRUE(QFile::copy(hot + QStringLiteral("-journal"), live + QStringLiteral("-journal")));
        // hot.mdb returns to its committed state and stays in the folder, which is why the tests
        // that call this list it among their expected files.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    // Everything in the folder apart from the files the test made.
    QStringList strayFiles(const QStringList& expected) const {
        // Hidden is included so that files whose names start with a dot also count as strays.
        QStringList all = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        // An expected name that is not present is simply passed over.
        for (const QString& name : expected)
            all.removeAll(name);
        return all;
    }

    QTemporaryDir dir;
};

TEST_F(DatabaseFileTest, BackupWritesAConsistentCopyAndKeepsTheSchemaVersion) {
    const QString live =
        makeDatabase(QStringLiteral("live.mdb"), {QStringLiteral("甲"), QStringLiteral("乙")}, 2);
    const QByteArray before = contentOf(live);
    ASSERT_TRUE(DatabaseFile::backup(live, path(QStringLiteral("copy.mdb"))).isOk());
    EXPECT_EQ(entriesOf(path(QStringLiteral("copy.mdb"))),
              (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    int version = 0;
    ASSERT_TRUE(DatabaseFile::readVersion(path(QStringLiteral("copy.mdb")), &version).isOk());
    EXPECT_EQ(version, 2);
    // Comparing bytes shows that taking the copy wrote nothing to the live file.
    EXPECT_EQ(contentOf(live), before);
    // Only the two named files remain, so no temporary file or journal outlived the backup.
    EXPECT_TRUE(strayFiles({QStringLiteral("live.mdb"), QStringLiteral("copy.mdb")}).isEmpty());
}

TEST_F(DatabaseFileTest, BackupReplacesAnExistingTarget) {
    const QString live = makeDatabase(QStringLiteral("live.mdb"), {QStringLiteral("新")});
    const QString target = makeDatabase(QStringLiteral("old.mdb"), {QStringLiteral("旧")});
    ASSERT_TRUE(DatabaseFile::backup(live, target).isOk());
    // The old target held "旧". Afterwards only the source's row is left, so the target was
    // replaced as a whole and not merged with the source.
    EXPECT_EQ(entriesOf(target), QStringList{QStringLiteral("新")});
}

// Whatever goes wrong, an existing target keeps its content and no temporary file stays.
TEST_F(DatabaseFileTest, AFailedBackupLeavesTheOldTargetAsItWas) {
    struct Case {
        const char* name;
        Fault fault;
        // Bytes written before the fault fires. Per the case names, 8192 fails part way through
        // the copy and 0 fails at once.
        qint64 afterBytes;
    };
    const Case cases[] = {
        {"the disk fills in the middle of the copy", Fault::DiskFull, 8192},
        {"the disk is full from the start", Fault::DiskFull, 0},
        {"no file can be made in the folder", Fault::NoPermission, 0},
        {"the finished copy cannot be put in place", Fault::RenameRefused, 0},
    };
    // Forty rows of about 800 bytes make the source much larger than 8192 bytes, so the disk-full
    // case really stops in the middle.
    const QString live = makeDatabase(QStringLiteral("live.mdb"), QStringList(40, QStringLiteral("行")));
    const QString target = makeDatabase(QStringLiteral("old.mdb"), {QStringLiteral("旧")});
    const QByteArray liveBefore = contentOf(live);
    const QByteArray targetBefore = contentOf(target);
    // The same live and target files serve every case, so each case also shows that the cases
    // before it left nothing behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cw::FileFaults::inject(c.fault, c.afterBytes);
        EXPECT_FALSE(DatabaseFile::backup(live, target).isOk());
        // The fault is cleared before the checks, so that reading the files back is not hit by it.
        cw::FileFaults::clear();
        EXPECT_EQ(contentOf(target), targetBefore);
        EXPECT_EQ(contentOf(live), liveBefore);
        EXPECT_EQ(strayFiles({QStringLiteral("live.mdb"), QStringLiteral("old.mdb")}), QStringList());
    }
}

TEST_F(DatabaseFileTest, ABackupOverAFileThatIsOpenElsewhereFails) {
    const QString live = makeDatabase(QStringLiteral("live.mdb"), {QStringLiteral("新")});
    const QString target = makeDatabase(QStringLiteral("open.mdb"), {QStringLiteral("旧")});
    cw::FileLock reader; // as every connection of the programs holds its file
    // A shared lock like the one an open connection holds. While it is held, the backup must fail
    // instead of replacing the file under its reader.
    ASSERT_TRUE(reader.tryLock(target, cw::FileLock::Mode::Shared));
    EXPECT_FALSE(DatabaseFile::backup(live, target).isOk());
    EXPECT_EQ(entriesOf(target), QStringList{QStringLiteral("旧")});
    EXPECT_TRUE(strayFiles({QStringLiteral("live.mdb"), QStringLiteral("open.mdb")}).isEmpty());
}

TEST_F(DatabaseFileTest, BackupWithoutATargetOrOfAMissingFileFails) {
    const QString live = makeDatabase(QStringLiteral("live.mdb"), {QStringLiteral("新")});
    // An empty target path and a missing source are both refused, and neither leaves any file
    // behind.
    EXPECT_FALSE(DatabaseFile::backup(live, QString()).isOk());
    EXPECT_FALSE(
        DatabaseFile::backup(path(QStringLiteral("gone.mdb")), path(QStringLiteral("copy.mdb"))).isOk());
    EXPECT_TRUE(strayFiles({QStringLiteral("live.mdb")}).isEmpty());
}

TEST_F(DatabaseFileTest, RestoreOfASoundFileReplacesTheLiveOne) {
    const QString live = makeDatabase(QStringLiteral("live.mdb"), {QStringLiteral("今天")});
    const QString saved = makeDatabase(QStringLiteral("saved.mdb"), {QStringLiteral("昨天")});
    ASSERT_TRUE(DatabaseFile::restore(saved, live, kSchema).isOk());
    EXPECT_EQ(entriesOf(live), QStringList{QStringLiteral("昨天")});
    // The restored source itself is unchanged.
    EXPECT_EQ(entriesOf(saved), QStringList{QStringLiteral("昨天")});
    EXPECT_TRUE(strayFiles({QStringLiteral("live.mdb"), QStringLiteral("saved.mdb")}).isEmpty());
}

// A file that is not a sound database of the schema never replaces the live one.
TEST_F(DatabaseFileTest, RestoreRefusesWhatIsNotASoundDatabaseOfTheSchema) {
    const QString live = makeDatabase(QStringLiteral("live.mdb"), {QStringLiteral("今天")});
    const QByteArray liveBefore = contentOf(live);

    const QString text = path(QStringLiteral("notes.mdb"));
    writeFile(text, QByteArray("这不是数据库\n").repeated(400));
    const QString empty = path(QStringLiteral("empty.mdb"));
    writeFile(empty, QByteArray());
    const QString whole = makeDatabase(QStringLiteral("whole.mdb"), QStringList(60, QStringLiteral("行")));
    const QString truncated = path(QStringLiteral("truncated.mdb"));
    // Half the bytes of a sound 60-row file: the header is intact, but the pages it names are
    // missing.
    writeFile(truncated, contentOf(whole).left(contentOf(whole).size() / 2));
    const QString damaged = path(QStringLiteral("damaged.mdb"));
    QByteArray bytes = contentOf(whole);
    // Overwrites 2000 bytes starting 3000 bytes before the end of the roughly 48 KB file. This
    // damages late pages while the header still reads as a database.
    bytes.replace(bytes.size() - 3000, 2000, QByteArray(2000, '\xff'));
    writeFile(damaged, bytes);
    const QString foreign = path(QStringLiteral("foreign.mdb"));
    // A sound database at a valid version that has none of the schema's tables.
    execOn(foreign, QStringLiteral(
                        "CREATE TABLE photos (ID INTEGER PRIMARY KEY, name TEXT); PRAGMA user_version = 1;"));
    const QString lacksColumn = path(QStringLiteral("lacks.mdb"));
    // Has both tables, but `entries` lacks the `text` column.
    execOn(lacksColumn,
           QStringLiteral("CREATE TABLE entries (ID INTEGER PRIMARY KEY); CREATE TABLE banks (name TEXT);"
                          "PRAGMA user_version = 1;"));
    // Version 3 is beyond the schema's 2. Version 0 below is a file that was never given a
    // version.
    const QString newer = makeDatabase(QStringLiteral("newer.mdb"), {QStringLiteral("未来")}, 3);
    const QString unversioned =
        makeDatabase(QStringLiteral("unversioned.mdb"), {QStringLiteral("无版本")}, 0);

    // Also refused are a path that does not exist and an empty path.
    const QString refused[] = {text,     empty,       truncated,
                               damaged,  foreign,     lacksColumn,
                               newer,    unversioned, path(QStringLiteral("missing.mdb")),
                               QString()};
    for (const QString& source : refused) {
        SCOPED_TRACE(source.toStdString());
        const cw::Status s = DatabaseFile::restore(source, live, kSchema);
        EXPECT_FALSE(s.isOk());
        // Every refusal must carry a message to show the user, not just a failed status.
        EXPECT_FALSE(s.message().isEmpty());
        EXPECT_EQ(contentOf(live), liveBefore);
    }
    // After ten refusals only the files the test made remain, so no refused restore left a working
    // copy behind.
    EXPECT_TRUE(
        strayFiles({QStringLiteral("live.mdb"), QStringLiteral("notes.mdb"), QStringLiteral("empty.mdb"),
                    QStringLiteral("whole.mdb"), QStringLiteral("truncated.mdb"),
                    QStringLiteral("damaged.mdb"), QStringLiteral("foreign.mdb"), QStringLiteral("lacks.mdb"),
                    QStringLiteral("newer.mdb"), QStringLiteral("unversioned.mdb")})
            .isEmpty());
}

TEST_F(DatabaseFileTest, ColumnNamesAreComparedWithoutLetterCase) {
    const QString saved = path(QStringLiteral("saved.mdb"));
    // Tables and columns are written here in cases that differ from the schema's, yet the file
    // still passes validation.
    execOn(saved,
           QStringLiteral(
               "CREATE TABLE ENTRIES (id INTEGER PRIMARY KEY, TEXT TEXT); CREATE TABLE Banks (NAME TEXT);"
               "PRAGMA user_version = 2;"));
    EXPECT_TRUE(DatabaseFile::validate(saved, kSchema).isOk());
}

// A table that version 2 brought is asked of version-2 files only: an older copy passes without
// it (the program adds it when it opens the copy), a copy that claims version 2 does not.
TEST_F(DatabaseFileTest, ATableOfALaterVersionIsAskedOnlyOfFilesOfThatVersion) {
    DatabaseSchema schema = kSchema;
    // The third member is the version that brought the table. Files whose version is below it are
    // not asked for the table.
    schema.tables.append({QStringLiteral("imports"), {QStringLiteral("ID"), QStringLiteral("key")}, 2});
    const QString older = makeDatabase(QStringLiteral("older.mdb"), {QStringLiteral("旧")}, 1);
    const QString claimsNewer = makeDatabase(QStringLiteral("claims.mdb"), {QStringLiteral("缺")}, 2);
    const QString whole = makeDatabase(QStringLiteral("whole.mdb"), {QStringLiteral("全")}, 2);
    execOn(whole, QStringLiteral("CREATE TABLE imports (ID INTEGER PRIMARY KEY, key TEXT);"));

    EXPECT_TRUE(DatabaseFile::validate(older, schema).isOk());
    const cw::Status refused = DatabaseFile::validate(claimsNewer, schema);
    EXPECT_FALSE(refused.isOk());
    // The refusal names the missing table.
    EXPECT_TRUE(refused.message().contains(QStringLiteral("imports")));
    EXPECT_TRUE(DatabaseFile::validate(whole, schema).isOk());
}

// A journal that the live file left behind (a crash in the middle of a write) must not be
// rolled into the restored file, nor stay to be rolled into it later.
TEST_F(DatabaseFileTest, RestoreSetsTheLiveFilesLeftoverJournalAside) {
    const QString live = makeDatabase(QStringLiteral("live.mdb"), QStringList(30, QStringLiteral("今天")));
    const QString saved = makeDatabase(QStringLiteral("saved.mdb"), {QStringLiteral("昨天")});
    // A hot journal of the live file: made by a write whose process "died" before committing.
    giveHotJournal(live);
    ASSERT_TRUE(QFileInfo::exists(live + QStringLiteral("-journal")));
    // A stray write-ahead log of 100 bytes that the restore must also clear away.
    writeFile(live + QStringLiteral("-wal"), QByteArray(100, 'w'));

    ASSERT_TRUE(DatabaseFile::restore(saved, live, kSchema).isOk());
    EXPECT_FALSE(QFileInfo::exists(live + QStringLiteral("-journal")));
    EXPECT_FALSE(QFileInfo::exists(live + QStringLiteral("-wal")));
    EXPECT_TRUE(DatabaseFile::validate(live, kSchema).isOk());
    EXPECT_EQ(entriesOf(live), QStringList{QStringLiteral("昨天")});
    EXPECT_TRUE(
        strayFiles({QStringLiteral("live.mdb"), QStringLiteral("saved.mdb"), QStringLiteral("hot.mdb")})
            .isEmpty());
}

TEST_F(DatabaseFileTest, AFailedRestoreLeavesTheLiveFileAndItsJournalsAsTheyWere) {
    const QString live = makeDatabase(QStringLiteral("live.mdb"), {QStringLiteral("今天")});
    const QString saved = makeDatabase(QStringLiteral("saved.mdb"), QStringList(40, QStringLiteral("昨天")));
    // A 512-byte journal written by hand. Whichever injected fault stops the restore, this journal
    // must remain byte for byte.
    writeFile(live + QStringLiteral("-journal"), QByteArray(512, 'j'));
    const QByteArray liveBefore = contentOf(live);
    for (const auto& [fault, afterBytes] :
         {std::pair{Fault::DiskFull, qint64(4096)}, {Fault::RenameRefused, 0}}) {
        cw::FileFaults::inject(fault, afterBytes);
        EXPECT_FALSE(DatabaseFile::restore(saved, live, kSchema).isOk());
        cw::FileFaults::clear();
        EXPECT_EQ(contentOf(live), liveBefore);
        EXPECT_EQ(contentOf(live + QStringLiteral("-journal")), QByteArray(512, 'j'));
        EXPECT_TRUE(strayFiles({QStringLiteral("live.mdb"), QStringLiteral("live.mdb-journal"),
                                QStringLiteral("saved.mdb")})
                        .isEmpty());
    }
}

TEST_F(DatabaseFileTest, ALiveFileOpenElsewhereIsNotReplaced) {
    const QString live = makeDatabase(QStringLiteral("live.mdb"), {QStringLiteral("今天")});
    const QString saved = makeDatabase(QStringLiteral("saved.mdb"), {QStringLiteral("昨天")});
    cw::FileLock reader;
    ASSERT_TRUE(reader.tryLock(live, cw::FileLock::Mode::Shared));
    EXPECT_FALSE(DatabaseFile::restore(saved, live, kSchema).isOk());
    // Compaction is refused under the same shared lock. The second argument names the rebuilt
    // file, placed in the live file's folder.
    EXPECT_FALSE(DatabaseFile::compact(live, path(QStringLiteral("~ACPXXXXXX"))).isOk());
    EXPECT_EQ(entriesOf(live), QStringList{QStringLiteral("今天")});
}

TEST_F(DatabaseFileTest, CompactionGivesFreePagesBackAndKeepsTheRows) {
    const QString live = makeDatabase(QStringLiteral("live.mdb"), QStringList(200, QStringLiteral("去")));
    // Deleting every row leaves free pages that the file keeps. The engine's default auto_vacuum
    // is off, so the size only drops once the file is compacted. The one remaining row has no
    // filler.
    execOn(live, QStringLiteral("DELETE FROM entries; INSERT INTO entries (text) VALUES ('留');"));
    const qint64 before = QFileInfo(live).size();
    ASSERT_TRUE(DatabaseFile::compact(live, path(QStringLiteral("~ACPXXXXXX"))).isOk());
    EXPECT_LT(QFileInfo(live).size(), before);
    EXPECT_EQ(entriesOf(live), QStringList{QStringLiteral("留")});
    // The rebuilt file took the live file's name, and no other file stays.
    EXPECT_TRUE(strayFiles({QStringLiteral("live.mdb")}).isEmpty());
}

TEST_F(DatabaseFileTest, TheSchemaVersionIsReadWithoutWriting) {
    const QString current = makeDatabase(QStringLiteral("current.mdb"), {QStringLiteral("今")}, 2);
    const QString newer = makeDatabase(QStringLiteral("newer.mdb"), {QStringLiteral("未来")}, 3);
    const QByteArray newerBefore = contentOf(newer);
    EXPECT_TRUE(DatabaseFile::checkNotNewer(current, 2).isOk());
    const cw::Status refused = DatabaseFile::checkNotNewer(newer, 2);
    EXPECT_FALSE(refused.isOk());
    EXPECT_TRUE(refused.message().contains(QStringLiteral("新版本")));
    // The newer file's bytes are unchanged, so reading its version wrote nothing.
    EXPECT_EQ(contentOf(newer), newerBefore);
    // What cannot be read is for the opening to report.
    EXPECT_TRUE(DatabaseFile::checkNotNewer(path(QStringLiteral("missing.mdb")), 2).isOk());
}

} // namespace

TEST_F(DatabaseFileTest, ASnapshotIsTheFileAsItIsAndTakesItsNameOnlyWhenWhole) {
    const QString live = makeDatabase(QStringLiteral("live.mdb"), QStringList(30, QStringLiteral("今天")), 2);
    const QString target = path(QStringLiteral("copy.mdb"));
    ASSERT_TRUE(DatabaseFile::snapshot(live, target).isOk());
    // A snapshot of a file with no pending write is a byte-for-byte copy.
    EXPECT_EQ(contentOf(target), contentOf(live));
    EXPECT_TRUE(strayFiles({QStringLiteral("live.mdb"), QStringLiteral("copy.mdb")}).isEmpty());
    // Removing the copy lets the checks at the end show that none of the failing snapshots below
    // created the target.
    ASSERT_TRUE(QFile::remove(target));

    // A write under way in another connection, its pages already in the file: no half-written copy.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(live).constData(), &writer), SQLITE_OK);
    // With a one-page cache, the uncommitted update spills into live.mdb while its journal holds
    // the originals, so the file on disk is half a write.
    sqlite3_exec(writer, "PRAGMA cache_size=1; BEGIN; UPDATE entries SET filler = printf('%0900d', 2);",
                 nullptr, nullptr, nullptr);
    EXPECT_FALSE(DatabaseFile::snapshot(live, target).isOk());
    // The rollback restores live.mdb before the fault cases run, so those fail only because of the
    // injected fault.
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);

    for (const auto& [fault, afterBytes] :
         {std::pair{Fault::DiskFull, qint64(8192)}, {Fault::NoPermission, 0}, {Fault::RenameRefused, 0}}) {
        cw::FileFaults::inject(fault, afterBytes);
        EXPECT_FALSE(DatabaseFile::snapshot(live, target).isOk());
        cw::FileFaults::clear();
    }
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(strayFiles({QStringLiteral("live.mdb")}).isEmpty());
}

// In a file with a write-ahead log the newest rows may live in the log alone.
TEST_F(DatabaseFileTest, ASnapshotOfAFileWithAWriteAheadLogHoldsTheRowsOfTheLog) {
    const QString live = makeDatabase(QStringLiteral("live.mdb"), {QStringLiteral("旧")});
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(live).constData(), &writer), SQLITE_OK);
    // Turning automatic checkpoints off keeps the new row in the -wal file only, and not in the
    // main file.
    ASSERT_EQ(sqlite3_exec(writer,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                           "INSERT INTO entries (text) VALUES ('新');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const QString target = path(QStringLiteral("copy.mdb"));
    // Taken before the writer closes, because closing the last connection checkpoints the log into
    // the main file and would hide what this test checks.
    EXPECT_TRUE(DatabaseFile::snapshot(live, target).isOk());
    sqlite3_close(writer);
    EXPECT_EQ(entriesOf(target), (QStringList{QStringLiteral("旧"), QStringLiteral("新")}));
}

// A crash in the middle of a write left a journal: the file alone is half a write, and rolling
// the journal back is for the next connection that writes, not for a copy.
TEST_F(DatabaseFileTest, ASnapshotRefusesAFileWithAJournalToRollBackAndLeavesBothAlone) {
    const QString live = makeDatabase(QStringLiteral("live.mdb"), QStringList(30, QStringLiteral("今天")));
    giveHotJournal(live);
    const QByteArray liveBefore = contentOf(live);
    const QByteArray journalBefore = contentOf(live + QStringLiteral("-journal"));
    // Taking the snapshot must not roll the journal back itself. Both the file and its journal
    // keep their bytes.
    EXPECT_FALSE(DatabaseFile::snapshot(live, path(QStringLiteral("copy.mdb"))).isOk());
    EXPECT_EQ(contentOf(live), liveBefore);
    EXPECT_EQ(contentOf(live + QStringLiteral("-journal")), journalBefore);
    EXPECT_TRUE(strayFiles({QStringLiteral("live.mdb"), QStringLiteral("live.mdb-journal"),
                            QStringLiteral("hot.mdb")})
                    .isEmpty());
}

// A copy of the books is for their owner alone, whatever the folder's usual permissions.
TEST_F(DatabaseFileTest, ASnapshotIsReadableByItsOwnerAlone) {
    const QString live = makeDatabase(QStringLiteral("live.mdb"), {QStringLiteral("今天")});
    // The live file is made readable by group and others, so the copy's permissions cannot have
    // come from it.
    ASSERT_TRUE(QFile::setPermissions(live, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                QFile::ReadOther));
    const QString target = path(QStringLiteral("copy.mdb"));
    ASSERT_TRUE(DatabaseFile::snapshot(live, target).isOk());
    // Qt's ReadUser and WriteUser describe the current user and would match the owner bits, so
    // they are masked out. What remains must be owner read and write with no group, other or
    // execute bits.
    EXPECT_EQ(QFile::permissions(target) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
}
