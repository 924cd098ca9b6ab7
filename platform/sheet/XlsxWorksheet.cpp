/*
 * Turns one worksheet part into rows of cell text. read streams the XML, tracking the current row
 * number and a list of texts that readCell fills by column. At each row end the list goes to
 * RowCollector and progress is reported, and the end of sheetData stops the read. textOf converts
 * each cell using the shared strings, the styles' Kinds and the date system given at construction.
 */
#include "platform/sheet/XlsxWorksheet.h"
#include "platform/sheet/ReadProgress.h"
#include "platform/sheet/RowCollector.h"
#include "platform/sheet/SheetRows.h"
#include "platform/sheet/XlsxStyles.h"
#include "platform/sheet/XlsxText.h"
#include "platform/sheet/XmlPart.h"

#include <QDateTime>

namespace cw::sheet {
namespace {

// Column XFD, the last a worksheet has.
constexpr qsizetype kColumns = 16384;

// The 0-based column of a cell reference ("C5" is 2); -1 when it is none.
qsizetype columnOf(QStringView reference) {
    qsizetype column = 0;
    qsizetype letters = 0;
    // At most four letters are read, so a fifth letter then fails the digit test below. "XFD1"
    // gives 24*676 + 6*26 + 4 = 16384, which is column 16383; "C" alone fails for having no row
    // digits.
    for (; letters < reference.size() && letters < 4; ++letters) {
        const QChar c = reference[letters].toUpper();
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c.unicode() - u'A' + 1);
    }
    if (letters == 0 || letters == reference.size() || !reference[letters].isDigit() || column > kColumns)
        return -1;
    return column - 1;
}

QString damagedCell(int row) {
    return QStringLiteral("Excel 工作簿（xlsx）已损坏：第 %1 行有无法识别的单元格。").arg(row);
}

// A cell of type d holds an ISO 8601 date or date and time.
QString isoDateText(const QString& value) {
    if (const QDate date = QDate::fromString(value, Qt::ISODate); date.isValid())
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    const QDateTime dateTime = QDateTime::fromString(value, Qt::ISODate);
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : value;
}

} // namespace

XlsxWorksheet::XlsxWorksheet(const std::vector<QString>& sharedStrings, const XlsxStyles& styles,
                             bool date1904)
    : m_sharedStrings(sharedStrings), m_styles(styles), m_date1904(date1904) {}

Status XlsxWorksheet::read(XmlArchive& archive, const QString& name, std::vector<SheetRow>& rows,
                           const Progress& progress) {
    XmlPart part(archive, name);
    if (Status s = part.open(); !s)
        return s;
    ReadProgress report(progress, part.size());
    RowCollector collector(rows);
    int row = 0;
    QStringList cells;
    while (part.next()) {
        if (part.isStart(QLatin1StringView("row"))) {
            const int numbered = part.attribute(QLatin1StringView("r")).toInt();
            // A row without a usable r= follows the previous one: after row 3 it is 4.
            row = numbered > 0 ? numbered : row + 1;
            cells.clear();
        } else if (part.isStart(QLatin1StringView("c"))) {
            if (Status s = readCell(part, row, cells); !s)
                return s;
        } else if (part.isEnd(QLatin1StringView("row"))) {
            if (Status s = collector.addWorkbookRow(row, std::move(cells)); !s)
                return s;
            // cells was moved from, so it is reset before the next row fills it.
            cells = QStringList();
            if (!report.at(part.done()))
                return ReadProgress::cancelled();
        } else if (part.isEnd(QLatin1StringView("sheetData"))) {
            break;
        }
    }
    if (Status s = part.status(); !s)
        return s;
    return report.finish() ? Status::ok() : ReadProgress::cancelled();
}

Status XlsxWorksheet::readCell(XmlPart& part, int row, QStringList& cells) {
    const QString reference = part.attribute(QLatin1StringView("r"));
    // A cell without r= goes to the column after the last one filled so far.
    const qsizetype column = reference.isEmpty() ? cells.size() : columnOf(reference);
    if (column < 0 || column >= kColumns)
        return Status::error(damagedCell(row));
    Cell cell;
    cell.type = part.attribute(QLatin1StringView("t"));
    // A missing or unparsable s= gives style 0.
    cell.style = part.attribute(QLatin1StringView("s")).toLongLong();
    // depth 1 is the c element. elementText and readItem consume v and is through their end tags,
    // so the loop ends on c's end tag.
    for (int depth = 1; depth > 0 && part.next();) {
        if (part.isStart(QLatin1StringView("v")))
            cell.value = part.elementText();
        else if (part.isStart(QLatin1StringView("is")))
            cell.inlineText = XlsxText::readItem(part);
        else if (part.isStartElement())
            ++depth;
        else if (part.isEndElement())
            --depth;
    }
    QString text;
    if (Status s = textOf(cell, row, &text); !s)
        return s;
    // Gaps before the column are filled with empty texts, and a repeated column overwrites the
    // earlier cell.
    while (cells.size() <= column)
        cells << QString();
    cells[column] = rows::cellText(text);
    return Status::ok();
}

Status XlsxWorksheet::textOf(const Cell& cell, int row, QString* text) const {
    if (cell.type == u"inlineStr") {
        *text = cell.inlineText;
    } else if (cell.value.isEmpty()) {
        // A cell with a format and no value.
        text->clear();
    } else if (cell.type == u"s") {
        bool ok = false;
        const qsizetype index = cell.value.toLongLong(&ok);
        // A non-numeric or out-of-range index fails the whole read rather than giving an empty
        // cell.
        if (!ok || index < 0 || index >= qsizetype(m_sharedStrings.size()))
            return Status::error(damagedCell(row));
        *text = m_sharedStrings[size_t(index)];
    } else if (cell.type == u"b") {
        *text = cell.value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    } else if (cell.type == u"d") {
        *text = isoDateText(cell.value);
    } else if (cell.type.isEmpty() || cell.type == u"n") {
        bool isNumber = false;
        // When the value does not parse or its style is Number, date is empty and the stored text
        // is kept verbatim, so "0.1" stays "0.1".
        const double number = cell.value.toDouble(&isNumber);
        const QString date =
            isNumber ? WorkbookDates::text(number, m_styles.kindOf(cell.style), m_date1904) : QString();
        *text = date.isEmpty() ? cell.value : date;
    } else {
        // Formula text (str) and errors (e) are their text.
        *text = cell.value;
    }
    return Status::ok();
}

} // namespace cw::sheet
