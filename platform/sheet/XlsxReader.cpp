/*
 * Reads the first worksheet of an xlsx file. It opens the zip and locates the parts through the
 * workbook's relationships. It loads the shared strings and styles only when the workbook names
 * them, then reads the worksheet with both.
 */
#include "platform/sheet/XlsxReader.h"
#include "platform/sheet/XlsxStyles.h"
#include "platform/sheet/XlsxText.h"
#include "platform/sheet/XlsxWorkbook.h"
#include "platform/sheet/XlsxWorksheet.h"
#include "platform/sheet/XmlArchive.h"

namespace cw::sheet {

Status readXlsx(const QString& path, std::vector<SheetRow>& rows, const Progress& progress) {
    XmlArchive archive(path);
    XlsxWorkbook workbook;
    if (Status s = archive.open(); !s)
        return s;
    if (Status s = workbook.read(archive); !s)
        return s;
    std::vector<QString> sharedStrings;
    if (!workbook.sharedStrings().isEmpty()) {
        if (Status s = XlsxText::readShared(archive, workbook.sharedStrings(), sharedStrings); !s)
            return s;
    }
    XlsxStyles styles;
    if (!workbook.styles().isEmpty()) {
        if (Status s = styles.read(archive, workbook.styles()); !s)
            return s;
    }
    // XlsxWorksheet keeps references to sharedStrings and styles; both locals outlive the read
    // below.
    XlsxWorksheet worksheet(sharedStrings, styles, workbook.date1904());
    return worksheet.read(archive, workbook.firstWorksheet(), rows, progress);
}

} // namespace cw::sheet
