#include "main/charts/ChartRows.h"

#include "platform/core/MoneyText.h"
#include "platform/data/Query.h"

ChartRows ChartRows::read(cw::data::Query* resultSet, const QList<int>& columnIndexes) {
    ChartRows rows;
    const cw::data::Field& label = resultSet->fieldByName(QStringLiteral("sDate"));
    QList<const cw::data::Field*> fields;
    for (const int index : columnIndexes)
        fields.append(resultSet->field(index));
    rows.columns.resize(fields.size());
    for (QList<cw::Money>& column : rows.columns)
        column.reserve(resultSet->rowCount());
    rows.labels.reserve(resultSet->rowCount());
    // Walking the cursor reads every value through its field, with the field's own conversions
    // (sums arrive as money, as integers when whole, or empty). A result only read has nothing
    // to post, so its cursor always moves.
    for (cw::Status moved = resultSet->first(); moved && !resultSet->eof(); moved = resultSet->next()) {
        rows.labels.append(label.asString());
        for (qsizetype c = 0; c < fields.size(); ++c)
            rows.columns[c].append(fields[c]->asMoney());
    }
    return rows;
}

QString ChartRows::hoverText(int row, int column) const {
    if (row < 0 || row >= rowCount() || column >= columns.size())
        return QString();
    QStringList lines{labels.at(row)};
    for (int c = 0; c < columns.size(); ++c) {
        if (column >= 0 && c != column)
            continue;
        const QString title = titles.value(c);
        const QString amount = cw::MoneyText(columns[c].at(row));
        lines.append(title.isEmpty() ? amount : title + QStringLiteral("：") + amount);
    }
    return lines.join(QLatin1Char('\n'));
}
