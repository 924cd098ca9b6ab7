#pragma once

#include "platform/core/Status.h"
#include "platform/sheet/Sheet.h"

#include <QByteArrayView>
#include <vector>

namespace cw::sheet {

// The rows of the first worksheet of a workbook stream in BIFF8 (Excel 97 and later) or BIFF5
// (Excel 95), the records an xls file holds in its compound document.
//
// Only what a statement needs is read: the shared strings (with the CONTINUE records they spill
// into), the number formats that make a number a date, the code page of BIFF5 text, and the cells
// (text, numbers, the cached results of formulas). Cell texts are as readSheet documents them.
// `progress` counts bytes of the worksheet's records.
[[nodiscard]] Status readBiff(QByteArrayView stream, std::vector<SheetRow>& rows, const Progress& progress);

// The error of a workbook whose records make no sense.
QString damagedWorkbook();

} // namespace cw::sheet
