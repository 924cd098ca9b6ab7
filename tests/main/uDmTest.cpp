/*
 * Checks that the data module Tfmdm, built inside a throwaway TempInstall, opens the program's
 * database and its password table. openStatus carries the outcome, and a missing file is reported
 * by its name. The table tblsyspass follows its connection: it closes when SysConn closes and
 * opens again when SysConn reopens. Each test makes its own install, so the 'secret' password or
 * the removed file stays within that test.
 */
#include "main/uDm.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempInstall.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(DataModule, OpensTheProgramsDatabaseAndThePasswordTable) {
    cw::test::TempInstall install;
    Tfmdm dm;
    ASSERT_TRUE(dm.openStatus().isOk()) << qPrintable(dm.openStatus().message());
    EXPECT_EQ(Tfmdm::databasePath(), install.databasePath());
    EXPECT_TRUE(dm.SysConn->isOpen());
    EXPECT_TRUE(dm.tblsyspass->isOpen());
    EXPECT_EQ(dm.tblsyspass->rowCount(), 1);
    EXPECT_EQ(dm.tblsyspass->fieldByName(QStringLiteral("pass")).asString(), QString());
}

TEST(DataModule, ReopeningTheConnectionReopensThePasswordTable) {
    cw::test::TempInstall install;
    // The password is changed before Tfmdm is built, so reading 'secret' after the reopen shows
    // that the table was read afresh from the database.
    install.exec(QStringLiteral("update pass set pass='secret'"));
    Tfmdm dm;
    dm.SysConn->close();
    EXPECT_FALSE(dm.tblsyspass->isOpen());
    ASSERT_TRUE(dm.SysConn->open().isOk());
    ASSERT_TRUE(dm.tblsyspass->isOpen());
    EXPECT_EQ(dm.tblsyspass->fieldByName(QStringLiteral("pass")).asString(), QStringLiteral("secret"));
}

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
