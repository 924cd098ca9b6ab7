/*
 * Builds one text key per statement row, used to recognise rows that were imported before. A row
 * with a transaction number is keyed by layout name, number, direction and amount. A row without
 * one is keyed by its moment, direction, amount, item, counterparty and balance. Rows that repeat
 * within one statement get "#2", "#3" and so on, so identical rows still get distinct keys.
 */
#include "main/journal/import/ImportKeys.h"

#include <QHash>

namespace cw::import {
namespace {

// Between the parts of a key: a character no statement cell holds, so that parts never run into
// each other ("a|b" + "c" is not "a" + "b|c").
const QChar kSeparator(0x1F);

// Neutral rows, and any value the switch does not list, map to 'N'.
QChar flowCode(Flow flow) {
    switch (flow) {
    case Flow::In:
        return QLatin1Char('I');
    case Flow::Out:
        return QLatin1Char('O');
    case Flow::Neutral:
        break;
    }
    return QLatin1Char('N');
}

QString baseKey(const QString& family, const StatementRow& row) {
    const QString amount = row.amount.toPlainString();
    if (!row.transactionNo.isEmpty())
        return QStringList{family, row.transactionNo, flowCode(row.flow), amount}.join(kSeparator);
    // The time of day appears only when the row has one, so rows with only a date are keyed by the
    // day alone.
    const QString moment = row.time.toString(row.hasTimeOfDay ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                                              : QStringLiteral("yyyy-MM-dd"));
    return QStringList{family,
                       moment,
                       flowCode(row.flow),
                       amount,
                       row.item,
                       row.counterparty,
                       row.balance ? row.balance->toPlainString() : QString()}
        .join(kSeparator);
}

} // namespace

bool HasCertainKey(const StatementRow& row) {
    // True when the key rests on a transaction number or a printed balance, rather than on the
    // date and text alone.
    return !row.transactionNo.isEmpty() || row.balance.has_value();
}

QStringList ImportKeys(const Statement& statement) {
    QStringList keys;
    keys.reserve(qsizetype(statement.rows.size()));
    QHash<QString, int> seen;
    for (const StatementRow& row : statement.rows) {
        QString key = baseKey(statement.layoutName, row);
        // The first occurrence keeps the bare key and the third identical row gets "#3".
        // Re-importing the same file therefore yields the same keys, as long as the row order
        // stays the same.
        const int occurrence = ++seen[key];
        if (occurrence > 1)
            key += QLatin1Char('#') + QString::number(occurrence);
        keys.append(key);
    }
    return keys;
}

} // namespace cw::import
