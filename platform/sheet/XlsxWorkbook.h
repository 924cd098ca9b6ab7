#pragma once

#include "platform/core/Status.h"

#include <QString>

namespace cw::sheet {

class XmlArchive;

// Where an xlsx workbook keeps what a reader of its first worksheet needs, found as the package
// says (the package's relationships to the workbook, the workbook's to its parts) rather than
// by the names one program happens to give them.
class XlsxWorkbook final {
public:
    // Fails for a zip that is no workbook, and for a workbook without a worksheet.
    [[nodiscard]] Status read(XmlArchive& archive);

    // The first worksheet in the workbook's order (not the first in the zip).
    const QString& firstWorksheet() const { return m_worksheet; }
    // Empty when the workbook has none.
    const QString& sharedStrings() const { return m_sharedStrings; }
    const QString& styles() const { return m_styles; }
    // Whether serial dates count from 1904 rather than 1900.
    bool date1904() const { return m_date1904; }

private:
    Status readWorkbook(XmlArchive& archive, const QString& name, QStringList& sheetIds);

    QString m_worksheet;
    QString m_sharedStrings;
    QString m_styles;
    bool m_date1904 = false;
};

} // namespace cw::sheet
