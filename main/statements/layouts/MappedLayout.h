#pragma once

#include "main/statements/ColumnMapping.h"
#include "main/statements/StatementRow.h"
#include "platform/core/Status.h"
#include "platform/sheet/Sheet.h"

#include <cstddef>

namespace cw::import {

// "自定义列": any statement read through a person's column mapping, below its column row. The
// amount is one signed column or separate income and expense columns; summary rows and rows
// without an amount are left out, and a balance that is no amount is left empty.
//
// A time column gives the row its time of day, as the known layouts' date cells do; an empty time
// cell leaves the date alone, and one that is no time is an error naming the line. A currency
// column marks every row in a currency other than the yuan (empty, "CNY", "RMB", "人民币")
// "外币", so that it is not written as yuan unless the person ticks it, and says the currency in
// its remark ("币种 USD").
//
// Its identifier, which begins the import keys of its rows, is the caption it had when the
// identifiers were introduced; it never changes (see LayoutRegistry.h).
inline constexpr const char* kMappedLayoutId = "自定义列";

class MappedLayout {
public:
    [[nodiscard]] static cw::Status read(const cw::sheet::Sheet& sheet, std::size_t columnRow,
                                         const ColumnMapping& mapping, Statement& out);
};

} // namespace cw::import
