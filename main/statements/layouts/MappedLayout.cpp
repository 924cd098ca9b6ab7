#include "main/statements/layouts/MappedLayout.h"

#include "main/statements/StatementAmount.h"
#include "main/statements/StatementDate.h"
#include "main/statements/layouts/AmountColumns.h"

namespace cw::import {

namespace {

// What banks write for the yuan, in any letter case.
bool isYuan(const QString& currency) {
    for (const char16_t* yuan : {u"", u"CNY", u"RMB", u"人民币", u"人民币元"}) {
        if (currency.compare(QStringView(yuan), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The time of day of the time column, on the day the date column gave; an empty cell keeps the
// date as it was read.
cw::Status readTimeOfDay(const RowCells& cells, int column, StatementRow& row) {
    const QString& text = cells.text(column);
    if (column < 0 || text.isEmpty())
        return cw::Status::ok();
    const std::optional<QTime> time = parseStatementTime(text);
    if (!time)
        return cw::Status::error(QStringLiteral("第 %1 行的时间“%2”无法识别。").arg(cells.line()).arg(text));
    row.time = QDateTime(row.time.date(), *time, row.time.timeSpec());
    row.hasTimeOfDay = true;
    return cw::Status::ok();
}

// A row in another currency is not written as yuan unless the person ticks it; its entry then
// says which currency the amount was in.
void markCurrency(const RowCells& cells, int column, StatementRow& row) {
    const QString currency = cells.field(column);
    if (isYuan(currency))
        return;
    if (row.skipReason.isEmpty())
        row.skipReason = QStringLiteral("外币");
    const QString said = QStringLiteral("币种 ") + currency;
    row.remark = row.remark.isEmpty() ? said : row.remark + QLatin1Char(' ') + said;
}

} // namespace

cw::Status MappedLayout::read(const cw::sheet::Sheet& sheet, std::size_t columnRow, const ColumnMapping& m,
                              Statement& out) {
    out.layoutId = QString::fromUtf8(kMappedLayoutId);
    out.layoutCaption = QStringLiteral("自定义列");
    out.columnRow = sheet.rows[columnRow].cells;
    return readRowsBelow(
        sheet, columnRow, m.date, m.summary,
        [&m](const RowCells& cells, StatementRow& row, bool& isRow) {
            const cw::Status s = m.amount >= 0 ? readSignedAmount(cells, m.amount, row, isRow)
                                               : readInOutAmounts(cells, m.income, m.expense, row, isRow);
            if (!s || !isRow)
                return s;
            if (cw::Status t = readTimeOfDay(cells, m.time, row); !t)
                return t;
            row.item = cells.field(m.summary);
            row.counterparty = cells.field(m.counterparty);
            row.remark = cells.field(m.remark);
            row.transactionNo = cells.field(m.transactionNo);
            row.balance = parseStatementAmount(cells.text(m.balance));
            markCurrency(cells, m.currency, row);
            return cw::Status::ok();
        },
        out.rows);
}

} // namespace cw::import
