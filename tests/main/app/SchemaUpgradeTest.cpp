// The schema step to version 2: books of version 1 get what the statement import keeps at their
// first open, in one transaction; current books are not written to; newer ones are refused.
#include "main/app/SchemaUpgrade.h"
#include "main/app/DatabaseSchema.h"
#include "main/app/uDm.h"
#include "platform/data/DatabaseFile.h"
#include "tests/support/Files.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempInstall.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using cw::test::columnOn;

int versionOf(const QString& path) {
    int version = -1;
    EXPECT_TRUE(cw::data::DatabaseFile::readVersion(path, &version).isOk());
    return version;
}

// What version 2 brought, as the file declares it: the same in a new book and an upgraded one.
const char kImportSchema[] = "select sql from sqlite_master where name like 'Import%' order by name";

// A book as version 1 left it: the starter's tables without the import's, with entries in it.
void makeVersion1(const QString& path) {
    cw::test::execOn(path,
                     QStringLiteral("DROP TABLE ImportedRow; DROP TABLE ImportBatch; PRAGMA user_version = 1;"
                                    "INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy) "
                                    "VALUES (11, '2023-05-01', 12.5, 0, 0, 0, '旧账');"));
}

TEST(SchemaUpgrade, AVersion1BookIsUpgradedAtItsFirstOpenAndKeepsItsData) {
    cw::test::TempInstall install;
    const QStringList starterSchema = columnOn(install.databasePath(), kImportSchema);
    ASSERT_EQ(starterSchema.size(), 3) << "two tables and the key's index";
    makeVersion1(install.databasePath());
    ASSERT_EQ(versionOf(install.databasePath()), 1);

    {
        Tfmdm dm;
        ASSERT_TRUE(dm.openStatus().isOk()) << dm.openStatus().message().toStdString();
    }
    EXPECT_EQ(versionOf(install.databasePath()), kSchemaVersion);
    EXPECT_EQ(columnOn(install.databasePath(), kImportSchema), starterSchema);
    EXPECT_EQ(columnOn(install.databasePath(), "select zy || '|' || jf from jz"),
              QStringList{QStringLiteral("旧账|12.5")});
    EXPECT_TRUE(cw::data::DatabaseFile::validate(install.databasePath(), ProgramSchema()).isOk());

    // A book at the current version is not written to: not even its change counter moves.
    const QByteArray upgraded = cw::test::contentOf(install.databasePath());
    {
        Tfmdm dm;
        ASSERT_TRUE(dm.openStatus().isOk());
        ASSERT_TRUE(UpgradeSchema(dm.SysConn).isOk());
    }
    EXPECT_EQ(cw::test::contentOf(install.databasePath()), upgraded);
}

// A step that cannot complete leaves the book at its version, with nothing of the step in it,
// and the program does not open it.
TEST(SchemaUpgrade, AFailedStepLeavesTheBookAsItWas) {
    cw::test::TempInstall install;
    makeVersion1(install.databasePath());
    // In the way of the step's second table.
    install.exec(
        QStringLiteral("CREATE TABLE ImportedRow (x TEXT); INSERT INTO ImportedRow VALUES ('在此');"));
    const char kEverything[] =
        "select type || ' ' || name || ' ' || ifnull(sql, '') from sqlite_master order by name";
    const QStringList before = columnOn(install.databasePath(), kEverything);

    Tfmdm dm;
    ASSERT_FALSE(dm.openStatus().isOk());
    EXPECT_TRUE(dm.openStatus().message().contains(QStringLiteral("升级")))
        << dm.openStatus().message().toStdString();
    EXPECT_TRUE(dm.openStatus().message().contains(QStringLiteral("main.mdb")));
    EXPECT_FALSE(dm.SysConn->isOpen());
    EXPECT_EQ(columnOn(install.databasePath(), kEverything), before);
    EXPECT_EQ(versionOf(install.databasePath()), 1);
    EXPECT_EQ(columnOn(install.databasePath(), "select x from ImportedRow"),
              QStringList{QStringLiteral("在此")});
    EXPECT_EQ(columnOn(install.databasePath(), "select zy from jz"), QStringList{QStringLiteral("旧账")});
}

TEST(SchemaUpgrade, ABookOfANewerVersionIsRefusedUntouched) {
    cw::test::TempInstall install;
    install.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion + 1));
    const QByteArray before = cw::test::contentOf(install.databasePath());
    Tfmdm dm;
    EXPECT_FALSE(dm.openStatus().isOk());
    EXPECT_TRUE(dm.openStatus().message().contains(QStringLiteral("新版本")));
    EXPECT_EQ(cw::test::contentOf(install.databasePath()), before);
}

} // namespace
