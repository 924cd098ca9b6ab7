#pragma once

#include <QString>
#include <optional>

namespace cw::import {

// A person's column mapping for a file of no known layout (or to override one): indexes into the
// file's column row, -1 for none. The amount is either one signed column (negative is outgoing)
// or separate income and expense columns. A bank may give the time of day beside the date, and
// the currency of each row.
struct ColumnMapping {
    int date = -1, amount = -1, income = -1, expense = -1, summary = -1, counterparty = -1, remark = -1,
        transactionNo = -1, balance = -1, time = -1, currency = -1;

    // A date and an amount (one signed column, or income and/or expense but not both kinds), and no
    // column used twice.
    bool isUsable() const;
    // The rightmost column in use; -1 for none.
    int widestColumn() const;
    // "date=0;amount=3;…" with the columns in use, to remember in the book's Setting table.
    QString toText() const;
    // What toText wrote, of this version or an earlier one (whose columns are a part of these);
    // nothing for text with unknown names, repeated names or bad numbers.
    static std::optional<ColumnMapping> fromText(const QString& text);

    friend bool operator==(const ColumnMapping&, const ColumnMapping&) = default;
};

} // namespace cw::import
