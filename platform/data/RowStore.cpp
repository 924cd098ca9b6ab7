/*
 * Keeps a result set column by column in chunks of 8192 rows, each cell a kind byte and a 64-bit
 * payload: an integer, money units, a double's bits, or a packed reference into append-only UTF-8
 * text blocks. reset fixes the column count and must come first; rows are appended at the end, and
 * a removal shifts the later rows up.
 */
#include "platform/data/RowStore.h"

#include <algorithm>
#include <cstring>

namespace cw::data {
namespace {
// A text cell's payload: block index in the high 24 bits, offset in the block in the next 20,
// length in the low 20. Texts longer than a block get a block of their own.
constexpr int kLengthBits = 20;
constexpr int kOffsetBits = 20;
constexpr std::size_t kBlockSize = std::size_t(1) << kOffsetBits;
constexpr std::size_t kMaxLength = (std::size_t(1) << kLengthBits) - 1;
// One mask serves both 20-bit fields; the block index takes the remaining 24 bits.
constexpr std::uint64_t kFieldMask = (std::uint64_t(1) << 20) - 1;
} // namespace

void RowStore::reset(int columnCount) {
    m_columns.clear();
    m_columns.resize(std::size_t(columnCount));
    m_text.clear();
    m_rows = 0;
}

int RowStore::appendRow() {
    const int row = m_rows;
    // A row at slot 0 starts a new chunk in every column; its cells are uninitialised until set to
    // Null below.
    if (slotOf(row) == 0) {
        for (Column& c : m_columns) {
            c.kinds.push_back(std::make_unique_for_overwrite<CellKind[]>(kChunkRows));
            c.payloads.push_back(std::make_unique_for_overwrite<std::int64_t[]>(kChunkRows));
        }
    }
    ++m_rows;
    for (int column = 0; column < columnCount(); ++column)
        set(row, column, CellKind::Null, 0);
    return row;
}

void RowStore::removeRow(int row) {
    for (int column = 0; column < columnCount(); ++column) {
        Column& c = m_columns[std::size_t(column)];
        // Each later row moves up one, so a removal costs the rows after it in every column.
        for (int r = row; r + 1 < m_rows; ++r) {
            c.kinds[chunkOf(r)][slotOf(r)] = c.kinds[chunkOf(r + 1)][slotOf(r + 1)];
            c.payloads[chunkOf(r)][slotOf(r)] = c.payloads[chunkOf(r + 1)][slotOf(r + 1)];
        }
    }
    --m_rows;
    // A count landing on a chunk boundary means the last chunk held only the removed row: going
    // from 8193 to 8192 rows frees chunk 1.
    if (slotOf(m_rows) == 0) {
        for (Column& c : m_columns) {
            c.kinds.pop_back();
            c.payloads.pop_back();
        }
    }
}

void RowStore::set(int row, int column, CellKind kind, std::int64_t payload) {
    Column& c = m_columns[std::size_t(column)];
    c.kinds[chunkOf(row)][slotOf(row)] = kind;
    c.payloads[chunkOf(row)][slotOf(row)] = payload;
}

double RowStore::real(int row, int column) const {
    double value = 0;
    const std::int64_t bits = payload(row, column);
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void RowStore::setReal(int row, int column, double value) {
    std::int64_t bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    set(row, column, CellKind::Float, bits);
}

// Unpacks the payload: block 2, offset 100, length 5 is stored as (2 << 40) | (100 << 20) | 5.
// Length 0 gives an empty rather than null string, since setText stores an empty text as kind Text
// with payload 0.
QString RowStore::text(int row, int column) const {
    const auto packed = std::uint64_t(payload(row, column));
    const std::size_t length = packed & kFieldMask;
    if (length == 0)
        return QString(QLatin1String(""));
    const std::size_t offset = (packed >> kLengthBits) & kFieldMask;
    const std::size_t block = packed >> (kLengthBits + kOffsetBits);
    return QString::fromUtf8(m_text[block].bytes.get() + offset, qsizetype(length));
}

void RowStore::setText(int row, int column, const char* utf8, std::size_t size) {
    // Longer texts are cut at the length field's limit (1 MiB), far beyond any memo a person
    // types; the cut goes before the character it would split, so the text stays valid.
    if (size > kMaxLength) {
        size = kMaxLength;
        // Stepping back over continuation bytes (10xxxxxx) leaves size at the start of a
        // character, so no sequence is split.
        while (size > 0 && (static_cast<unsigned char>(utf8[size]) & 0xC0) == 0x80)
            --size;
    }
    // A text never straddles blocks: when the last block lacks room a new one is opened and the
    // old one's tail stays unused, and no bytes are reclaimed before reset; empty texts take none.
    if (size > 0 && (m_text.empty() || m_text.back().capacity - m_text.back().size < size)) {
        const std::size_t capacity = std::max(size, kBlockSize);
        m_text.push_back({std::make_unique_for_overwrite<char[]>(capacity), 0, capacity});
    }
    std::uint64_t packed = 0;
    if (size > 0) {
        TextBlock& block = m_text.back();
        std::memcpy(block.bytes.get() + block.size, utf8, size);
        packed = (std::uint64_t(m_text.size() - 1) << (kLengthBits + kOffsetBits)) |
                 (std::uint64_t(block.size) << kLengthBits) | size;
        block.size += size;
    }
    set(row, column, CellKind::Text, std::int64_t(packed));
}

void RowStore::setText(int row, int column, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    setText(row, column, utf8.constData(), std::size_t(utf8.size()));
}

std::size_t RowStore::memoryBytes() const {
    std::size_t bytes = 0;
    for (const TextBlock& b : m_text)
        bytes += b.capacity;
    for (const Column& c : m_columns)
        bytes += c.kinds.size() * kChunkRows * (sizeof(CellKind) + sizeof(std::int64_t));
    return bytes;
}

} // namespace cw::data
