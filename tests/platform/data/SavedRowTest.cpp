// A row copied before its delete and put back: every value in its storage class, its ID, and
// never over another row.
#include "platform/data/SavedRow.h"
#include "tests/platform/data/JournalFixture.h"

#include <sqlite3.h>

namespace {

using cw::data::SavedRow;

// Adds rawRow, which reads every column of one row through quote(), so integers, reals, texts,
// blobs and NULLs each print differently. Two rows compare equal only when both their values and
// their storage classes match.
class SavedRowTest : public cw::test::JournalDb {
protected:
    // Every column of a row with the storage class of each value, as the engine has them.
    QString rawRow(qint64 id) {
        cw::data::Statement statement;
        EXPECT_TRUE(
            connection
                .prepare(QStringLiteral("SELECT quote(ID),quote(iType),quote(WriteDate),quote(jf),"
                                        "quote(df),quote(jfother),quote(dfother),quote(zy),quote(Memo),"
                                        "quote(yh),quote(Caption),quote(NoteDate) FROM jz WHERE ID=?"),
                         &statement)
                .isOk());
        // The ID is bound to the single ? in the statement.
        EXPECT_TRUE(statement.bind({id}).isOk());
        bool hasRow = false;
        EXPECT_TRUE(statement.step(&hasRow).isOk());
        QStringList cells;
        // When no row matches, hasRow stays false and the result is empty text.
        for (int i = 0; hasRow && i < statement.columnCount(); ++i)
            cells << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement.handle(), i)));
        statement.reset();
        return cells.join(QLatin1Char('|'));
    }
};

// The row holds integers, a real, a text with quotes and a comma, a text with a CR LF pair, a blob
// and NULLs. It is read, deleted and restored, and must then match its quoted form exactly. It
// must also list again under ID 40, after the starter rows of kind 11.
TEST_F(SavedRowTest, ARestoredRowIsTheDeletedRowValueForValueUnderItsId) {
    // A row with every kind of value the engine stores: integers, a real, texts, nulls, a blob.
    install.exec(QStringLiteral(
        "insert into jz (ID,iType,WriteDate,jf,df,jfother,dfother,zy,Memo,yh,Caption,"
        "NoteDate) values (40,11,'2026-02-01',12,0.0001,0,NULL,'a,\"b\"','一'||char(13,10)||'二',"
        "X'00FF',NULL,'2026-02-03 08:30:00')"));
    const QString before = rawRow(40);
    ASSERT_FALSE(before.isEmpty());

    SavedRow saved;
    // read copies the row named by table and ID into saved, which then reports that ID.
    ASSERT_TRUE(SavedRow::read(&connection, QStringLiteral("jz"), 40, &saved).isOk());
    EXPECT_EQ(saved.rowId(), 40);
    ASSERT_TRUE(connection.execute(QStringLiteral("delete from jz where ID=40")).isOk());
    ASSERT_TRUE(saved.restore(&connection).isOk());
    EXPECT_EQ(rawRow(40), before);
    EXPECT_EQ(
        rowsOf(QStringLiteral("select ID from jz where iType=11 order by WriteDate,ID")),
        (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("40")}));
}

// When another row takes the ID between the delete and the restore, restore fails with the ID in
// its message. The other row keeps its text, and the table keeps its seven rows.
TEST_F(SavedRowTest, AnIdTakenMeanwhileIsToldAndTheOtherRowStaysAsItIs) {
    SavedRow saved;
    ASSERT_TRUE(SavedRow::read(&connection, QStringLiteral("jz"), 2, &saved).isOk());
    ASSERT_TRUE(connection.execute(QStringLiteral("delete from jz where ID=2")).isOk());
    ASSERT_TRUE(
        connection.execute(QStringLiteral("insert into jz (ID,iType,zy) values (2,11,'新的')")).isOk());
    const cw::Status restored = saved.restore(&connection);
    ASSERT_FALSE(restored.isOk());
    EXPECT_TRUE(restored.message().contains(QStringLiteral("2"))) << qPrintable(restored.message());
    EXPECT_EQ(rowsOf(QStringLiteral("select zy from jz where ID=2")), QStringList{QStringLiteral("新的")});
    EXPECT_EQ(rowsOf(QStringLiteral("select count(*) from jz")), QStringList{QStringLiteral("7")});
}

// Reading an ID that does not exist fails and leaves saved empty, and restoring an empty SavedRow
// fails as well.
TEST_F(SavedRowTest, AMissingRowCannotBeRead) {
    SavedRow saved;
    EXPECT_FALSE(SavedRow::read(&connection, QStringLiteral("jz"), 999, &saved).isOk());
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_FALSE(saved.restore(&connection).isOk());
}

} // namespace
