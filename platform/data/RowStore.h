#pragma once

#include "platform/core/Money.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace cw::data {

// How one stored cell holds its value.
enum class CellKind : std::uint8_t { Null, Integer, Money, Float, Text };

// The rows of an open result set, kept column by column: per cell one byte of kind and eight of
// payload, texts in shared UTF-8 blocks. Storage grows in fixed chunks that are never moved, so
// reading a large result neither copies what it has read nor leaves much slack: a list of a
// hundred thousand journal rows costs about a hundred bytes a row, with no allocation per row
// or per cell.
class RowStore final {
public:
    void reset(int columnCount);
    int rowCount() const { return m_rows; }
    int columnCount() const { return int(m_columns.size()); }

    // Adds one row of null cells at the end and returns its index.
    int appendRow();
    void removeRow(int row);

    CellKind kind(int row, int column) const { return m_columns[column].kinds[chunkOf(row)][slotOf(row)]; }
    std::int64_t integer(int row, int column) const { return payload(row, column); }
    Money money(int row, int column) const { return Money::fromUnits(payload(row, column)); }
    double real(int row, int column) const;
    QString text(int row, int column) const;

    void setNull(int row, int column) { set(row, column, CellKind::Null, 0); }
    void setInteger(int row, int column, std::int64_t value) { set(row, column, CellKind::Integer, value); }
    void setMoney(int row, int column, Money value) { set(row, column, CellKind::Money, value.units()); }
    void setReal(int row, int column, double value);
    // Texts of more than 1 MiB of UTF-8 are cut at the last whole character within that limit.
    void setText(int row, int column, const char* utf8, std::size_t size);
    void setText(int row, int column, const QString& value);

    // Bytes held, for measurements.
    std::size_t memoryBytes() const;

private:
    static constexpr int kChunkBits = 13;
    static constexpr int kChunkRows = 1 << kChunkBits;
    static int chunkOf(int row) { return row >> kChunkBits; }
    static int slotOf(int row) { return row & (kChunkRows - 1); }

    struct Column {
        std::vector<std::unique_ptr<CellKind[]>> kinds;
        std::vector<std::unique_ptr<std::int64_t[]>> payloads;
    };
    struct TextBlock {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
        std::size_t capacity = 0;
    };

    std::int64_t payload(int row, int column) const {
        return m_columns[column].payloads[chunkOf(row)][slotOf(row)];
    }
    void set(int row, int column, CellKind kind, std::int64_t payload);

    std::vector<Column> m_columns;
    std::vector<TextBlock> m_text;
    int m_rows = 0;
};

} // namespace cw::data
