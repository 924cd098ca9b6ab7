/*
 * Walks the rows below a column row, skipping summary and footer lines, and hands each dated row
 * to a layout's reader; RowCells gives the reader cell text by column, empty for a column outside
 * the row.
 */
#include "main/journal/import/StatementRows.h"

#include "main/journal/import/StatementDate.h"

#include <QRegularExpression>

namespace cw::import {

namespace {

bool isSummary(const QString& cell) {
    static const QRegularExpression summary(
        QStringLiteral("^(合计|小计|总计)|(合计|小计|总计)$|^共\\s*\\d+\\s*笔"));
    return summary.match(cell).hasMatch();
}

} // namespace

QString RowCells::text(int column) const {
    return column >= 0 && column < m_row.cells.size() ? m_row.cells[column] : QString();
}

QString RowCells::field(int column) const {
    const QString t = text(column);
    // A lone slash is a placeholder for an empty field.
    return t == QLatin1String("/") ? QString() : t;
}

cw::Status readRowsBelow(const cw::sheet::Sheet& sheet, std::size_t columnRow, int dateColumn,
                         int summaryColumn, const RowReader& readRow, std::vector<StatementRow>& rows) {
    // Trailing rows without a readable date, such as notes under the table, are cut off first, so
    // they never raise a date error.
    std::size_t end = sheet.rows.size();
    while (end > columnRow + 1 &&
           !parseStatementDate(RowCells(sheet.rows[end - 1]).text(dateColumn), nullptr))
        --end;
    for (std::size_t i = columnRow + 1; i < end; ++i) {
        const RowCells cells(sheet.rows[i]);
        const QString dateText = cells.text(dateColumn);
        bool hasTime = false;
        const std::optional<QDateTime> when = parseStatementDate(dateText, &hasTime);
        // Summary rows are dropped before the date is judged, so a 合计 line in the date column is
        // no error.
        if (isSummary(dateText) || isSummary(cells.text(0)) || isSummary(cells.text(summaryColumn)))
            continue;
        if (!when) {
            if (!dateText.isEmpty())
                return cw::Status::error(
                    QStringLiteral("第 %1 行的日期“%2”无法识别。").arg(cells.line()).arg(dateText));
        }
        StatementRow row;
        row.line = cells.line();
        bool isRow = true;
        const cw::Status read = readRow(cells, row, isRow);
        // An undated row is an error only when the reader takes it for a row with an amount;
        // otherwise it is passed over, even when the reader failed.
        if (!when) {
            if (read && isRow)
                return cw::Status::error(QStringLiteral("第 %1 行没有日期。").arg(cells.line()));
            continue;
        }
        if (!read)
            return read;
        if (!isRow)
            continue;
        row.time = *when;
        row.hasTimeOfDay = hasTime;
        rows.push_back(std::move(row));
    }
    return cw::Status::ok();
}

bool isClosedStatus(const QString& status) {
    // The match may fall anywhere in the status, so 交易关闭 counts as closed.
    static const QRegularExpression closed(QStringLiteral("关闭|失败|撤销|取消|待(买家)?付款"));
    return closed.match(status).hasMatch();
}

QString neutralReason() {
    return QStringLiteral("不计收支");
}

cw::Status badAmount(int line, const QString& text) {
    return cw::Status::error(QStringLiteral("第 %1 行的金额“%2”无法识别。").arg(line).arg(text));
}

} // namespace cw::import
