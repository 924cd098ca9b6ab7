/*
 * Gives layouts their view of one sheet row and the shared loop that turns the rows below a column
 * row into statement rows. readRowsBelow first trims the footer from the end, then skips summary
 * rows on each remaining row, parses its date, and hands the row to the layout's reader, which may
 * fill in a date from another column. The reader also decides, through isRow, whether the row is
 * kept. setPaymentFlow builds on isClosedStatus and neutralReason, so the payment layouts share
 * one rule for direction and for rows that moved no money.
 */
#include "main/statements/layouts/StatementRows.h"

#include "main/statements/StatementDate.h"

#include <algorithm>

namespace cw::import {

namespace {

// Covers the space and every control character from tab to carriage return (tab, line feed,
// vertical tab, form feed, carriage return), but no full-width space.
bool isAsciiBlank(QChar c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// "合计", "本期合计", "小计 …", "总计" at either end, or "共 6 笔…". Tried on three cells of every
// row, so written out rather than matched by a pattern.
bool isSummary(const QString& cell) {
    for (const char16_t* word : {u"合计", u"小计", u"总计"}) {
        if (cell.startsWith(QStringView(word)) || cell.endsWith(QStringView(word)))
            return true;
    }
    if (!cell.startsWith(u'共'))
        return false;
    // After 共 come optional blanks, at least one ASCII digit, optional blanks and then 笔. For "共 6
    // 笔记录", at moves 1→2 over the blank, 2→3 over the 6 and 3→4 over the blank, and then finds 笔.
    // "共计" has no digit and so is not a summary.
    qsizetype at = 1;
    while (at < cell.size() && isAsciiBlank(cell[at]))
        ++at;
    const qsizetype digits = at;
    while (at < cell.size() && cell[at] >= u'0' && cell[at] <= u'9')
        ++at;
    if (at == digits)
        return false;
    while (at < cell.size() && isAsciiBlank(cell[at]))
        ++at;
    return at < cell.size() && cell[at] == u'笔';
}

} // namespace

const QString& RowCells::text(int column) const {
    // A static empty string is returned so that the reference stays valid for -1 and for columns
    // past the row's end.
    static const QString none;
    return column >= 0 && column < m_row.cells.size() ? m_row.cells[column] : none;
}

QString RowCells::field(int column) const {
    const QString& t = text(column);
    // "/", and the dashes ("--", "----------") some banks fill empty cells with.
    const bool dashes = t.size() >= 2 && std::all_of(t.begin(), t.end(), [](QChar c) { return c == u'-'; });
    // A single "-" is kept as text, because only runs of two or more dashes count as empty.
    return t == QLatin1String("/") || dashes ? QString() : t;
}

cw::Status readRowsBelow(const cw::sheet::Sheet& sheet, std::size_t columnRow, int dateColumn,
                         int summaryColumn, const RowReader& readRow, std::vector<StatementRow>& rows,
                         StatementYear year) {
    // This steps back from the last row while the date will not parse, and stops at the first data
    // row. If no row has a date, end becomes columnRow + 1 and nothing is read.
    std::size_t end = sheet.rows.size();
    while (end > columnRow + 1 &&
           !parseRowDate(RowCells(sheet.rows[end - 1]).text(dateColumn), year, nullptr))
        --end;
    // The guard keeps the subtraction from wrapping when the sheet ends at or before the column
    // row.
    rows.reserve(rows.size() + (end > columnRow ? end - columnRow - 1 : 0));
    for (std::size_t i = columnRow + 1; i < end; ++i) {
        const RowCells cells(sheet.rows[i]);
        const QString& dateText = cells.text(dateColumn);
        bool hasTime = false;
        const std::optional<QDateTime> when = parseRowDate(dateText, year, &hasTime);
        // Summaries are tested before the date check, so a summary row with an unreadable date
        // cell is skipped rather than reported.
        if (isSummary(dateText) || isSummary(cells.text(0)) || isSummary(cells.text(summaryColumn)))
            continue;
        // An empty date cell is not an error here, because the reader may still date the row from
        // another column.
        if (!when) {
            if (!dateText.isEmpty())
                return cw::Status::error(
                    QStringLiteral("第 %1 行的日期“%2”无法识别。").arg(cells.line()).arg(dateText));
        }
        StatementRow row;
        row.line = cells.line();
        if (when) {
            row.time = *when;
            row.hasTimeOfDay = hasTime;
        }
        bool isRow = true;
        const cw::Status read = readRow(cells, row, isRow);
        // A layout may date a row from another column.
        if (!when && !row.time.isValid()) {
            // A row that stays undated is an error only when the reader succeeded and called it a
            // transaction. Otherwise it is dropped, whatever the reader returned.
            if (read && isRow)
                return cw::Status::error(QStringLiteral("第 %1 行没有日期。").arg(cells.line()));
            continue;
        }
        if (!read)
            return read;
        if (!isRow)
            continue;
        rows.push_back(std::move(row));
    }
    return cw::Status::ok();
}

bool isClosedStatus(const QString& status) {
    for (const char16_t* word : {u"关闭", u"失败", u"撤销", u"取消", u"待付款", u"待买家付款"}) {
        if (status.contains(QStringView(word)))
            return true;
    }
    return false;
}

QString neutralReason() {
    return QStringLiteral("不计收支");
}

cw::Status badAmount(int line, const QString& text) {
    return cw::Status::error(QStringLiteral("第 %1 行的金额“%2”无法识别。").arg(line).arg(text));
}

void setPaymentFlow(StatementRow& row, const QString& direction, bool isRefund) {
    if (direction == QStringLiteral("支出")) {
        row.flow = Flow::Out;
    } else if (direction == QStringLiteral("收入") || isRefund) {
        row.flow = Flow::In;
    } else {
        row.flow = Flow::Neutral;
        row.skipReason = neutralReason();
    }
    // A closed status replaces whatever reason the direction gave, even on a 支出 row.
    if (isClosedStatus(row.status))
        row.skipReason = row.status;
}

} // namespace cw::import
