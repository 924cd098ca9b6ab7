#pragma once

#include "platform/core/Money.h"

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace cw::data {

// How one stored cell holds its value.
enum class CellKind : std::uint8_t { Null, Integer, Money, Float, Text };

// The rows of an open result set, kept column by column: per cell one byte of kind and eight of
// payload, texts in one shared UTF-8 buffer. A list of a hundred thousand journal rows therefore
// costs about a hundred bytes a row, with no allocation per row or per cell.
class RowStore final {
public:
    void reset(int columnCount);
    int rowCount() const { return m_rows; }
    int columnCount() const { return int(m_columns.size()); }

    // Adds one row of null cells at the end and returns its index.
    int appendRow();
    void removeRow(int row);

    CellKind kind(int row, int column) const { return m_columns[column].kinds[row]; }
    std::int64_t integer(int row, int column) const { return m_columns[column].payload[row]; }
    Money money(int row, int column) const { return Money::fromUnits(m_columns[column].payload[row]); }
    double real(int row, int column) const;
    QString text(int row, int column) const;

    void setNull(int row, int column);
    void setInteger(int row, int column, std::int64_t value);
    void setMoney(int row, int column, Money value);
    void setReal(int row, int column, double value);
    void setText(int row, int column, const char* utf8, std::size_t size);
    void setText(int row, int column, const QString& value);

    // Bytes held, for measurements.
    std::size_t memoryBytes() const;

private:
    struct Column {
        std::vector<CellKind> kinds;
        std::vector<std::int64_t> payload;
    };
    std::vector<Column> m_columns;
    std::string m_text;
    int m_rows = 0;
};

} // namespace cw::data
