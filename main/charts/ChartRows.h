#pragma once

#include "platform/core/Money.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace cw::data {
class Query;
}

// What a chart draws, read once from a result set: one label per row (its "sDate" text) and, for
// each plotted column, the exact amount of every row. An empty sum counts as 0.
struct ChartRows {
    QStringList labels;
    QList<QList<cw::Money>> columns;
    QStringList titles; // one per column; may be empty texts

    int rowCount() const { return int(labels.size()); }

    // Reads the columns at `columnIndexes` and the labels of column "sDate", from the first row
    // on; the cursor ends after the last row. Throws cw::data::DataError when the result has no
    // "sDate" column.
    static ChartRows read(cw::data::Query* resultSet, const QList<int>& columnIndexes);

    // What hovering shows for `row`: its label, then, for `column` or else for every column, a
    // line with the column's title (when it has one) and the amount (cw::MoneyText). Empty for a row or
    // column out of range.
    QString hoverText(int row, int column = -1) const;
};
