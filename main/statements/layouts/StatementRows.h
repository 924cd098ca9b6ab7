#pragma once

#include "main/statements/StatementReader.h"
#include "main/statements/StatementRow.h"
#include "main/statements/layouts/ColumnTitles.h"
#include "platform/core/Status.h"
#include "platform/sheet/Sheet.h"

#include <cstddef>
#include <functional>

namespace cw::import {

// One row of a sheet below its column row, as a layout reads it.
class RowCells {
public:
    explicit RowCells(const cw::sheet::SheetRow& row) : m_row(row) {}

    int line() const { return m_row.line; }
    // The cell's text; empty for a column the row does not reach or for -1.
    const QString& text(int column) const;
    // Like text, but the "/" and the dashes that statements write for "nothing" are empty.
    QString field(int column) const;

private:
    const cw::sheet::SheetRow& m_row;
};

// Reads one row's amount and fields into `out` (whose line is set, and its moment when the date
// was read, which the layout may refine with a time of day); `isRow` false says the row is no
// transaction (no amount at all). An amount that cannot be read is an error naming the line.
using RowReader = std::function<cw::Status(const RowCells& row, StatementRow& out, bool& isRow)>;

// Reads the transactions below the column row `columnRow` through `readRow`, the date from
// `dateColumn`. The last row with a readable date ends them: what follows is a footer. Summary rows
// are left out: their first cell, date cell or (for banks, whose summaries may carry a date)
// `summaryColumn` says "合计", "本期合计", "小计" or "共6笔记录"; so are rows with neither date nor
// amount. Any other row whose date cannot be read is an error naming its line. Dates without a
// year take it from `year`.
[[nodiscard]] cw::Status readRowsBelow(const cw::sheet::Sheet& sheet, std::size_t columnRow, int dateColumn,
                                       int summaryColumn, const RowReader& readRow,
                                       std::vector<StatementRow>& rows, StatementYear year = {});

// How a layout whose columns `Columns` finds by their titles reads its rows.
template <class Columns> struct TitledLayout {
    cw::Status (*readRow)(const Columns&, const RowCells&, StatementRow&, bool&);
    // The column whose "合计" marks a summary row, where the layout has one.
    int Columns::*summaryColumn = nullptr;
    // A pass over all rows once they are read, where the layout needs one.
    void (*lastPass)(std::vector<StatementRow>&) = nullptr;
    // The columns found, as a person's mapping would name them, for 按自定义列读取 to start from.
    ColumnMapping (*mapping)(const Columns&) = nullptr;
};

// Reads the statement of `layout` whose column row is `columnRow`: its column row, and
// the transactions below that row as readRowsBelow reads them, each through the layout's readRow
// with the columns found; then the layout's last pass; and its columns as a mapping.
template <class Columns>
[[nodiscard]] cw::Status readTitledStatement(const cw::sheet::Sheet& sheet, std::size_t columnRow,
                                             const TitledLayout<Columns>& layout, Statement& out) {
    const Columns columns(ColumnTitles(sheet.rows[columnRow].cells));
    out.columnRow = sheet.rows[columnRow].cells;
    const int summaryColumn = layout.summaryColumn ? columns.*layout.summaryColumn : -1;
    const cw::Status read = readRowsBelow(
        sheet, columnRow, columns.date, summaryColumn,
        [&columns, &layout](const RowCells& cells, StatementRow& row, bool& isRow) {
            return layout.readRow(columns, cells, row, isRow);
        },
        out.rows, statementYearAbove(sheet, columnRow));
    if (read && layout.lastPass)
        layout.lastPass(out.rows);
    if (layout.mapping)
        out.columnsText = layout.mapping(columns).toText();
    return read;
}

// The payment services' rules shared by their layouts: a status that says the transaction did not
// happen (closed, failed, cancelled, still waiting to be paid), and the reason given to rows that
// moved no money of the person's ("不计收支").
bool isClosedStatus(const QString& status);
QString neutralReason();
// Sets the row's flow from a payment service's 收/支 cell: "支出" goes out, "收入" comes in, as
// does a refund (`isRefund`: the services write some as neither); anything else moved none of
// the person's money. A closed status leaves the row out whatever its flow.
void setPaymentFlow(StatementRow& row, const QString& direction, bool isRefund);

// "第 12 行的金额“abc”无法识别。"
[[nodiscard]] cw::Status badAmount(int line, const QString& text);

} // namespace cw::import
