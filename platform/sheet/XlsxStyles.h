#pragma once

#include "platform/core/Status.h"
#include "platform/sheet/WorkbookDates.h"

#include <QString>
#include <vector>

namespace cw::sheet {

class XmlArchive;

// The cell formats of an xlsx workbook (styles.xml), as much of them as tells which cells hold
// dates: a cell's s= attribute indexes cellXfs, whose numFmtId is a built-in format or one of
// the workbook's own numFmts.
class XlsxStyles final {
public:
    [[nodiscard]] Status read(XmlArchive& archive, const QString& name);
    // Number for a style the workbook does not have.
    WorkbookDates::Kind kindOf(qsizetype style) const;

private:
    std::vector<WorkbookDates::Kind> m_kinds;
};

} // namespace cw::sheet
