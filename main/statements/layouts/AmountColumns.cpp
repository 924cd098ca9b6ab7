/*
 * Turns a row's amount cells into a size and, where the layout gives a sign, a flow. Each reader
 * goes through addColumn, which skips blank cells, parses the rest and adds them into one signed
 * sum. readSignedAmount is readInOutAmounts with its column as income and -1 as expense, and
 * setSigned then splits the net into flow and size.
 */
#include "main/statements/layouts/AmountColumns.h"

#include "main/statements/StatementAmount.h"

namespace cw::import {

namespace {

void setSigned(cw::Money value, StatementRow& out) {
    // A net of -12.50 gives Flow::Out and amount 12.50; exactly zero is neutral and gets a skip
    // reason.
    out.flow = value < cw::Money() ? Flow::Out : value > cw::Money() ? Flow::In : Flow::Neutral;
    out.amount = value < cw::Money() ? -value : value;
    if (out.flow == Flow::Neutral)
        out.skipReason = QStringLiteral("金额为零");
}

// Adds the column's amount, times `sign`, to `sum`; `found` tells whether the cell held one.
cw::Status addColumn(const RowCells& row, int column, int sign, cw::Money& sum, bool& found) {
    const QString text = row.text(column);
    if (isBlankAmount(text))
        return cw::Status::ok();
    const std::optional<cw::Money> value = parseStatementAmount(text);
    if (!value)
        return badAmount(row.line(), text);
    // An expense cell of -5.00 is subtracted as -(-5.00), so it raises the net and comes in.
    sum += sign < 0 ? -*value : *value;
    found = true;
    return cw::Status::ok();
}

} // namespace

cw::Status readAmountSize(const RowCells& row, int column, StatementRow& out, bool& isRow) {
    cw::Money amount;
    isRow = false;
    if (cw::Status s = addColumn(row, column, 1, amount, isRow); !s)
        return s;
    // A written -8.00 is kept as 8.00; only the caller's direction column sets the flow.
    out.amount = amount < cw::Money() ? -amount : amount;
    return cw::Status::ok();
}

cw::Status readSignedAmount(const RowCells& row, int column, StatementRow& out, bool& isRow) {
    return readInOutAmounts(row, column, -1, out, isRow);
}

cw::Status readInOutAmounts(const RowCells& row, int income, int expense, StatementRow& out, bool& isRow) {
    cw::Money net;
    bool found = false;
    if (cw::Status s = addColumn(row, income, 1, net, found); !s)
        return s;
    if (cw::Status s = addColumn(row, expense, -1, net, found); !s)
        return s;
    isRow = found;
    if (found)
        setSigned(net, out);
    return cw::Status::ok();
}

} // namespace cw::import
