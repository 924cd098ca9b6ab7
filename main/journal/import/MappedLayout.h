#pragma once

#include "main/journal/import/ColumnMapping.h"
#include "main/journal/import/StatementRow.h"
#include "platform/core/Status.h"
#include "platform/sheet/Sheet.h"

#include <cstddef>

namespace cw::import {

// "自定义列": any statement read through a person's column mapping, below its column row. The
// amount is one signed column or separate income and expense columns; summary rows and rows
// without an amount are left out, and a balance that is no amount is left empty.
class MappedLayout {
public:
    [[nodiscard]] static cw::Status read(const cw::sheet::Sheet& sheet, std::size_t columnRow,
                                         const ColumnMapping& mapping, Statement& out);
};

} // namespace cw::import
