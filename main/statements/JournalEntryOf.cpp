#include "main/statements/JournalEntryOf.h"

#include <QStringList>

namespace cw::import {
namespace {

// What a statement writes in an empty cell counts as nothing.
QString meaningful(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed == QLatin1String("/") ? QString() : trimmed;
}

QString summaryOf(const StatementRow& row) {
    const QString counterparty = meaningful(row.counterparty);
    const QString item = meaningful(row.item);
    QString summary;
    if (counterparty.isEmpty() || counterparty == item)
        summary = item;
    else if (item.isEmpty())
        summary = counterparty;
    else
        summary = counterparty + QLatin1Char(' ') + item;
    if (summary.size() <= kSummaryLength)
        return summary;
    summary.truncate(kSummaryLength);
    // Never half a character outside the basic plane.
    if (summary.back().isHighSurrogate())
        summary.chop(1);
    return summary;
}

QString memoOf(const StatementRow& row) {
    QStringList parts;
    if (row.flow == Flow::Neutral)
        parts.append(QStringLiteral("不计收支 ") + row.amount.toPlainString());
    if (row.hasTimeOfDay)
        parts.append(row.time.toString(QStringLiteral("HH:mm:ss")));
    for (const QString& text : {row.method, row.status, row.remark}) {
        if (const QString part = meaningful(text); !part.isEmpty())
            parts.append(part);
    }
    if (const QString number = meaningful(row.transactionNo); !number.isEmpty())
        parts.append(QStringLiteral("交易号 ") + number);
    return parts.join(QStringLiteral(" · "));
}

} // namespace

ImportedEntry JournalEntryOf(const StatementRow& row) {
    ImportedEntry entry;
    entry.day = row.time.date();
    if (row.flow == Flow::In)
        entry.jf = row.amount;
    else if (row.flow == Flow::Out)
        entry.df = row.amount;
    entry.zy = summaryOf(row);
    entry.memo = memoOf(row);
    return entry;
}

} // namespace cw::import
