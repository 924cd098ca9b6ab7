// Replacing files: a reader sees the old file or the whole new one. Failures are made through
// the fault seam at every step a real disk can fail.
#include "platform/core/AtomicFile.h"
#include "platform/core/FileFaults.h"
#include "platform/core/FileLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using cw::AtomicWriter;
using cw::FileFaults::Fault;

// The literal keeps its embedded zero byte in its length, so a copy that stopped at a NUL would
// show up as a mismatch.
const QByteArray kOld = QByteArrayLiteral("the old content\n\0with a zero byte\n");

QByteArray bytes(qint64 size, char fill) {
    return QByteArray(size, fill);
}

class AtomicFileTest : public ::testing::Test {
protected:
    // Clearing the injected faults keeps a fault from one test from reaching the next.
    void TearDown() override { cw::FileFaults::clear(); }

    QString path(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }
    void put(const QString& name, const QByteArray& content) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // An unreadable or absent file reads as "<missing>", which differs from any real content, even
    // empty content.
    QByteArray read(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Every entry of the folder, hidden ones too: a temporary file left behind shows here.
    QStringList entries() const {
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Only the permission bits are kept (07777), not the file-type bits. If stat fails, the zeroed
    // struct gives 0.
    static mode_t modeOf(const QString& file) {
        struct stat st {};
        ::stat(QFile::encodeName(file).constData(), &st);
        return st.st_mode & 07777;
    }

    // Each test gets a fresh temporary folder, so entries() sees only what that test made.
    QTemporaryDir m_dir;
};

// 6 + 6 = 12 bytes are counted before the commit, yet nothing exists at the target until the
// commit. After both commits only the two targets remain, with no temporary file left.
TEST_F(AtomicFileTest, WritesANewFileAndReplacesAnOldOne) {
    AtomicWriter fresh(path(QStringLiteral("new.dat")));
    ASSERT_TRUE(fresh.open().isOk());
    ASSERT_TRUE(fresh.write(QByteArrayLiteral("first ")).isOk());
    ASSERT_TRUE(fresh.write(QByteArrayLiteral("second")).isOk());
    EXPECT_EQ(fresh.written(), 12);
    EXPECT_EQ(read(QStringLiteral("new.dat")), "<missing>") << "nothing is in place before the commit";
    ASSERT_TRUE(fresh.commit().isOk());
    EXPECT_EQ(read(QStringLiteral("new.dat")), "first second");

    put(QStringLiteral("old.dat"), kOld);
    AtomicWriter replacing(path(QStringLiteral("old.dat")));
    ASSERT_TRUE(replacing.open().isOk());
    ASSERT_TRUE(replacing.write(bytes(100000, 'x')).isOk());
    EXPECT_EQ(read(QStringLiteral("old.dat")), kOld) << "readers see the old file until the commit";
    ASSERT_TRUE(replacing.commit().isOk());
    EXPECT_EQ(read(QStringLiteral("old.dat")), bytes(100000, 'x'));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("new.dat"), QStringLiteral("old.dat")}));
}

// afterBytes is how many bytes pass before the fault strikes; 0 makes the first step fail.
struct FaultCase {
    const char* name;
    Fault fault;
    qint64 afterBytes;
};

class AtomicFileFaults : public AtomicFileTest, public ::testing::WithParamInterface<FaultCase> {};

// Four chunks of 4096 bytes; the disk fills up in the middle of the third.
TEST_P(AtomicFileFaults, AFailedWriteLeavesTheTargetAsItWasAndNoTemporaryFile) {
    put(QStringLiteral("target.dat"), kOld);
    cw::FileFaults::inject(GetParam().fault, GetParam().afterBytes);
    cw::Status result = cw::Status::ok();
    {
        AtomicWriter writer(path(QStringLiteral("target.dat")));
        result = writer.open();
        // The loop stops at the first failing step, and the commit runs only if every write
        // succeeded. result ends up with the status of whichever step the fault hit.
        for (int chunk = 0; chunk < 4 && result; ++chunk)
            result = writer.write(bytes(4096, char('a' + chunk)));
        if (result)
            result = writer.commit();
        EXPECT_FALSE(result.isOk());
        // The target is checked while the writer still exists and again after its destructor has
        // run. The second check also confirms that no temporary file is left.
        EXPECT_EQ(read(QStringLiteral("target.dat")), kOld) << "while the failed writer still exists";
    }
    // The failure message has to name the target file, whichever step failed.
    EXPECT_TRUE(result.message().contains(QStringLiteral("target.dat"))) << qPrintable(result.message());
    EXPECT_EQ(read(QStringLiteral("target.dat")), kOld);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("target.dat")});
}

// Under the same faults, copyOver must leave both the source and the old target untouched, with no
// extra file in the folder.
TEST_P(AtomicFileFaults, AFailedCopyLeavesTheTargetAsItWas) {
    put(QStringLiteral("target.dat"), kOld);
    put(QStringLiteral("source.dat"), bytes(200000, 's'));
    cw::FileFaults::inject(GetParam().fault, GetParam().afterBytes);
    EXPECT_FALSE(
        cw::AtomicFile::copyOver(path(QStringLiteral("source.dat")), path(QStringLiteral("target.dat")))
            .isOk());
    EXPECT_EQ(read(QStringLiteral("target.dat")), kOld);
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("source.dat"), QStringLiteral("target.dat")}));
}

// The name lambda makes each case's name part of the test name, for example DiskFull.
INSTANTIATE_TEST_SUITE_P(Faults, AtomicFileFaults,
                         ::testing::Values(FaultCase{"DiskFull", Fault::DiskFull, 10000},
                                           FaultCase{"DiskFullAtOnce", Fault::DiskFull, 0},
                                           FaultCase{"NoPermission", Fault::NoPermission, 0},
                                           FaultCase{"RenameRefused", Fault::RenameRefused, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Destroying the writer without a commit leaves the target as it was and takes the temporary file
// away.
TEST_F(AtomicFileTest, AWriterGoingAwayWithoutCommitChangesNothing) {
    put(QStringLiteral("target.dat"), kOld);
    {
        AtomicWriter writer(path(QStringLiteral("target.dat")));
        ASSERT_TRUE(writer.open().isOk());
        ASSERT_TRUE(writer.write(bytes(5000, 'n')).isOk());
    }
    EXPECT_EQ(read(QStringLiteral("target.dat")), kOld);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("target.dat")});
}

// A replaced file keeps the target's mode, 0640 here, not the mode a new file would get. copyOver
// likewise keeps the target's 0600 rather than the source's.
TEST_F(AtomicFileTest, AReplacedFileKeepsItsPermissions) {
    put(QStringLiteral("private.dat"), kOld);
    ASSERT_EQ(::chmod(QFile::encodeName(path(QStringLiteral("private.dat"))).constData(), 0640), 0);
    AtomicWriter writer(path(QStringLiteral("private.dat")));
    ASSERT_TRUE(writer.open().isOk());
    ASSERT_TRUE(writer.write(QByteArrayLiteral("new")).isOk());
    ASSERT_TRUE(writer.commit().isOk());
    EXPECT_EQ(modeOf(path(QStringLiteral("private.dat"))), mode_t(0640));

    put(QStringLiteral("source.dat"), QByteArrayLiteral("copied"));
    ASSERT_EQ(::chmod(QFile::encodeName(path(QStringLiteral("private.dat"))).constData(), 0600), 0);
    ASSERT_TRUE(
        cw::AtomicFile::copyOver(path(QStringLiteral("source.dat")), path(QStringLiteral("private.dat")))
            .isOk());
    EXPECT_EQ(read(QStringLiteral("private.dat")), "copied");
    EXPECT_EQ(modeOf(path(QStringLiteral("private.dat"))), mode_t(0600));
}

// A private copy stays private whatever it replaces; a commit that leaves the sync to the reader
// still puts the whole content in place and leaves nothing else behind.
TEST_F(AtomicFileTest, AnOwnerOnlyFileIsPrivateAndALaterSyncStillCommitsTheWhole) {
    // The target starts at 0644, but an OwnerOnly writer makes it 0600 anyway. A commit with
    // Sync::Later still puts all 70000 bytes in place. The second writer commits without any write
    // and gives an empty file that is still 0600.
    put(QStringLiteral("copy.dat"), kOld);
    ASSERT_EQ(::chmod(QFile::encodeName(path(QStringLiteral("copy.dat"))).constData(), 0644), 0);
    AtomicWriter writer(path(QStringLiteral("copy.dat")), AtomicWriter::Access::OwnerOnly);
    ASSERT_TRUE(writer.open().isOk());
    ASSERT_TRUE(writer.write(bytes(70000, 'c')).isOk());
    ASSERT_TRUE(writer.commit(AtomicWriter::Sync::Later).isOk());
    EXPECT_EQ(read(QStringLiteral("copy.dat")), bytes(70000, 'c'));
    EXPECT_EQ(modeOf(path(QStringLiteral("copy.dat"))), mode_t(0600));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("copy.dat")});

    AtomicWriter fresh(path(QStringLiteral("fresh.dat")), AtomicWriter::Access::OwnerOnly);
    ASSERT_TRUE(fresh.open().isOk());
    ASSERT_TRUE(fresh.commit(AtomicWriter::Sync::Later).isOk());
    EXPECT_EQ(modeOf(path(QStringLiteral("fresh.dat"))), mode_t(0600));
}

// A refused rename leaves both files as they were. A successful move removes the source name and
// puts its content at the target.
TEST_F(AtomicFileTest, MoveOverPutsTheSourceInPlaceOrLeavesBothAsTheyWere) {
    put(QStringLiteral("target.dat"), kOld);
    put(QStringLiteral("source.dat"), QByteArrayLiteral("moved"));
    cw::FileFaults::inject(Fault::RenameRefused);
    EXPECT_FALSE(
        cw::AtomicFile::moveOver(path(QStringLiteral("source.dat")), path(QStringLiteral("target.dat")))
            .isOk());
    EXPECT_EQ(read(QStringLiteral("target.dat")), kOld);
    EXPECT_EQ(read(QStringLiteral("source.dat")), "moved");

    cw::FileFaults::clear();
    ASSERT_TRUE(
        cw::AtomicFile::moveOver(path(QStringLiteral("source.dat")), path(QStringLiteral("target.dat")))
            .isOk());
    EXPECT_EQ(read(QStringLiteral("target.dat")), "moved");
    EXPECT_EQ(entries(), QStringList{QStringLiteral("target.dat")});
}

} // namespace

namespace {

// What a writer cut off (a killed program) leaves goes at the next write of the same target,
// unless a running writer still holds it.
TEST_F(AtomicFileTest, TheNextWriteRemovesWhatACutOffWriteOfTheSameTargetLeft) {
    // Leftovers named after books.mdb, including their -journal and -wal companions, are expected
    // to go at the next write of books.mdb. The kept names each stand for a case that must survive
    // that sweep.
    put(QStringLiteral("books.mdb"), kOld);
    const QStringList cutOff = {QStringLiteral(".books.mdb.a1B2c3"),
                                QStringLiteral(".books.mdb.a1B2c3-journal"),
                                QStringLiteral(".books.mdb.zzzzzz-wal")};
    const QStringList kept = {
        QStringLiteral(".books.mdb.L1ve00"),         // a running writer holds it
        QStringLiteral(".books.mdb-journal.Aside1"), // a journal set aside, no copy of ours
        QStringLiteral(".other.mdb.a1B2c3"),         // a copy for another target
        QStringLiteral(".books.mdb.toolong1"),       // not a name a writer makes
        QStringLiteral("books.mdb.a1B2c3"),          // not hidden: the person's own file
    };
    for (const QString& name : cutOff + kept)
        put(name, "left");
    // An exclusive lock on the leftover stands for a writer that is still running.
    cw::FileLock live;
    ASSERT_TRUE(live.tryLock(path(QStringLiteral(".books.mdb.L1ve00")), cw::FileLock::Mode::Exclusive));

    // writeAll of books.mdb sweeps only books.mdb's own leftovers, so the copy for other.mdb is
    // still there afterwards.
    ASSERT_TRUE(cw::AtomicFile::writeAll(path(QStringLiteral("books.mdb")), "new").isOk());
    QStringList expected = kept;
    expected << QStringLiteral("books.mdb");
    expected.sort();
    QStringList left = entries();
    left.sort();
    EXPECT_EQ(left, expected);
    EXPECT_EQ(read(QStringLiteral("books.mdb")), QByteArray("new"));

    // Once its writer is gone, the next sweep of the folder takes it too.
    live.unlock();
    // The folder-wide sweep reports 2: the now-unlocked L1ve00 and the copy for other.mdb. The
    // set-aside journal, the over-long name and the non-hidden file stay.
    EXPECT_EQ(cw::AtomicFile::removeLeftovers(m_dir.path() + QStringLiteral("/.*.XXXXXX")), 2);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral(".books.mdb.L1ve00"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral(".other.mdb.a1B2c3"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral(".books.mdb-journal.Aside1"))));
}

// A writer at work keeps its temporary file to itself: a sweep meanwhile leaves it alone.
TEST_F(AtomicFileTest, ASweepLeavesTheFileOfAWriterAtWork) {
    // While the writer is open its temporary file is held, so the sweep removes 0 files and the
    // commit still succeeds.
    AtomicWriter writer(path(QStringLiteral("notes.txt")));
    ASSERT_TRUE(writer.open().isOk());
    ASSERT_TRUE(writer.write("half").isOk());
    EXPECT_EQ(cw::AtomicFile::removeLeftovers(m_dir.path() + QStringLiteral("/.*.XXXXXX")), 0);
    ASSERT_TRUE(writer.commit().isOk());
    EXPECT_EQ(read(QStringLiteral("notes.txt")), QByteArray("half"));
}

} // namespace
