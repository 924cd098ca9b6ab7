/*
 * Reads a statement's date, with an optional time, into a QDateTime; a date or time that the
 * calendar or clock rejects gives nothing.
 */
#include "main/journal/import/StatementDate.h"

#include <QRegularExpression>

namespace cw::import {

std::optional<QDateTime> parseStatementDate(const QString& text, bool* hasTime) {
    // A four-digit year, then month and day split by -, / or ., or by 年月日, or as four more digits;
    // a time may follow after spaces or T, its seconds optional and any fraction dropped.
    static const QRegularExpression shape(QStringLiteral(
        "^(\\d{4})(?:[-/.](\\d{1,2})[-/.](\\d{1,2})|年(\\d{1,2})月(\\d{1,2})日|(\\d{2})(\\d{2}))"
        "(?:(?:\\s+|T)(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.\\d+)?)?)?$"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    int month = 0;
    int day = 0;
    for (int group : {2, 4, 6}) {
        if (m.hasCaptured(group)) {
            month = m.captured(group).toInt();
            day = m.captured(group + 1).toInt();
        }
    }
    const QDate date(m.captured(1).toInt(), month, day);
    const bool timed = m.hasCaptured(8);
    const QTime time = timed ? QTime(m.captured(8).toInt(), m.captured(9).toInt(),
                                     m.hasCaptured(10) ? m.captured(10).toInt() : 0)
                             : QTime(0, 0);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    if (hasTime)
        *hasTime = timed;
    return QDateTime(date, time);
}

} // namespace cw::import
