// The schema steps: books of versions 1 and 2 get what the later versions keep at their first
// open, each step in one transaction; current books are not written to; newer ones are refused.
#include "main/app/SchemaUpgrade.h"
#include "main/app/DatabaseSchema.h"
#include "main/app/uDm.h"
#include "main/statements/DuplicateCheck.h"
#include "main/statements/ImportKeys.h"
#include "platform/core/Digest64.h"
#include "platform/data/DatabaseFile.h"
#include "tests/support/Files.h"
#include "tests/support/OlderBook.h"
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

// What versions 2 and 3 brought, as the file declares it and with the starter rows: the same in a
// new book and an upgraded one.
const char kLaterSchema[] = "select sql from sqlite_master where name like 'Import%' or name like 'Category%' "
                            "or name = 'jz_CategoryID' order by name";
const char kStarterRows[] = "select 'c' || ID || Name || Kind || ifnull(ParentID, '-') || SortOrder || Hidden "
                            "from Category union all select 'r' || ID || Field || MatchKind || Pattern || "
                            "CategoryID from CategoryRule union all select GridStr from GridStr union all "
                            "select ID || Caption || iType from ToolsList";

// A book as version 1 left it: the starter's tables without the later ones, with entries in it.
void makeVersion1(const QString& path) {
    cw::test::makeOlderBook(path, 1);
    cw::test::execOn(path, QStringLiteral("INSERT INTO jz (iType, WriteDate, jf, df, jfother, dfother, zy) "
                                          "VALUES (11, '2023-05-01', 12.5, 0, 0, 0, '旧账');"));
}

TEST(SchemaUpgrade, AVersion1BookIsUpgradedAtItsFirstOpenAndKeepsItsData) {
    cw::test::TempInstall install;
    const QStringList starterSchema = columnOn(install.databasePath(), kLaterSchema);
    ASSERT_EQ(starterSchema.size(), 6) << "four tables and two indexes";
    const QStringList starterRows = columnOn(install.databasePath(), kStarterRows);
    makeVersion1(install.databasePath());
    ASSERT_EQ(versionOf(install.databasePath()), 1);

    {
        Tfmdm dm;
        ASSERT_TRUE(dm.openStatus().isOk()) << dm.openStatus().message().toStdString();
    }
    EXPECT_EQ(versionOf(install.databasePath()), kSchemaVersion);
    EXPECT_EQ(columnOn(install.databasePath(), kLaterSchema), starterSchema);
    EXPECT_EQ(columnOn(install.databasePath(), kStarterRows), starterRows);
    EXPECT_EQ(columnOn(install.databasePath(), "select zy || '|' || jf || '|' || ifnull(CategoryID, '未分类') from jz"),
              QStringList{QStringLiteral("旧账|12.5|未分类")});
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

// A version-2 book's imported rows are recognised after the step, their keys now digests of the
// same text; its entries stay 未分类, the journal pages' starter grids gain the 分类 column and a
// grid the person configured is left as it is.
TEST(SchemaUpgrade, AVersion2BookKeepsItsImportedRowsRecognisedAndItsOwnGrids) {
    cw::test::TempInstall install;
    cw::import::StatementRow lunch;
    lunch.time = QDateTime(QDate(2024, 3, 2), QTime(12, 0));
    lunch.hasTimeOfDay = true;
    lunch.flow = cw::import::Flow::Out;
    lunch.amount = cw::Money::fromDouble(28.5);
    lunch.counterparty = QStringLiteral("美团");
    lunch.item = QStringLiteral("外卖订单");
    lunch.transactionNo = QStringLiteral("2024030200001");
    cw::import::StatementRow other = lunch;
    other.transactionNo = QStringLiteral("2024030200002");
    cw::import::Statement statement{.layoutId = QStringLiteral("支付宝账单"), .rows = {lunch, other}};
    const QString lunchKey = cw::import::ImportKeys(statement).first();

    cw::test::makeOlderBook(install.databasePath(), 2);
    const QString ownGrid = QStringLiteral("(rh=22)#(WriteDate,tc=日期,wh=90);(zy,tc=摘要,wh=300);");
    cw::test::execOn(install.databasePath(),
                     QStringLiteral("INSERT INTO jz (ID, iType, WriteDate, jf, df, jfother, dfother, zy) VALUES "
                                    "(7, 11, '2024-03-02', 0, 28.5, 0, 0, '美团 外卖订单');"
                                    "INSERT INTO ImportBatch (ID, iType, LayoutName) VALUES (1, 11, '支付宝账单');"
                                    "INSERT INTO ImportedRow (EntryID, BatchID, ImportKey) VALUES (7, 1, '%1');"
                                    "UPDATE GridStr SET GridStr = '%2' WHERE ID = 12;")
                         .arg(lunchKey, ownGrid));

    Tfmdm dm;
    ASSERT_TRUE(dm.openStatus().isOk()) << dm.openStatus().message().toStdString();
    EXPECT_EQ(versionOf(install.databasePath()), kSchemaVersion);
    EXPECT_EQ(columnOn(install.databasePath(), "select EntryID || '|' || BatchID || '|' || KeyDigest from ImportedRow"),
              QStringList{QStringLiteral("7|1|%1").arg(cw::digest64(lunchKey))});
    ASSERT_TRUE(cw::import::markDuplicates(dm.SysConn, 11, statement).isOk());
    EXPECT_EQ(statement.rows[0].skipReason, cw::import::kAlreadyImported);
    EXPECT_EQ(statement.rows[1].skipReason, QString());

    EXPECT_EQ(columnOn(install.databasePath(), "select count(*) from jz where CategoryID is not null"),
              QStringList{QStringLiteral("0")});
    const QStringList grids = columnOn(install.databasePath(), "select GridStr from GridStr where ID between 11 and 15");
    ASSERT_EQ(grids.size(), 5);
    for (const int i : {0, 2, 3, 4})
        EXPECT_TRUE(grids[i].contains(QStringLiteral("(CategoryName,tc=分类,wh=90,at=0);(zy,"))) << i;
    EXPECT_EQ(grids[1], ownGrid);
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
