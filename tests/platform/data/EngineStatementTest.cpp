// A statement of the engine's own dialect read as the engine stores each value, run to its end
// row by row, with texts bound without a copy; and scripts of several statements.
#include "platform/data/Statement.h"
#include "tests/platform/data/JournalFixture.h"

namespace {

using cw::data::ColumnType;
using cw::data::Statement;

class EngineStatement : public cw::test::JournalDb {
protected:
    Statement prepared(const char* sql) {
        Statement statement;
        EXPECT_TRUE(connection.prepare(QString::fromUtf8(sql), &statement).isOk()) << sql;
        return statement;
    }
};

TEST_F(EngineStatement, ColumnsReadInTheirStorageClass) {
    Statement s = prepared("SELECT 7, -9007199254740993, 0.0001, '二十', x'00ff', NULL");
    int rows = 0;
    ASSERT_TRUE(s.forEachRow([&rows](const Statement& row) {
                     ++rows;
                     EXPECT_EQ(row.typeAt(0), ColumnType::Integer);
                     EXPECT_EQ(row.integerAt(0), 7);
                     // Beyond what a double holds exactly: read as the integer it is.
                     EXPECT_EQ(row.integerAt(1), Q_INT64_C(-9007199254740993));
                     EXPECT_EQ(row.typeAt(2), ColumnType::Real);
                     EXPECT_EQ(row.realAt(2), 0.0001);
                     EXPECT_EQ(row.typeAt(3), ColumnType::Text);
                     EXPECT_EQ(row.textAt(3), QStringLiteral("二十"));
                     EXPECT_EQ(row.bytesAt(3), QByteArrayView("二十"));
                     EXPECT_EQ(row.typeAt(4), ColumnType::Blob);
                     EXPECT_EQ(row.bytesAt(4), QByteArrayView("\x00\xff", 2));
                     EXPECT_EQ(row.typeAt(5), ColumnType::Null);
                     EXPECT_EQ(row.integerAt(5), 0);
                     EXPECT_TRUE(row.textAt(5).isEmpty());
                 }).isOk());
    EXPECT_EQ(rows, 1);
}

TEST_F(EngineStatement, ForEachRowGivesEveryRowAndStopsAtAnEngineError) {
    Statement ids = prepared("SELECT ID FROM jz WHERE iType = 11 ORDER BY ID");
    QList<qint64> seen;
    ASSERT_TRUE(ids.forEachRow([&seen](const Statement& row) { seen << row.integerAt(0); }).isOk());
    EXPECT_EQ(seen, (QList<qint64>{1, 2, 3}));

    // The second row overflows: the first is given, then the engine's error.
    Statement failing = prepared("SELECT CASE WHEN ID = 2 THEN abs(-9223372036854775807 - 1) ELSE ID END "
                                 "FROM jz WHERE ID <= 3 ORDER BY ID");
    int rows = 0;
    const cw::Status s = failing.forEachRow([&rows](const Statement&) { ++rows; });
    EXPECT_FALSE(s.isOk());
    EXPECT_FALSE(s.message().isEmpty());
    EXPECT_EQ(rows, 1);
}

TEST_F(EngineStatement, HeldTextsAreBoundAsTheyAre) {
    Statement s = prepared("SELECT ID FROM jz WHERE zy IN (?, ?) ORDER BY ID");
    const QString lunch = QStringLiteral("午餐");
    const QString gift = QStringLiteral("红包");
    ASSERT_TRUE(s.bindHeldText(1, lunch).isOk());
    ASSERT_TRUE(s.bindHeldText(2, gift).isOk());
    QList<qint64> seen;
    ASSERT_TRUE(s.forEachRow([&seen](const Statement& row) { seen << row.integerAt(0); }).isOk());
    EXPECT_EQ(seen, (QList<qint64>{2, 3}));
    EXPECT_FALSE(s.bindHeldText(3, lunch).isOk()) << "there is no third parameter";
}

TEST_F(EngineStatement, ScriptsRunEveryStatementInOrder) {
    ASSERT_TRUE(connection
                    .runScript("CREATE TABLE t (a INTEGER);\n"
                               "INSERT INTO t VALUES (1);\n"
                               "SELECT * FROM t;  -- rows are passed over\n"
                               "INSERT INTO t SELECT a + 1 FROM t;\n"
                               "-- a comment after the last statement\n")
                    .isOk());
    EXPECT_EQ(rowsOf(QStringLiteral("select a from t order by a")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    // A failing statement stops the script there; what ran before stays for the caller's
    // transaction to keep or roll back.
    EXPECT_FALSE(connection
                     .runScript("INSERT INTO t VALUES (3); INSERT INTO missing VALUES (1); "
                                "INSERT INTO t VALUES (4);")
                     .isOk());
    EXPECT_EQ(rowsOf(QStringLiteral("select a from t order by a")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

} // namespace
