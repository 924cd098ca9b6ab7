/*
 * Reads a statement through a person's column mapping: it keeps the column row's titles and lets
 * readRowsBelow walk the rows beneath, calling a reader that fills each row's amount and text
 * fields from the mapped columns.
 */
#include "main/journal/import/MappedLayout.h"

#include "main/journal/import/AmountColumns.h"
#include "main/journal/import/StatementAmount.h"

namespace cw::import {

cw::Status MappedLayout::read(const cw::sheet::Sheet& sheet, std::size_t columnRow, const ColumnMapping& m,
                              Statement& out) {
    out.layoutName = QStringLiteral("自定义列");
    out.columnRow = sheet.rows[columnRow].cells;
    return readRowsBelow(
        sheet, columnRow, m.date, m.summary,
        [&m](const RowCells& cells, StatementRow& row, bool& isRow) {
            // A mapped signed column (index 0 or more) wins over the income and expense pair; a
            // failed or skipped row returns before its text fields are filled.
            const cw::Status s = m.amount >= 0 ? readSignedAmount(cells, m.amount, row, isRow)
                                               : readInOutAmounts(cells, m.income, m.expense, row, isRow);
            if (!s || !isRow)
                return s;
            row.item = cells.field(m.summary);
            row.counterparty = cells.field(m.counterparty);
            row.remark = cells.field(m.remark);
            row.transactionNo = cells.field(m.transactionNo);
            row.balance = parseStatementAmount(cells.text(m.balance));
            return cw::Status::ok();
        },
        out.rows);
}

} // namespace cw::import
