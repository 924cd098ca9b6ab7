#pragma once

#include "main/statements/ColumnMapping.h"
#include "main/statements/StatementRow.h"
#include "main/statements/layouts/StatementRows.h"
#include "platform/core/Status.h"
#include "platform/sheet/Sheet.h"

#include <cstddef>

namespace cw::import {

// "自定义列": any statement read through a person's column mapping, below its column row. The
// amount goes by the mapping's convention (see ColumnMapping); a row whose direction cell says
// neither way is shown unticked ("收支方向不明"). Summary rows and rows without an amount are
// left out, and a balance that is no amount is left empty. Dates without a year take the
// mapping's.
//
// A time column gives the row its time of day, as the known layouts' date cells do; an empty time
// cell leaves the date alone, and one that is no time is an error naming the line. A currency
// column marks every row in a currency other than the yuan (empty, "CNY", "RMB", "人民币")
// "外币", so that it is not written as yuan unless the person ticks it, and says the currency in
// its remark ("币种 USD"); so does an amount written after another currency's code ("JPY 1000").
//
// Every row is read as a bank's: a repayment is a move between the person's own accounts, and a
// row naming a payment service one side of a payment made through it (PaymentSides.h).
//
// Its identifier, which begins the import keys of its rows, is the caption it had when the
// identifiers were introduced; it never changes (see LayoutRegistry.h).
inline constexpr const char* kMappedLayoutId = "自定义列";

class MappedLayout {
public:
    [[nodiscard]] static cw::Status read(const cw::sheet::Sheet& sheet, std::size_t columnRow,
                                         const ColumnMapping& mapping, Statement& out);
};

// What a bank's layout says of its files beyond the columns a mapping names.
struct MappedRules {
    // A time cell that is no time leaves the row at its date instead of refusing the file: some
    // banks' exports hold such cells.
    bool lenientTime = false;
    // The date of a row whose date cell is empty (a card's 交易日 left empty takes its 记账日).
    int spareDateColumn = -1;
    // The layout's own rule for each row once read (a card's 退货 as money in).
    void (*adjust)(const RowCells& cells, StatementRow& row) = nullptr;
};

// The rows of a known bank layout read as a mapping of its columns, by `rules`: the statement's
// column row and rows, its layout left to the caller. Dates without a year take the mapping's, or
// else the title's above the column row.
[[nodiscard]] cw::Status readMappedRows(const cw::sheet::Sheet& sheet, std::size_t columnRow,
                                        const ColumnMapping& mapping, const MappedRules& rules,
                                        Statement& out);

} // namespace cw::import
