#include "main/maintenance/AutoBackup.h"
#include "main/app/DatabaseSchema.h"
#include "main/ProgramEntry.h"
#include "main/shell/uMain.h"
#include "platform/core/Clock.h"
#include "platform/core/FileFaults.h"
#include "platform/core/FileLock.h"
#include "platform/core/InstanceRegistry.h"
#include "platform/data/DatabaseFile.h"
#include "platform/web/PlainWebPane.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/Files.h"
#include "tests/support/TempInstall.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using AutoBackup::Outcome;

using cw::test::contentOf;

// Every file of a folder, hidden ones too, with its bytes.
QMap<QString, QByteArray> filesOf(const QString& folder) {
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        files.insert(name, contentOf(dir.filePath(name)));
    return files;
}

QStringList copies() {
    return QDir(AutoBackup::folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The bank names stored in a database file, read without the program's connection.
QStringList banksIn(const QString& path) {
    QStringList banks;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT yh FROM yh ORDER BY ID", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        banks << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return banks;
}

// A fresh installation; the program, when a test runs it, with the light web pane and a registry
// of its own.
class AutoBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        cw::MessageBox::clearShown();
        cw::WebPane::setFactory([](QWidget* parent) { return new cw::PlainWebPane(parent); });
        cw::InstanceRegistry::setRootOverride(registry.path());
    }
    void TearDown() override {
        cw::FileFaults::clear();
        cw::WebPane::setFactory({});
        cw::InstanceRegistry::setRootOverride(QString());
    }

    // The clock at 2026-03-01 10:00:00 plus `seconds`.
    static void at(int seconds) {
        cw::Clock::pin(QDateTime(QDate(2026, 3, 1), QTime(10, 0)).addSecs(seconds));
    }
    void change(const QString& bank = QStringLiteral("新银行")) const {
        install.exec(QStringLiteral("INSERT INTO yh (yh) VALUES ('%1')").arg(bank));
    }
    // One end of the program and the check of the next start.
    static Outcome endThenStart(int keep) {
        const Outcome outcome = AutoBackup::atExit(keep);
        AutoBackup::checkNewCopies();
        return outcome;
    }
    // The same after a change, at `seconds`.
    Outcome endAfterChange(int seconds, int keep) const {
        change(QStringLiteral("银行%1").arg(seconds));
        at(seconds);
        return endThenStart(keep);
    }

    QTemporaryDir registry;
    cw::test::TempInstall install;
};

TEST_F(AutoBackupTest, ACopyIsMadeAtTheEndOnlyWhenTheDatabaseChanged) {
    at(0);
    ASSERT_EQ(AutoBackup::atExit(10), Outcome::Made) << "no copy yet";
    // Until a start has checked it, the copy says so in its name.
    ASSERT_EQ(copies(), QStringList{QStringLiteral("main-20260301-100000.mdb.unchecked")});
    EXPECT_EQ(contentOf(AutoBackup::folder() + copies().first()), contentOf(install.databasePath()));
    at(30);
    EXPECT_EQ(AutoBackup::atExit(10), Outcome::Unchanged) << "an unchecked copy is the database as it is too";
    {
        cw::FileLock otherStart;
        ASSERT_TRUE(otherStart.tryLock(AutoBackup::folder(), cw::FileLock::Mode::Exclusive));
        AutoBackup::checkNewCopies();
        EXPECT_EQ(copies(), QStringList{QStringLiteral("main-20260301-100000.mdb.unchecked")})
            << "left to the start that is checking them";
    }
    AutoBackup::checkNewCopies();
    ASSERT_EQ(copies(), QStringList{QStringLiteral("main-20260301-100000.mdb")});
    const QString first = AutoBackup::folder() + copies().first();
    EXPECT_EQ(contentOf(first), contentOf(install.databasePath()));
    EXPECT_TRUE(cw::data::DatabaseFile::validate(first, ProgramSchema()));
    EXPECT_EQ(AutoBackup::takeFailure(), QString());

    at(60);
    EXPECT_EQ(AutoBackup::atExit(10), Outcome::Unchanged);
    // Reading the database is no change either.
    EXPECT_FALSE(banksIn(install.databasePath()).isEmpty());
    EXPECT_EQ(AutoBackup::atExit(10), Outcome::Unchanged);
    EXPECT_EQ(copies().size(), 1);

    change();
    at(120);
    ASSERT_EQ(endThenStart(10), Outcome::Made);
    EXPECT_EQ(copies(), (QStringList{QStringLiteral("main-20260301-100000.mdb"),
                                     QStringLiteral("main-20260301-100200.mdb")}));
    EXPECT_TRUE(banksIn(AutoBackup::folder() + QStringLiteral("main-20260301-100200.mdb"))
                    .contains(QStringLiteral("新银行")));
    EXPECT_FALSE(banksIn(first).contains(QStringLiteral("新银行")));

    // The last copy deleted by hand: the database is no longer backed up as it is.
    ASSERT_TRUE(QFile::remove(AutoBackup::folder() + QStringLiteral("main-20260301-100200.mdb")));
    at(180);
    EXPECT_EQ(endThenStart(10), Outcome::Made);
    EXPECT_TRUE(copies().contains(QStringLiteral("main-20260301-100300.mdb")));

    // A database put in place whole (a restore) counts as a change.
    ASSERT_TRUE(cw::data::DatabaseFile::restore(first, install.databasePath(), ProgramSchema()));
    at(240);
    EXPECT_EQ(endThenStart(10), Outcome::Made);
    EXPECT_TRUE(copies().contains(QStringLiteral("main-20260301-100400.mdb")));
}

TEST_F(AutoBackupTest, RotationKeepsExactlyTheNewestCopiesAndNoOtherFileIsTouched) {
    for (const int keep : {1, 3}) {
        SCOPED_TRACE(keep);
        cw::test::TempInstall fresh;
        ASSERT_TRUE(QDir().mkpath(AutoBackup::folder()));
        // Files of the person's own, some of them close to the copies' names.
        const QStringList others{QStringLiteral("main.mdb"),
                                 QStringLiteral("Main-20200101-000000.mdb"),
                                 QStringLiteral("main-20200101-000000.mdb.bak"),
                                 QStringLiteral("main-2020.mdb"),
                                 QStringLiteral("main-20200101-000000-x.mdb"),
                                 QStringLiteral("notes.txt")};
        for (const QString& name : others) {
            QFile file(AutoBackup::folder() + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("mine");
        }
        // A copy of an earlier year is the oldest of them all.
        ASSERT_TRUE(QFile::copy(fresh.databasePath(),
                                AutoBackup::folder() + QStringLiteral("main-20200101-000000.mdb")));

        QStringList made;
        for (int end = 0; end < keep + 3; ++end) {
            fresh.exec(QStringLiteral("INSERT INTO yh (yh) VALUES ('银行%1')").arg(end));
            at(end * 3600);
            ASSERT_EQ(endThenStart(keep), Outcome::Made);
            made << QStringLiteral("main-%1.mdb")
                        .arg(QDateTime(QDate(2026, 3, 1), QTime(10, 0))
                                 .addSecs(end * 3600)
                                 .toString(QStringLiteral("yyyyMMdd-HHmmss")));
            QStringList expected = others + made.mid(std::max<qsizetype>(0, made.size() - keep));
            if (end + 1 < keep)
                expected << QStringLiteral("main-20200101-000000.mdb");
            expected.sort();
            EXPECT_EQ(copies(), expected) << "after end " << end;
        }
    }
}

TEST_F(AutoBackupTest, CopiesWithinOneSecondOrAfterTheClockWentBackAreKept) {
    at(0);
    EXPECT_EQ(endThenStart(2), Outcome::Made);
    EXPECT_EQ(endAfterChange(0, 2), Outcome::Made);
    EXPECT_EQ(copies(), (QStringList{QStringLiteral("main-20260301-100000-2.mdb"),
                                     QStringLiteral("main-20260301-100000.mdb")}));
    // The third within the second pushes out the first, not the second.
    EXPECT_EQ(endAfterChange(0, 2), Outcome::Made);
    EXPECT_EQ(copies(), (QStringList{QStringLiteral("main-20260301-100000-2.mdb"),
                                     QStringLiteral("main-20260301-100000-3.mdb")}));
    // A clock set back a day: the copy just made stays, the oldest other goes.
    EXPECT_EQ(endAfterChange(-86400, 2), Outcome::Made);
    EXPECT_EQ(copies(), (QStringList{QStringLiteral("main-20260228-100000.mdb"),
                                     QStringLiteral("main-20260301-100000-3.mdb")}));
}

TEST_F(AutoBackupTest, TheNumberToKeepComesFromTheSettingAndZeroTurnsTheCopiesOff) {
    const struct {
        const char* text;
        int keep;
    } cases[] = {{"", 10},    {"10", 10},  {" 3 ", 3},          {"0", 0},  {"1", 1}, {"-1", 10},
                 {"abc", 10}, {"2.5", 10}, {"99999999999", 10}, {"５", 10}};
    for (const auto& c : cases)
        EXPECT_EQ(AutoBackup::keepFromText(QString::fromUtf8(c.text)), c.keep) << c.text;

    at(0);
    ASSERT_EQ(endThenStart(10), Outcome::Made);
    ASSERT_EQ(endAfterChange(60, 10), Outcome::Made);
    const QMap<QString, QByteArray> before = filesOf(AutoBackup::folder());
    const QByteArray state = contentOf(install.folder() + QStringLiteral("data/autobackup.state"));
    EXPECT_EQ(endAfterChange(120, 0), Outcome::Off);
    EXPECT_EQ(filesOf(AutoBackup::folder()), before);
    EXPECT_EQ(contentOf(install.folder() + QStringLiteral("data/autobackup.state")), state);
    // Turned on again, the change that was not copied is.
    at(180);
    EXPECT_EQ(AutoBackup::atExit(10), Outcome::Made);
}

// Two copies from earlier ends and a change since; then an end whose copy fails.
class FailingBackupTest : public AutoBackupTest {
protected:
    void SetUp() override {
        AutoBackupTest::SetUp();
        at(0);
        ASSERT_EQ(endThenStart(2), Outcome::Made);
        ASSERT_EQ(endAfterChange(60, 2), Outcome::Made);
        change(QStringLiteral("未备份的银行"));
        live = contentOf(install.databasePath());
        older = filesOf(AutoBackup::folder());
        ASSERT_EQ(older.size(), 2);
        at(120);
    }
    void expectNothingTouched() const {
        EXPECT_EQ(contentOf(install.databasePath()), live);
        EXPECT_EQ(filesOf(AutoBackup::folder()), older) << "the older copies as they were, no temporary file";
        const QStringList data = QDir(install.folder() + QStringLiteral("data"))
                                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(data, (QStringList{QStringLiteral("autobackup.state"), QStringLiteral("backup"),
                                     QStringLiteral("main.mdb")}));
    }
    // The end after the failure, with nothing changed since: the copy is due all the same.
    void expectRetried() const {
        at(180);
        EXPECT_EQ(endThenStart(2), Outcome::Made);
        const QStringList now = copies();
        ASSERT_EQ(now.size(), 2);
        EXPECT_EQ(now.last(), QStringLiteral("main-20260301-100300.mdb"));
        EXPECT_TRUE(banksIn(AutoBackup::folder() + now.last()).contains(QStringLiteral("未备份的银行")));
    }

    QByteArray live;
    QMap<QString, QByteArray> older;
};

// The starter database takes more than a few pages; the note of the failure fits.
constexpr qint64 kRoomForTheNote = 8192;

TEST_F(FailingBackupTest, AFullDiskIsToldOnceAtTheNextStartAndTheCopyTriedAgain) {
    cw::FileFaults::inject(cw::FileFaults::Fault::DiskFull, kRoomForTheNote);
    EXPECT_EQ(AutoBackup::atExit(2), Outcome::Failed);
    cw::FileFaults::clear();
    expectNothingTouched();

    const QString told = AutoBackup::takeFailure();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(QDir::cleanPath(AutoBackup::folder()))))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("磁盘空间不足"))) << told.toStdString();
    EXPECT_EQ(AutoBackup::takeFailure(), QString()) << "told once";
    expectRetried();
}

TEST_F(FailingBackupTest, RefusedWritesLeaveEverythingAsItWasAndTheCopyIsTriedAgain) {
    // These faults refuse every file, the note of the failure too: what remains is the copy
    // still being due.
    for (const auto fault : {cw::FileFaults::Fault::NoPermission, cw::FileFaults::Fault::RenameRefused,
                             cw::FileFaults::Fault::DiskFull}) {
        SCOPED_TRACE(int(fault));
        cw::FileFaults::inject(fault);
        EXPECT_EQ(AutoBackup::atExit(2), Outcome::Failed);
        cw::FileFaults::clear();
        expectNothingTouched();
    }
    expectRetried();
}

TEST_F(FailingBackupTest, AFolderThatCannotBeMadeIsToldByTheNextStartInOneWarning) {
    ASSERT_TRUE(QDir(AutoBackup::folder()).removeRecursively());
    {
        QFile blocker(install.folder() + QStringLiteral("data/backup"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    live = contentOf(install.databasePath());
    EXPECT_EQ(AutoBackup::atExit(2), Outcome::Failed);
    EXPECT_EQ(contentOf(install.databasePath()), live);

    for (const int start : {1, 2}) {
        ProgramEntry entry;
        ASSERT_TRUE(entry.start());
        const QList<cw::MessageRequest>& boxes = cw::MessageBox::shown();
        if (start == 2) {
            EXPECT_TRUE(boxes.isEmpty()) << "told once";
            break;
        }
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes.first().caption, QStringLiteral("警告"));
        EXPECT_EQ(boxes.first().icon, cw::MessageIcon::Warning);
        EXPECT_TRUE(
            boxes.first().text.contains(QDir::toNativeSeparators(QDir::cleanPath(AutoBackup::folder()))));
        EXPECT_TRUE(boxes.first().text.contains(QStringLiteral("无法建立这个文件夹")));
        cw::MessageBox::clearShown();
    }
}

// The copy of the last end damaged before the next start: left empty by a power cut before the
// disk had it, or with a page garbled on its way there.
TEST_F(FailingBackupTest, ACopyThatFailsItsCheckIsRemovedAndToldByTheNextStart) {
    const struct {
        const char* what;
        qint64 from;
        qint64 size;
    } damages[] = {{"emptied", 0, -1}, {"second page garbled", 4096, 4096}};
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        ASSERT_EQ(AutoBackup::atExit(2), Outcome::Made);
        const QString waiting = AutoBackup::folder() + QStringLiteral("main-20260301-100200.mdb.unchecked");
        {
            QFile file(waiting);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            if (damage.size < 0) {
                ASSERT_TRUE(file.resize(0));
            } else {
                ASSERT_TRUE(file.seek(damage.from));
                file.write(QByteArray(damage.size, char(0xa5)));
            }
        }
        ProgramEntry entry;
        ASSERT_TRUE(entry.start());
        const QList<cw::MessageRequest>& boxes = cw::MessageBox::shown();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes.first().text.contains(QStringLiteral("没能自动备份")));
        EXPECT_TRUE(
            boxes.first().text.contains(QDir::toNativeSeparators(QDir::cleanPath(AutoBackup::folder()))));
        cw::MessageBox::clearShown();
        expectNothingTouched();
    }
    EXPECT_EQ(AutoBackup::takeFailure(), QString()) << "told once";
    expectRetried();
}

// The program as a person ends it: the main window closed and the question answered Yes.
class EndOfProgramTest : public AutoBackupTest {
protected:
    static int runAndClose() {
        ProgramEntry entry;
        EXPECT_TRUE(entry.start());
        QTimer::singleShot(0, [] {
            cw::MessageBox::setNextAnswer(cw::MessageAnswer::Yes);
            fmMain_TY->close();
        });
        return entry.exec();
    }
};

TEST_F(EndOfProgramTest, ClosingTheMainWindowBacksUpTheChangedDatabase) {
    at(0);
    EXPECT_EQ(runAndClose(), 0);
    EXPECT_EQ(copies(), QStringList{QStringLiteral("main-20260301-100000.mdb.unchecked")});
    EXPECT_EQ(contentOf(AutoBackup::folder() + copies().first()), contentOf(install.databasePath()));

    // The next start checks it; a run that changed nothing makes no copy.
    at(60);
    EXPECT_EQ(runAndClose(), 0);
    EXPECT_EQ(copies(), QStringList{QStringLiteral("main-20260301-100000.mdb")});

    install.exec(QStringLiteral("INSERT INTO Setting (Name, Value) VALUES ('AutoBackupKeep', '0')"));
    at(120);
    EXPECT_EQ(runAndClose(), 0);
    EXPECT_EQ(copies().size(), 1) << "0 turns the copies off";

    install.exec(QStringLiteral("UPDATE Setting SET Value = '1' WHERE Name = 'AutoBackupKeep'"));
    at(180);
    EXPECT_EQ(runAndClose(), 0);
    EXPECT_EQ(copies(), (QStringList{QStringLiteral("main-20260301-100000.mdb"),
                                     QStringLiteral("main-20260301-100300.mdb.unchecked")}));

    // An end that is not normal (the connection lost) makes no copy; its start checked the last
    // one and kept only that.
    change();
    ProgramEntry entry;
    ASSERT_TRUE(entry.start());
    QTimer::singleShot(0, [] { QApplication::exit(1); });
    EXPECT_EQ(entry.exec(), 1);
    EXPECT_EQ(copies(), QStringList{QStringLiteral("main-20260301-100300.mdb")});
}

} // namespace
