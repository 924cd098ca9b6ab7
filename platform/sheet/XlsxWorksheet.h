#pragma once

#include "platform/core/Status.h"
#include "platform/sheet/Sheet.h"

#include <QString>
#include <vector>

namespace cw::sheet {

class XlsxStyles;
class XmlArchive;
class XmlPart;

// The rows of one worksheet part: each cell placed in the column its reference (r="C5") names,
// whatever cells the workbook left out before it, and each row given the number its r= says.
// Shared and inline strings as their text, numbers as the text stored (never rounded), booleans
// as TRUE or FALSE, numbers in a date or time format as that date or time.
class XlsxWorksheet final {
public:
    XlsxWorksheet(const std::vector<QString>& sharedStrings, const XlsxStyles& styles, bool date1904);

    // `progress` counts the part's inflated bytes.
    [[nodiscard]] Status read(XmlArchive& archive, const QString& name, std::vector<SheetRow>& rows,
                              const Progress& progress);

private:
    struct Cell {
        QString type;
        QString value;
        QString inlineText;
        qsizetype style = 0;
    };

    Status readCell(XmlPart& part, int row, QStringList& cells);
    Status textOf(const Cell& cell, int row, QString* text) const;

    const std::vector<QString>& m_sharedStrings;
    const XlsxStyles& m_styles;
    bool m_date1904;
};

} // namespace cw::sheet
