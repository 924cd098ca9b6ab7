// Taking an import back in one step, and what a hand-deleted imported entry leaves behind.
#include "main/statements/ImportUndo.h"
#include "main/statements/WrittenImport.h"
#include "platform/data/SavedRow.h"
#include "tests/main/statements/ImportBook.h"

namespace {

using cw::import::Flow;
using cw::test::row;
using cw::test::statement;

const QString kImported = QStringLiteral("已导入");

class ImportUndo : public ImportBook {
protected:
    const cw::import::Statement first =
        statement("支付宝账单", {row("2024-03-01 12:00:00", Flow::Out, "10", "", "甲", "A"),
                                 row("2024-03-02 12:00:00", Flow::Out, "20", "", "乙", "B"),
                                 row("2024-03-03 12:00:00", Flow::In, "30", "", "丙", "C")});
    const cw::import::Statement second =
        statement("支付宝账单", {row("2024-03-03 12:00:00", Flow::In, "30", "", "丙", "C"),
                                 row("2024-03-04 12:00:00", Flow::Out, "40", "", "丁", "D")});

    void deleteEntry(qint64 id) {
        ASSERT_TRUE(connection.execute(QStringLiteral("delete from jz where ID=?"), {id}).isOk());
    }
};

TEST_F(ImportUndo, RemovesExactlyTheEntriesOfThatImport) {
    typeByHand(11, "2024-03-05", "0", "20", "手记");
    importTicked(first);
    const QStringList afterFirst = journal();
    const auto later = importTicked(second);
    ASSERT_EQ(later.entryIds.size(), 1u);

    int removed = -1;
    ASSERT_TRUE(cw::import::undoImport(&connection, later.written, &removed).isOk());
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(journal(), afterFirst);
    EXPECT_EQ(count("ImportBatch"), 1);
    EXPECT_EQ(count("ImportedRow"), 3);
    // Undone, the later file's new row is new again; what the first import wrote is not.
    auto again = second;
    EXPECT_EQ(check(again), (QStringList{kImported, QString()}));

    const cw::Status twice = cw::import::undoImport(&connection, later.written);
    EXPECT_FALSE(twice.isOk());
    EXPECT_FALSE(twice.message().isEmpty());
    EXPECT_EQ(journal(), afterFirst);
}

// An undo never takes the person's later work with it: an entry of the import changed or deleted
// since (here by another copy of the program on the same book) stops it, and the book stays as it
// is. A change that leaves every value as written (an amount written back as a real, an edit
// put back) is no change.
TEST_F(ImportUndo, AnEntryChangedOrDeletedSinceStopsItAndTheBookStaysAsItIs) {
    const struct {
        const char* name;
        const char* sql; // on the import's second entry
        bool refused;
    } cases[] = {
        {"its summary edited", "update jz set zy = '乙 改过' where ID = ?", true},
        {"its amount edited", "update jz set df = 21 where ID = ?", true},
        {"its memo cleared", "update jz set Memo = NULL where ID = ?", true},
        {"moved to another page", "update jz set iType = 12 where ID = ?", true},
        {"deleted", "delete from jz where ID = ?", true},
        {"its amount written back as a real", "update jz set df = 20.0 where ID = ?", false},
        {"edited and put back", "update jz set zy = zy where ID = ?", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = journal();
        const auto result = importTicked(first);
        ASSERT_EQ(result.entryIds.size(), 3u);
        ASSERT_TRUE(connection.execute(QString::fromUtf8(c.sql), {result.entryIds[1]}).isOk());
        const QStringList changed = journal();

        int removed = -1;
        const cw::Status undone = cw::import::undoImport(&connection, result.written, &removed);
        if (!c.refused) {
            ASSERT_TRUE(undone.isOk()) << undone.message().toStdString();
            EXPECT_EQ(removed, 3);
            EXPECT_EQ(journal(), before);
            continue;
        }
        EXPECT_EQ(undone.message(),
                  QStringLiteral("导入后已修改或删除过其中的 1 条记录，无法撤销本次导入，账簿保持原样。"));
        EXPECT_EQ(removed, 0);
        EXPECT_EQ(journal(), changed);
        EXPECT_EQ(count("ImportBatch"), 1);
        EXPECT_EQ(count("ImportedRow"), 3);
        // Cleared for the next case: the whole import and its records.
        ASSERT_TRUE(
            connection.execute(QStringLiteral("delete from jz where ID in (select EntryID from ImportedRow)"))
                .isOk());
        ASSERT_TRUE(
            connection.execute(QStringLiteral("delete from ImportedRow; delete from ImportBatch")).isOk());
        ASSERT_EQ(journal(), before);
    }
}

// Two imports: changing the first one's entries does not stop the undo of the second.
TEST_F(ImportUndo, OnlyItsOwnEntriesCount) {
    const auto earlier = importTicked(first);
    const auto later = importTicked(second);
    ASSERT_EQ(later.entryIds.size(), 1u);
    ASSERT_TRUE(
        connection.execute(QStringLiteral("update jz set zy = '改过' where ID = ?"), {earlier.entryIds[0]})
            .isOk());
    int removed = -1;
    ASSERT_TRUE(cw::import::undoImport(&connection, later.written, &removed).isOk());
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(cw::import::undoImport(&connection, earlier.written).isOk());
}

// An entry deleted by hand is no longer in the book: importing its row again writes it again.
// Put back by the undo of that delete (under its old ID), it is the imported row once more.
TEST_F(ImportUndo, AnEntryDeletedByHandNoLongerCountsAsImportedUntilItsDeleteIsUndone) {
    const auto result = importTicked(first);
    cw::data::SavedRow saved;
    ASSERT_TRUE(
        cw::data::SavedRow::read(&connection, QStringLiteral("jz"), result.entryIds[1], &saved).isOk());
    deleteEntry(result.entryIds[1]);

    auto afterDelete = first;
    EXPECT_EQ(check(afterDelete), (QStringList{kImported, QString(), kImported}));

    ASSERT_TRUE(saved.restore(&connection).isOk());
    auto afterUndo = first;
    EXPECT_EQ(check(afterUndo), (QStringList{kImported, kImported, kImported}));

    deleteEntry(result.entryIds[1]);
    const auto again = importTicked(first);
    ASSERT_EQ(again.entryIds.size(), 1u);
    EXPECT_EQ(count("jz"), 3);
    auto thirdTime = first;
    EXPECT_EQ(check(thirdTime), (QStringList{kImported, kImported, kImported}));
}

} // namespace
