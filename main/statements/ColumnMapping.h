#pragma once

#include "main/statements/StatementDate.h"
#include "main/statements/StatementRow.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace cw::import {

// A person's column mapping for a file of no known layout (or to override one): indexes into the
// file's column row, -1 for none. The amount is one of three conventions: one signed column
// (positive is income, or for card statements spending), separate income and expense columns,
// or one column of sizes beside a direction column (借/贷, 收/支, Dr/Cr, 存入/支取) whose values
// the person sorts into money in and money out. A bank may give the time of day beside the
// date, and the currency of each row.
struct ColumnMapping {
    int date = -1, amount = -1, income = -1, expense = -1, summary = -1, counterparty = -1, remark = -1,
        transactionNo = -1, balance = -1, time = -1, currency = -1, direction = -1;
    // The one amount column counts spending as positive, as card statements write it.
    bool positiveIsExpense = false;
    // The direction column's values that mean money in and money out, beyond those guessDirection
    // knows, and those that say neither though the guess would ("不计收支"); a value in none of
    // the lists goes by the guess.
    QStringList inValues, outValues, unclearValues;
    // The file's line that holds the column titles, as the person says "标题在第 N 行"; 0 when it
    // is found by its content.
    int titleLine = 0;
    // The year of dates written without one, from the file's title or name, or typed once by the
    // person; belongs to the file, so toText leaves it out.
    StatementYear year;

    // A date and exactly one amount convention (a direction column needs the one amount column),
    // and no column used twice.
    bool isUsable() const;
    // The rightmost column in use; -1 for none.
    int widestColumn() const;
    // The way a row went by its direction cell: the person's lists first, then guessDirection;
    // nullopt when neither says.
    std::optional<Flow> flowOf(const QString& directionCell) const;
    // "date=0;amount=3;…" with the columns and conventions in use, to remember in the book's
    // Setting table.
    QString toText() const;
    // What toText wrote, of this version or an earlier one (whose columns are a part of these);
    // nothing for text with unknown names, repeated names or bad numbers.
    static std::optional<ColumnMapping> fromText(const QString& text);

    friend bool operator==(const ColumnMapping&, const ColumnMapping&) = default;
};

// What a direction cell says by the words banks use: 贷, 收, 存, 入 or Cr for money in; 借, 支, 取,
// 出 or Dr for money out; nullopt for anything else.
std::optional<Flow> guessDirection(const QString& cell);

} // namespace cw::import
