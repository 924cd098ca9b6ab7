#include "main/statements/JournalEntryOf.h"

#include <QStringList>
#include <algorithm>

namespace cw::import {
namespace {

// What a statement writes in an empty cell counts as nothing: "/", or dashes ("--", "----------",
// in any of the widths and lengths banks use).
QString meaningful(const QString& text) {
    const QString trimmed = text.trimmed();
    const bool filler = std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) {
        return c == u'-' || c == u'\uFF0D' || c == u'\u2014' || c == u'\u2013' || c == u'\u2010' ||
               c.isSpace();
    });
    return filler || trimmed == QLatin1String("/") ? QString() : trimmed;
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

// "HH:mm:ss", written by hand: a preview of many rows makes one for each, and a pattern costs
// many times more.
QString timeOfDayText(const QTime& time) {
    QString text(8, Qt::Uninitialized);
    QChar* out = text.data();
    for (const int part : {time.hour(), time.minute(), time.second()}) {
        *out++ = QChar(u'0' + part / 10);
        *out++ = QChar(u'0' + part % 10);
        if (out - text.data() < 8)
            *out++ = u':';
    }
    return text;
}

QString memoOf(const StatementRow& row) {
    QStringList parts;
    if (row.flow == Flow::Neutral)
        parts.append(QStringLiteral("不计收支 ") + row.amount.toPlainString());
    if (SaysTimeOfDay(row))
        parts.append(timeOfDayText(row.time.time()));
    for (const QString& text : {row.method, row.status, row.remark}) {
        if (const QString part = meaningful(text); !part.isEmpty())
            parts.append(part);
    }
    if (const QString number = meaningful(row.transactionNo); !number.isEmpty())
        parts.append(QStringLiteral("交易号 ") + number);
    return parts.join(QStringLiteral(" · "));
}

} // namespace

bool SaysTimeOfDay(const StatementRow& row) {
    return row.hasTimeOfDay && row.time.time() != QTime(0, 0);
}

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
