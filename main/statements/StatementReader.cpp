/*
 * Reads a sheet into a Statement, either through a person's column mapping or by trying each known
 * layout against each row as a possible column row. readStatement clears `out`, hands the sheet to
 * readMapped or readKnown, and clears `out` again when that fails. findColumnRow finds a column
 * row by its content, through date and amount tests built on parseStatementDate, isDateWithoutYear
 * and parseStatementAmount; readMapped uses it when the mapping names no title line.
 * noTableMessage and unknownLayoutMessage write the Chinese errors for sheets that give nothing.
 */
#include "main/statements/StatementReader.h"

#include "main/statements/layouts/LayoutRegistry.h"
#include "main/statements/layouts/MappedLayout.h"

#include <algorithm>

namespace cw::import {

namespace {

// Names every known layout's source: "…它不是支付宝、微信支付或工商银行的账单。…"
QString unknownLayoutMessage() {
    // A bank with a layout for each kind of card is named once.
    QStringList named;
    // Sources are kept in knownLayouts() order with repeats dropped, so a bank with several
    // layouts is named only once.
    for (const StatementLayout* layout : knownLayouts()) {
        if (!named.contains(QString::fromUtf8(layout->source)))
            named.append(QString::fromUtf8(layout->source));
    }
    QString sources = named.join(QStringLiteral("、"));
    // Only the last "、" becomes "或": sources A, B and C read "A、B或C". A single source holds no
    // separator, so the guard leaves it as it is.
    if (named.size() > 1)
        sources.replace(sources.lastIndexOf(QStringLiteral("、")), 1, QStringLiteral("或"));
    return QStringLiteral("无法识别账单的格式：它不是%1的账单。请指定日期、金额等各列的含义。").arg(sources);
}

bool isDate(const QString& cell) {
    // hasTime is not needed here, only whether the cell parses; a date without its year counts
    // whatever its year.
    return parseStatementDate(cell, nullptr).has_value() || isDateWithoutYear(cell);
}

qsizetype filledCells(const QStringList& cells) {
    return std::count_if(cells.begin(), cells.end(), [](const QString& c) { return !c.isEmpty(); });
}

// Rows of two values or more: what a table is made of.
bool isTableRow(const cw::sheet::SheetRow& row) {
    return filledCells(row.cells) >= 2;
}

bool isAmount(const QString& cell) {
    return parseStatementAmount(cell).has_value();
}

// A row qualifies with three filled cells and no cell that reads as a date or an amount, so a row
// of headings passes and a row of values does not.
bool looksLikeTitles(const QStringList& cells) {
    const auto titles =
        std::count_if(cells.begin(), cells.end(), [](const QString& c) { return !c.isEmpty(); });
    return titles >= 3 && std::none_of(cells.begin(), cells.end(),
                                       [](const QString& c) { return isDate(c) || isAmount(c); });
}

bool looksLikeData(const QStringList& cells) {
    // The date and the amount must be different cells: one cell that reads as both a date and an
    // amount does not make a data row on its own.
    for (qsizetype date = 0; date < cells.size(); ++date) {
        if (!isDate(cells[date]))
            continue;
        for (qsizetype amount = 0; amount < cells.size(); ++amount) {
            if (amount != date && isAmount(cells[amount]))
                return true;
        }
    }
    return false;
}

cw::Status readMapped(const cw::sheet::Sheet& sheet, const ColumnMapping& mapping, Statement& out) {
    // An incomplete mapping is refused before the sheet is searched at all.
    if (!mapping.isUsable())
        return cw::Status::error(QStringLiteral("列的对应不完整：请指定日期列，以及金额列或收入、支出列。"));
    // A titleLine above 0 is a file line the person chose, turned into a row index; otherwise the
    // row is found by content.
    const int columnRow = mapping.titleLine > 0 ? rowAtLine(sheet, mapping.titleLine) : findColumnRow(sheet);
    if (columnRow < 0 && mapping.titleLine > 0)
        return cw::Status::error(
            QStringLiteral("文件的第 %1 行是空行或超出了文件，请另选标题所在的行。").arg(mapping.titleLine));
    if (columnRow < 0)
        return cw::Status::error(QStringLiteral("文件中找不到列标题行，无法按自定义列读取。"));
    // The mapping may not name a column at or past the end of the column row's cells.
    if (mapping.widestColumn() >= sheet.rows[columnRow].cells.size())
        return cw::Status::error(QStringLiteral("自定义列超出了文件的列数。"));
    return MappedLayout::read(sheet, std::size_t(columnRow), mapping, out);
}

cw::Status readKnown(const cw::sheet::Sheet& sheet, Statement& out) {
    // Rows are tried top to bottom, each against the layouts in registry order. The first match
    // ends the search, and its read's status is returned even when that read fails.
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        const ColumnTitles titles(sheet.rows[i].cells);
        for (const StatementLayout* layout : knownLayouts()) {
            if (layout->matches(titles)) {
                out.layoutId = QString::fromUtf8(layout->id);
                out.layoutCaption = QString::fromUtf8(layout->caption);
                out.bank = layout->bank ? QString::fromUtf8(layout->bank) : QString();
                return layout->read(sheet, i, out);
            }
        }
    }
    // The Unrecognised kind is what isUnknownLayout tests for.
    return cw::Status::error(cw::Status::Kind::Unrecognised, unknownLayoutMessage());
}

} // namespace

int findColumnRow(const cw::sheet::Sheet& sheet) {
    // The i + 1 bound keeps the next row in range, and a sheet of zero or one row skips the loop
    // without the unsigned index wrapping.
    for (std::size_t i = 0; i + 1 < sheet.rows.size(); ++i) {
        if (looksLikeTitles(sheet.rows[i].cells) && looksLikeData(sheet.rows[i + 1].cells))
            return int(i);
    }
    // Titles that look like data themselves ("2024年" over a column): the row above the first
    // row of data.
    for (std::size_t i = 0; i + 1 < sheet.rows.size(); ++i) {
        // Second pass: a row of two values or more that is not data itself, directly above a data
        // row.
        if (isTableRow(sheet.rows[i]) && !looksLikeData(sheet.rows[i].cells) &&
            looksLikeData(sheet.rows[i + 1].cells))
            return int(i);
    }
    // Rows of data without titles above them: the first row of the table, for the person to
    // correct.
    const auto data = std::find_if(sheet.rows.begin(), sheet.rows.end(),
                                   [](const cw::sheet::SheetRow& row) { return looksLikeData(row.cells); });
    if (data == sheet.rows.end())
        return -1;
    // The first table row is given only when a second table row follows it; a sheet with a single
    // table row gives -1.
    const auto first = std::find_if(sheet.rows.begin(), sheet.rows.end(), isTableRow);
    return std::find_if(first + 1, sheet.rows.end(), isTableRow) == sheet.rows.end()
               ? -1
               : int(first - sheet.rows.begin());
}

StatementYear statementYearAbove(const cw::sheet::Sheet& sheet, std::size_t columnRow) {
    // Only rows above the column row are searched, cell by cell. The first cell that says a year
    // above 0 gives the year and month.
    for (std::size_t i = 0; i < columnRow && i < sheet.rows.size(); ++i) {
        for (const QString& cell : sheet.rows[i].cells) {
            if (const StatementYear year = statementYearIn(cell); year.year > 0)
                return year;
        }
    }
    return {};
}

int rowAtLine(const cw::sheet::Sheet& sheet, int line) {
    const auto at = std::find_if(sheet.rows.begin(), sheet.rows.end(),
                                 [line](const cw::sheet::SheetRow& row) { return row.line == line; });
    return at == sheet.rows.end() ? -1 : int(at - sheet.rows.begin());
}

QString noTableMessage(const cw::sheet::Sheet& sheet) {
    const auto widest =
        std::max_element(sheet.rows.begin(), sheet.rows.end(), [](const auto& a, const auto& b) {
            return filledCells(a.cells) < filledCells(b.cells);
        });
    // The widest row's count of filled cells, 0 for an empty sheet.
    const qsizetype columns = widest == sheet.rows.end() ? 0 : filledCells(widest->cells);
    const auto tableRows = std::count_if(sheet.rows.begin(), sheet.rows.end(), isTableRow);
    return QStringLiteral("文件中找不到交易记录的列标题行：它有 %1 行内容，%2，不像是账单文件。")
        .arg(sheet.rows.size())
        .arg(columns <= 1    ? QStringLiteral("每行只有一项，没有成列的表格")
             : tableRows < 2 ? QStringLiteral("其中只有一行分成了多列")
                             : QStringLiteral("但没有哪一行同时写着日期和金额"));
}

cw::Status readStatement(const cw::sheet::Sheet& sheet, const ColumnMapping* mapping, Statement& out) {
    // Cleared before and after the read, so a failure never leaves a half-filled statement.
    out = Statement();
    const cw::Status s = mapping ? readMapped(sheet, *mapping, out) : readKnown(sheet, out);
    if (!s)
        out = Statement();
    return s;
}

bool isUnknownLayout(const cw::Status& status) {
    return status.is(cw::Status::Kind::Unrecognised);
}

} // namespace cw::import
