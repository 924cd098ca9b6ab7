/*
 * Classifies number formats as plain numbers, dates, times or both, and turns a serial day count
 * into calendar text. XlsxStyles passes in the numFmt ids and codes of a workbook. XlsxWorksheet
 * then passes each numeric cell's serial and its style's Kind to text, which returns empty for a
 * Number so the stored text stands.
 */
#include "platform/sheet/WorkbookDates.h"

#include <QDate>
#include <QTime>
#include <cmath>

namespace cw::sheet::WorkbookDates {
namespace {

constexpr qint64 kSecondsPerDay = 24 * 60 * 60;
// 9999-12-31 in the 1900 system: the last day a spreadsheet shows.
constexpr double kLastSerial = 2958465;

// Where to jump over a [colour], [$-locale] or [h] section: the index of its closing bracket, and
// whether it is an elapsed hour, minute or second count.
qsizetype closingBracket(QStringView code, qsizetype open, bool* elapsed) {
    // With no closing bracket the rest of the code counts as inside, and the returned index is the
    // end, so the caller's loop stops.
    const qsizetype close = code.indexOf(u']', open);
    const QStringView inside = code.mid(open + 1, close < 0 ? -1 : close - open - 1);
    *elapsed = !inside.isEmpty();
    for (const QChar c : inside)
        *elapsed = *elapsed && QStringView(u"hHmMsS").contains(c);
    return close < 0 ? code.size() : close;
}

} // namespace

Kind ofBuiltinFormat(int id) {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 54) || id == 57 ||
        id == 58)
        return Kind::Date;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || (id >= 45 && id <= 47) || id == 55 || id == 56)
        return Kind::Time;
    return id == 22 ? Kind::DateTime : Kind::Number;
}

Kind ofFormatCode(QStringView code) {
    if (code.startsWith(u"General", Qt::CaseInsensitive))
        return Kind::Number;
    bool date = false;
    bool time = false;
    bool minuteOrMonth = false;
    // Only the first section, up to the first ';', decides the kind.
    for (qsizetype i = 0; i < code.size() && code[i] != u';'; ++i) {
        const char16_t c = code[i].toLower().unicode();
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            i = close < 0 ? code.size() : close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // The character after \, _ or * is literal or padding and is skipped with it.
            ++i;
        } else if (c == u'[') {
            bool elapsed = false;
            i = closingBracket(code, i, &elapsed);
            time = time || elapsed;
        } else if (c == u'y' || c == u'd') {
            date = true;
        } else if (c == u'h' || c == u's') {
            time = true;
        } else if (c == u'm') {
            minuteOrMonth = true;
        }
    }
    if (date && time)
        return Kind::DateTime;
    // A lone m is a month unless an h or s shares the section: "mm:ss" is Time, while "mmm" alone
    // is Date.
    if (date || (minuteOrMonth && !time))
        return Kind::Date;
    return time ? Kind::Time : Kind::Number;
}

QString text(double serial, Kind kind, bool date1904) {
    if (kind == Kind::Number || !std::isfinite(serial) || serial < 0 || serial > kLastSerial)
        return QString();
    // Rounding to whole seconds comes first, so a fraction just under midnight rolls to the next
    // day. For 1.5 in the 1900 system this gives 129600 s, day 1 and epoch 1899-12-31, so a
    // DateTime shows "1900-01-01 12:00:00".
    const qint64 seconds = std::llround(serial * kSecondsPerDay);
    const qint64 days = seconds / kSecondsPerDay;
    const QTime time = QTime(0, 0).addSecs(int(seconds % kSecondsPerDay));
    // A Time of a day or more falls through to the full date and time.
    if (kind == Kind::Time && days == 0)
        return time.toString(QStringLiteral("HH:mm:ss"));
    // The 1900 system counts a 29 February 1900 that never was: from 1 March on, day 61, its
    // serials are one ahead of the calendar.
    const QDate epoch = date1904 ? QDate(1904, 1, 1) : days >= 61 ? QDate(1899, 12, 30) : QDate(1899, 12, 31);
    const QDate date = epoch.addDays(days);
    if (kind == Kind::Date && seconds % kSecondsPerDay == 0)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    return date.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + time.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace cw::sheet::WorkbookDates
