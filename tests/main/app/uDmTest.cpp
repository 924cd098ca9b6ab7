/*
 * Checks that the Tfmdm data module opens the temporary install's database together with its
 * password table, reopens that table along with the connection, copies the starter database in
 * only when none exists, and reports a missing database by its file name. Each test builds its own
 * TempInstall before Tfmdm, so databasePath and starterPath point into that install.
 */
#include "main/app/uDm.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempInstall.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

TEST(DataModule, OpensTheProgramsDatabaseAndThePasswordTable) {
    cw::test::TempInstall install;
    Tfmdm dm;
    ASSERT_TRUE(dm.openStatus().isOk()) << qPrintable(dm.openStatus().message());
    EXPECT_EQ(Tfmdm::databasePath(), install.databasePath());
    EXPECT_TRUE(dm.SysConn->isOpen());
    EXPECT_TRUE(dm.tblsyspass->isOpen());
    // A fresh install holds a single pass row whose password is empty.
    EXPECT_EQ(dm.tblsyspass->rowCount(), 1);
    EXPECT_EQ(dm.tblsyspass->fieldByName(QStringLiteral("pass")).asString(), QString());
}

TEST(DataModule, ReopeningTheConnectionReopensThePasswordTable) {
    cw::test::TempInstall install;
    install.exec(QStringLiteral("update pass set pass='secret'"));
    Tfmdm dm;
    // Closing the connection closes the table too; reopening the connection must bring the table
    // back with the value written before dm was built.
    dm.SysConn->close();
    EXPECT_FALSE(dm.tblsyspass->isOpen());
    ASSERT_TRUE(dm.SysConn->open().isOk());
    ASSERT_TRUE(dm.tblsyspass->isOpen());
    EXPECT_EQ(dm.tblsyspass->fieldByName(QStringLiteral("pass")).asString(), QStringLiteral("secret"));
}

// Opens the file read-only through sqlite directly and tries a select on the table. A file that
// fails to open or a select that fails both count as no table. The handle is closed even after a
// failed open, because sqlite may allocate it anyway.
bool hasTable(const QString& path, const char* table) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    const QByteArray sql = QByteArray("select 1 from ") + table;
    const bool found = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return found;
}

TEST(DataModule, AMissingDatabaseIsMadeFromTheStarterCopyAndAnExistingOneIsKept) {
    cw::test::TempInstall install;
    // The marker table goes only into the starter copy: it is dropped from the live file after
    // copying.
    install.exec(QStringLiteral("create table starter_only (x integer)"));
    ASSERT_TRUE(QFile::copy(install.databasePath(), Tfmdm::starterPath()));
    install.exec(QStringLiteral("drop table starter_only"));
    {
        Tfmdm dm;
        ASSERT_TRUE(dm.openStatus().isOk());
    }
    // The live database already exists, so Tfmdm must keep it rather than copy the starter over
    // it.
    EXPECT_FALSE(hasTable(install.databasePath(), "starter_only")) << "the database in use was replaced";

    // With the live file gone, the next Tfmdm must copy the starter in, marker table and all, and
    // leave the starter in place.
    ASSERT_TRUE(QFile::remove(install.databasePath()));
    {
        Tfmdm dm;
        ASSERT_TRUE(dm.openStatus().isOk()) << dm.openStatus().message().toStdString();
    }
    EXPECT_TRUE(hasTable(install.databasePath(), "starter_only"));
    EXPECT_TRUE(QFile::exists(Tfmdm::starterPath()));
}

// No starter copy exists here, so opening fails, the message names main.mdb, and both the
// connection and the table stay closed.
TEST(DataModule, AMissingDatabaseIsReportedByName) {
    cw::test::TempInstall install;
    ASSERT_TRUE(QFile::remove(install.databasePath()));
    Tfmdm dm;
    EXPECT_FALSE(dm.openStatus().isOk());
    EXPECT_TRUE(dm.openStatus().message().contains(QStringLiteral("main.mdb")));
    EXPECT_FALSE(dm.SysConn->isOpen());
    EXPECT_FALSE(dm.tblsyspass->isOpen());
}

} // namespace
