#include "platform/sheet/XlsReader.h"
#include "platform/sheet/ReadProgress.h"
#include "platform/sheet/RowCollector.h"
#include "platform/sheet/SheetRows.h"

#include <QFile>
#include <charconv>
#include <freexl.h>
#include <memory>

namespace cw::sheet {
namespace {

// freexl_open wants its handle closed even when it fails.
struct Closer {
    void operator()(const void* handle) const { freexl_close(handle); }
};
using Workbook = std::unique_ptr<const void, Closer>;

QString damaged() {
    return QStringLiteral("Excel 工作簿（xls）已损坏或不完整，无法读取。");
}

QString cellText(const FreeXL_CellValue& value) {
    switch (value.type) {
    case FREEXL_CELL_INT:
        return QString::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return numberText(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return rows::cellText(QString::fromUtf8(value.value.text_value));
    default:
        return QString();
    }
}

Status readRows(const void* workbook, std::vector<SheetRow>& rows, const Progress& progress) {
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_select_active_worksheet(workbook, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(workbook, &rowCount, &columnCount) != FREEXL_OK)
        return Status::error(damaged());
    ReadProgress report(progress, rowCount);
    RowCollector collector(rows);
    for (unsigned int row = 0; row < rowCount; ++row) {
        QStringList cells;
        cells.reserve(columnCount);
        for (unsigned short column = 0; column < columnCount; ++column) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(workbook, row, column, &value) != FREEXL_OK)
                return Status::error(damaged());
            cells << cellText(value);
        }
        if (Status s = collector.addWorkbookRow(int(row) + 1, std::move(cells)); !s)
            return s;
        if (!report.at(row + 1))
            return ReadProgress::cancelled();
    }
    return report.finish() ? Status::ok() : ReadProgress::cancelled();
}

} // namespace

QString numberText(double value) {
    if (value == 0) // and not "-0"
        return QStringLiteral("0");
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return QString::fromLatin1(text, written.ptr - text);
}

Status readXls(const QString& path, std::vector<SheetRow>& rows, const Progress& progress) {
    const void* handle = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &handle);
    const Workbook workbook(handle);
    if (opened != FREEXL_OK)
        return Status::error(damaged());
    unsigned int password = 0;
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) != FREEXL_OK ||
        freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        return Status::error(damaged());
    if (password == FREEXL_BIFF_OBFUSCATED)
        return Status::error(
            QStringLiteral("Excel 工作簿（xls）设有密码保护，请先在表格软件中取消密码再导入。"));
    if (sheets == 0)
        return Status::error(QStringLiteral("Excel 工作簿（xls）中没有工作表。"));
    return readRows(handle, rows, progress);
}

} // namespace cw::sheet
