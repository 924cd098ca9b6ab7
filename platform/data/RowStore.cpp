#include "platform/data/RowStore.h"

#include <cstring>

namespace cw::data {
namespace {
// A text cell's payload: offset into the text buffer in the high 40 bits, length in the low 24.
constexpr int kLengthBits = 24;
constexpr std::uint64_t kMaxLength = (std::uint64_t(1) << kLengthBits) - 1;
} // namespace

void RowStore::reset(int columnCount) {
    m_columns.assign(std::size_t(columnCount), Column{});
    m_text.clear();
    m_text.shrink_to_fit();
    m_rows = 0;
}

int RowStore::appendRow() {
    for (Column& c : m_columns) {
        c.kinds.push_back(CellKind::Null);
        c.payload.push_back(0);
    }
    return m_rows++;
}

void RowStore::removeRow(int row) {
    for (Column& c : m_columns) {
        c.kinds.erase(c.kinds.begin() + row);
        c.payload.erase(c.payload.begin() + row);
    }
    --m_rows;
}

double RowStore::real(int row, int column) const {
    double value = 0;
    std::memcpy(&value, &m_columns[column].payload[row], sizeof value);
    return value;
}

QString RowStore::text(int row, int column) const {
    const auto packed = std::uint64_t(m_columns[column].payload[row]);
    const std::size_t length = packed & kMaxLength;
    return QString::fromUtf8(m_text.data() + (packed >> kLengthBits), qsizetype(length));
}

void RowStore::setNull(int row, int column) {
    m_columns[column].kinds[row] = CellKind::Null;
    m_columns[column].payload[row] = 0;
}

void RowStore::setInteger(int row, int column, std::int64_t value) {
    m_columns[column].kinds[row] = CellKind::Integer;
    m_columns[column].payload[row] = value;
}

void RowStore::setMoney(int row, int column, Money value) {
    m_columns[column].kinds[row] = CellKind::Money;
    m_columns[column].payload[row] = value.units();
}

void RowStore::setReal(int row, int column, double value) {
    m_columns[column].kinds[row] = CellKind::Float;
    std::memcpy(&m_columns[column].payload[row], &value, sizeof value);
}

void RowStore::setText(int row, int column, const char* utf8, std::size_t size) {
    // Longer texts are cut at the length field's limit (16 MiB), far beyond any memo a person types.
    size = std::min<std::size_t>(size, kMaxLength);
    const std::uint64_t offset = m_text.size();
    m_text.append(utf8, size);
    m_columns[column].kinds[row] = CellKind::Text;
    m_columns[column].payload[row] = std::int64_t((offset << kLengthBits) | size);
}

void RowStore::setText(int row, int column, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    setText(row, column, utf8.constData(), std::size_t(utf8.size()));
}

std::size_t RowStore::memoryBytes() const {
    std::size_t bytes = m_text.capacity();
    for (const Column& c : m_columns)
        bytes += c.kinds.capacity() + c.payload.capacity() * sizeof(std::int64_t);
    return bytes;
}

} // namespace cw::data
