#pragma once

#include "platform/core/Status.h"
#include "platform/sheet/Sheet.h"

#include <QByteArrayView>
#include <QString>
#include <vector>

namespace cw::sheet {

// The rows of the first worksheet of the xls workbook `bytes` (BIFF8 or BIFF5, in its compound document
// or as a bare stream): text as text, numbers as their shortest exact decimal text, cells
// formatted as dates or times as "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd" or "HH:mm:ss". `progress`
// counts bytes of the worksheet.
[[nodiscard]] Status readXls(QByteArrayView bytes, std::vector<SheetRow>& rows, const Progress& progress);

// `value` as the shortest decimal text that reads back as the same double, without an exponent.
QString numberText(double value);

} // namespace cw::sheet
