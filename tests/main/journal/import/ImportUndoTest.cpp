// Taking an import back in one step, and what a hand-deleted imported entry leaves behind.
#include "main/journal/import/ImportUndo.h"
#include "platform/data/SavedRow.h"
#include "tests/main/journal/import/ImportBook.h"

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
    ASSERT_TRUE(cw::import::undoImport(&connection, later.batchId, &removed).isOk());
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(journal(), afterFirst);
    EXPECT_EQ(count("ImportBatch"), 1);
    EXPECT_EQ(count("ImportedRow"), 3);
    // Undone, the later file's new row is new again; what the first import wrote is not.
    auto again = second;
    EXPECT_EQ(check(again), (QStringList{kImported, QString()}));

    const cw::Status twice = cw::import::undoImport(&connection, later.batchId);
    EXPECT_FALSE(twice.isOk());
    EXPECT_FALSE(twice.message().isEmpty());
    EXPECT_EQ(journal(), afterFirst);
}

TEST_F(ImportUndo, EntriesDeletedByHandMeanwhileDoNotStopIt) {
    const QStringList before = journal();
    const auto result = importTicked(first);
    deleteEntry(result.entryIds[1]);
    int removed = -1;
    ASSERT_TRUE(cw::import::undoImport(&connection, result.batchId, &removed).isOk());
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(journal(), before);
    EXPECT_EQ(count("ImportedRow"), 0);
    EXPECT_EQ(count("ImportBatch"), 0);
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
