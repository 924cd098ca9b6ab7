#include "main/statements/layouts/MappedLayout.h"

#include "main/statements/PaymentSides.h"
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
void markCurrency(const QString& currency, StatementRow& row) {
    if (isYuan(currency) || row.remark.contains(QStringLiteral("币种 ") + currency))
        return;
    if (row.skipReason.isEmpty())
        row.skipReason = QStringLiteral("外币");
    const QString said = QStringLiteral("币种 ") + currency;
    row.remark = row.remark.isEmpty() ? said : row.remark + QLatin1Char(' ') + said;
}

// The row's amount and flow by the mapping's convention.
cw::Status readAmount(const RowCells& cells, const ColumnMapping& m, StatementRow& row, bool& isRow) {
    if (m.amount < 0)
        return readInOutAmounts(cells, m.income, m.expense, row, isRow);
    if (m.direction < 0) {
        const cw::Status s = readSignedAmount(cells, m.amount, row, isRow);
        if (s && isRow && m.positiveIsExpense && row.flow != Flow::Neutral)
            row.flow = row.flow == Flow::In ? Flow::Out : Flow::In;
        return s;
    }
    if (cw::Status s = readAmountSize(cells, m.amount, row, isRow); !s || !isRow)
        return s;
    const std::optional<Flow> flow = m.flowOf(cells.text(m.direction));
    row.flow = flow.value_or(Flow::Neutral);
    if (!flow)
        row.skipReason = QStringLiteral("收支方向不明");
    else if (row.amount == cw::Money())
        row.skipReason = QStringLiteral("金额为零");
    return cw::Status::ok();
}

// Dates without a year read only with one: without, the first of them is named, for the person to
// give the year rather than meet an empty statement.
cw::Status needsYear(const cw::sheet::Sheet& sheet, std::size_t columnRow, const ColumnMapping& m) {
    if (m.year.year > 0)
        return cw::Status::ok();
    for (std::size_t i = columnRow + 1; i < sheet.rows.size(); ++i) {
        const RowCells cells(sheet.rows[i]);
        if (isDateWithoutYear(cells.text(m.date)))
            return cw::Status::error(QStringLiteral("第 %1 行的日期“%2”没有年份，请填写账单所属的年份。")
                                         .arg(cells.line())
                                         .arg(cells.text(m.date)));
    }
    return cw::Status::ok();
}

} // namespace

cw::Status MappedLayout::read(const cw::sheet::Sheet& sheet, std::size_t columnRow, const ColumnMapping& m,
                              Statement& out) {
    if (cw::Status s = needsYear(sheet, columnRow, m); !s)
        return s;
    out.layoutId = QString::fromUtf8(kMappedLayoutId);
    out.layoutCaption = QStringLiteral("自定义列");
    return readMappedRows(sheet, columnRow, m, MappedRules(), out);
}

cw::Status readMappedRows(const cw::sheet::Sheet& sheet, std::size_t columnRow, const ColumnMapping& m,
                          const MappedRules& rules, Statement& out) {
    out.columnRow = sheet.rows[columnRow].cells;
    out.columnsText = m.toText();
    const StatementYear year = m.year.year > 0 ? m.year : statementYearAbove(sheet, columnRow);
    const cw::Status read = readRowsBelow(
        sheet, columnRow, m.date, m.summary,
        [&m, &rules, year](const RowCells& cells, StatementRow& row, bool& isRow) {
            const cw::Status s = readAmount(cells, m, row, isRow);
            if (!s || !isRow)
                return s;
            if (!row.time.isValid() && rules.spareDateColumn >= 0) {
                bool hasTime = false;
                if (const std::optional<QDateTime> when =
                        parseRowDate(cells.text(rules.spareDateColumn), year, &hasTime)) {
                    row.time = *when;
                    row.hasTimeOfDay = hasTime;
                }
            }
            if (cw::Status t = readTimeOfDay(cells, m.time, row); !t && !rules.lenientTime)
                return t;
            row.item = cells.field(m.summary);
            row.counterparty = cells.field(m.counterparty);
            row.remark = cells.field(m.remark);
            row.transactionNo = cells.field(m.transactionNo);
            row.balance = parseStatementAmount(cells.text(m.balance));
            markCurrency(cells.field(m.currency), row);
            markCurrency(amountCurrency(cells.text(m.amount)), row);
            if (rules.adjust)
                rules.adjust(cells, row);
            return cw::Status::ok();
        },
        out.rows, year);
    if (read)
        markBankRows(out.rows);
    return read;
}

} // namespace cw::import
