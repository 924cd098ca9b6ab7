/*
 * Turns a ReportModel into a CSV file, an HTML table, a printout and a PDF. WriteCsv builds the
 * whole text in memory first: a title record, a record of column titles, then one record per
 * report line. Only then does it open the writer. Html reads the model's display and font roles,
 * so its cells match the screen. Print lays that HTML out through a QTextDocument, and WritePdf is
 * Print aimed at a PDF printer, so the printed page and the PDF share one layout.
 */
#include "main/report/ReportOutput.h"

#include "main/report/ReportModel.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/CsvText.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QTextDocument>

using IncomeReport::Line;

namespace ReportOutput {
namespace {

// A cell as the file holds it: money as plain decimal text, as the journal export writes it.
QString csvCell(const ReportModel& model, int row, int column) {
    // Headings and the 分类 and 占比 columns keep their displayed text. Month and 合计 cells are written
    // from the Money values, so the file holds no display formatting.
    const Line& line = model.report().lines.at(row);
    const std::optional<int> month = model.monthOf(column);
    if (!month || line.kind == Line::Heading)
        return model.cellText(row, column);
    // monthOf gives -1 for the 合计 column, which is why a negative month reads the line's total.
    const cw::Money amount = *month < 0 ? line.total : line.months.value(*month);
    // A zero month is left blank, but a zero total is still written out, so every non-heading line
    // has a figure in 合计.
    return *month >= 0 && amount.isZero() ? QString() : amount.toPlainString();
}

} // namespace

cw::Status WriteCsv(const ReportModel& model, const QString& title, const QString& path) {
    QString text = cw::CsvText::record({title});
    QStringList titles;
    for (int c = 0; c < model.columnCount(); ++c)
        titles << model.titleText(c);
    text += cw::CsvText::record(titles);
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells << csvCell(model, r, c);
        text += cw::CsvText::record(cells);
    }
    cw::AtomicWriter writer(path);
    if (cw::Status s = writer.open(); !s)
        return s;
    if (cw::Status s = writer.write(cw::CsvText::utf8ByteOrderMark() + text.toUtf8()); !s)
        return s;
    return writer.commit();
}

QString Html(const ReportModel& model, const QString& title) {
    QString html = QStringLiteral("<h3>%1</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>")
                       .arg(title.toHtmlEscaped());
    for (int c = 0; c < model.columnCount(); ++c)
        html += QStringLiteral("<th>%1</th>").arg(model.titleText(c).toHtmlEscaped());
    html += QStringLiteral("</tr>");
    for (int r = 0; r < model.rowCount(); ++r) {
        // Headings and totals are the rows whose first cell has a font, and each cell of such a
        // row is wrapped in bold.
        const bool bold = model.data(model.index(r, 0), Qt::FontRole).isValid();
        html += QStringLiteral("<tr>");
        for (int c = 0; c < model.columnCount(); ++c) {
            QString text = model.data(model.index(r, c), Qt::DisplayRole).toString().toHtmlEscaped();
            if (bold)
                text = QStringLiteral("<b>%1</b>").arg(text);
            html += QStringLiteral("<td align=\"%1\">%2</td>")
                        .arg(QLatin1String(c == 0 ? "left" : "right"), text);
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

void Print(const ReportModel& model, const QString& title, QPrinter* printer) {
    // A year by month is wide: such a report is printed across the page.
    if (model.columnCount() > 8)
        printer->setPageOrientation(QPageLayout::Landscape);
    QTextDocument document;
    document.setHtml(Html(model, title));
    document.print(printer);
}

cw::Status WritePdf(const ReportModel& model, const QString& title, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(title);
    Print(model, title, &printer);
    // print returns nothing, so success is judged afterwards by a non-empty file at the path.
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
        return cw::Status::error(QStringLiteral("无法写入文件“%1”").arg(path));
    return cw::Status::ok();
}

} // namespace ReportOutput
