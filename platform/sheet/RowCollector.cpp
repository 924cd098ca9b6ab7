/*
 * Appends rows to the caller's vector and counts every kept cell in m_cells, so hasRoomFor() can
 * refuse a file once its kept cells would pass rows::kMaxCells; rows left out as blank cost
 * nothing against the bound.
 */
#include "platform/sheet/RowCollector.h"
#include "platform/sheet/SheetRows.h"

#include <algorithm>

namespace cw::sheet {

Status RowCollector::add(int line, QStringList cells) {
    if (std::all_of(cells.cbegin(), cells.cend(), [](const QString& cell) { return cell.isEmpty(); }))
        return Status::ok();
    if (!hasRoomFor(cells.size()))
        return tooBig();
    m_cells += cells.size();
    m_rows.push_back(SheetRow{line, std::move(cells)});
    return Status::ok();
}

Status RowCollector::addWorkbookRow(int line, QStringList cells) {
    // Only trailing empty cells go; an all-empty row ends up with no cells, and add() then drops
    // it, since all_of holds on an empty list.
    while (!cells.isEmpty() && cells.constLast().isEmpty())
        cells.removeLast();
    return add(line, std::move(cells));
}

bool RowCollector::hasRoomFor(qsizetype cells) const {
    return m_cells + cells <= rows::kMaxCells;
}

Status RowCollector::tooBig() {
    return Status::error(
        QStringLiteral("表格太大：超过 %1 万个单元格，不像是账单文件。").arg(rows::kMaxCells / 10'000));
}

} // namespace cw::sheet
