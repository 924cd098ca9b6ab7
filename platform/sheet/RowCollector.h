#pragma once

#include "platform/core/Status.h"
#include "platform/sheet/Sheet.h"

#include <QStringList>
#include <vector>

namespace cw::sheet {

// Keeps the rows a reader finds: leaves blank ones out and refuses a file whose rows together
// pass the cell bound of SheetRows.h.
class RowCollector final {
public:
    explicit RowCollector(std::vector<SheetRow>& rows) : m_rows(rows) {}

    // Appends the row unless every cell is empty.
    [[nodiscard]] Status add(int line, QStringList cells);
    // As add(), after dropping the empty cells past the row's last value, since a workbook pads
    // its rows to whatever width its formatting reaches.
    [[nodiscard]] Status addWorkbookRow(int line, QStringList cells);

    // Whether a row of `cells` cells still fits, for a reader to stop a row that never ends.
    bool hasRoomFor(qsizetype cells) const;
    static Status tooBig();

private:
    std::vector<SheetRow>& m_rows;
    qint64 m_cells = 0;
};

} // namespace cw::sheet
