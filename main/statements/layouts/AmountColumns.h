#pragma once

#include "main/statements/layouts/StatementRows.h"

namespace cw::import {

// The amount columns of the layouts. Blank cells ("", "-", "/") mean no amount, and a row without
// any is no transaction (`isRow` false); an amount that cannot be read is an error naming the line.

// Payment services write the size only, and say the direction in a column of its own: sets the
// row's amount and leaves its flow to the caller.
[[nodiscard]] cw::Status readAmountSize(const RowCells& row, int column, StatementRow& out, bool& isRow);

// Banks give one signed column or separate income and expense columns. Both set the row's flow and
// amount; an amount of zero is a neutral row the person sees unticked ("金额为零").

// Negative is outgoing.
[[nodiscard]] cw::Status readSignedAmount(const RowCells& row, int column, StatementRow& out, bool& isRow);

// The row moved income minus expense, each as written: a refund a bank writes as a negative
// expense comes in. Either column may be -1.
[[nodiscard]] cw::Status readInOutAmounts(const RowCells& row, int income, int expense, StatementRow& out,
                                          bool& isRow);

} // namespace cw::import
