#pragma once

#include "platform/core/Status.h"
#include "platform/sheet/Sheet.h"

#include <QString>
#include <vector>

namespace cw::sheet {

// The rows of the first worksheet of an xlsx workbook (see XlsxWorksheet for its cells).
// `progress` counts the worksheet's inflated bytes.
[[nodiscard]] Status readXlsx(const QString& path, std::vector<SheetRow>& rows, const Progress& progress);

} // namespace cw::sheet
