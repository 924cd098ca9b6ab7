// The in-memory rows of a result set: storage in chunks of 8192 rows, and the cut of very long
// texts.
#include "platform/data/RowStore.h"

#include <gtest/gtest.h>

namespace {

using cw::data::CellKind;
using cw::data::RowStore;

constexpr int kChunk = 8192;

// Column 0 holds the row's original number, column 1 the same as text.
void fill(RowStore* store, int rows) {
    store->reset(2);
    for (int i = 0; i < rows; ++i) {
        const int row = store->appendRow();
        store->setInteger(row, 0, i);
        store->setText(row, 1, QString::number(i));
    }
}

// The original numbers of the rows, in order.
std::vector<int> numbers(const RowStore& store) {
    std::vector<int> out;
    for (int row = 0; row < store.rowCount(); ++row) {
        EXPECT_EQ(store.text(row, 1), QString::number(store.integer(row, 0))) << "row " << row;
        out.push_back(int(store.integer(row, 0)));
    }
    return out;
}

std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i < to; ++i)
        out.push_back(i);
    return out;
}

TEST(RowStore, RowsReadBackAcrossTheChunkBoundary) {
    RowStore store;
    fill(&store, 2 * kChunk + 3);
    EXPECT_EQ(store.rowCount(), 2 * kChunk + 3);
    EXPECT_EQ(numbers(store), range(0, 2 * kChunk + 3));
}

TEST(RowStore, RemovingShiftsLaterRowsOverTheBoundary) {
    RowStore store;
    fill(&store, kChunk + 2);
    store.removeRow(kChunk - 1); // the last row of the first chunk
    store.removeRow(0);
    std::vector<int> expected = range(1, kChunk - 1);
    expected.push_back(kChunk);
    expected.push_back(kChunk + 1);
    EXPECT_EQ(numbers(store), expected);
    EXPECT_EQ(store.rowCount(), kChunk);
}

TEST(RowStore, AChunkEmptiedByRemovalsIsAllocatedAgainOnAppend) {
    RowStore store;
    fill(&store, kChunk + 1);
    store.removeRow(kChunk); // the only row of the second chunk
    EXPECT_EQ(store.rowCount(), kChunk);
    const std::size_t oneChunk = store.memoryBytes();
    store.removeRow(3);
    const int row = store.appendRow();
    EXPECT_EQ(row, kChunk - 1);
    EXPECT_EQ(store.kind(row, 0), CellKind::Null) << "an appended row starts empty";
    const int next = store.appendRow(); // opens the second chunk again
    EXPECT_EQ(next, kChunk);
    EXPECT_GT(store.memoryBytes(), oneChunk);
    store.setInteger(next, 0, 42);
    store.setText(next, 1, QStringLiteral("新"));
    EXPECT_EQ(store.integer(next, 0), 42);
    EXPECT_EQ(store.text(next, 1), QStringLiteral("新"));
    EXPECT_EQ(store.integer(kChunk - 2, 0), kChunk - 1);
}

// The length limit of a stored text: 1 MiB of UTF-8 less one byte.
constexpr int kLimit = (1 << 20) - 1;

struct CutCase {
    const char* name;
    QString prefix;
};

class RowStoreCut : public ::testing::TestWithParam<CutCase> {};

// "中" takes three bytes; after a prefix of 0, 1 or 2 bytes the limit falls at a character's
// start, after its first byte, or after its second.
TEST_P(RowStoreCut, LongTextsAreCutAtACharacterBoundary) {
    const QString prefix = GetParam().prefix;
    const int characters = (kLimit - int(prefix.size())) / 3 + 2;
    const QString text = prefix + QString(characters, QChar(0x4E2D));
    ASSERT_GT(text.toUtf8().size(), kLimit);

    RowStore store;
    store.reset(1);
    store.setText(store.appendRow(), 0, text);
    store.setText(store.appendRow(), 0, QStringLiteral("之后"));
    const QString stored = store.text(0, 0);
    const int kept = (kLimit - int(prefix.size())) / 3;
    EXPECT_EQ(stored.size(), prefix.size() + kept);
    EXPECT_EQ(stored, text.left(prefix.size() + kept));
    EXPECT_FALSE(stored.contains(QChar::ReplacementCharacter));
    EXPECT_LE(stored.toUtf8().size(), kLimit);
    EXPECT_EQ(store.text(1, 0), QStringLiteral("之后"));
}

INSTANTIATE_TEST_SUITE_P(Prefixes, RowStoreCut,
                         ::testing::Values(CutCase{"AtCharacterStart", QString()},
                                           CutCase{"AfterFirstByte", QStringLiteral("ab")},
                                           CutCase{"AfterSecondByte", QStringLiteral("a")}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
