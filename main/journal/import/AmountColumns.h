#pragma once

#include "main/journal/import/StatementRows.h"

namespace cw::import {

// Bank layouts give the amount either as one signed column or as separate income and expense
// columns. Both set the row's flow and amount; an amount of zero is a neutral row the person sees
// unticked ("金额为零"). Blank cells ("", "-", "/") mean no amount; a row without any is no
// transaction (`isRow` false).

// Negative is outgoing.
[[nodiscard]] cw::Status readSignedAmount(const RowCells& row, int column, StatementRow& out, bool& isRow);

// The row moved income minus expense, each as written: a refund a bank writes as a negative
// expense comes in. Either column may be -1.
[[nodiscard]] cw::Status readInOutAmounts(const RowCells& row, int income, int expense, StatementRow& out,
                                          bool& isRow);

} // namespace cw::import
