/*
 * Converts between the packed 32-bit MS-DOS date-time word and a local-time QDateTime: one
 * function unpacks the bit fields, the other packs them. The two share no state and can be called
 * in any order.
 */
#include "platform/os/DosDateTime.h"

namespace cw::DosDateTime {

QDateTime toDateTime(quint32 dos) {
    const int day = int(dos >> 16 & 0x1F);
    const int month = int(dos >> 21 & 0x0F);
    const int year = int(dos >> 25) + 1980;
    // The field holds seconds halved, so its 5 bits give even seconds from 0 to 58; for example
    // 0x0B gives 22 seconds.
    const int second = int(dos & 0x1F) * 2;
    const int minute = int(dos >> 5 & 0x3F);
    const int hour = int(dos >> 11 & 0x1F);
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // A field out of range, such as month 0 or 13, day 0 or hour 24, makes the date or time
    // invalid, so the caller gets a null QDateTime rather than a shifted one.
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::LocalTime);
}

quint32 fromDateTime(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    // No year before 1980 can be stored. Moving both the date and the time to midnight on 1
    // January 1980 keeps the year offset from going negative and spilling into the high bits.
    const QDate d = local.date().year() < 1980 ? QDate(1980, 1, 1) : local.date();
    const QTime t = local.date().year() < 1980 ? QTime(0, 0) : local.time();
    return quint32(d.year() - 1980) << 25 | quint32(d.month()) << 21 | quint32(d.day()) << 16 |
           quint32(t.hour()) << 11 | quint32(t.minute()) << 5 | quint32(t.second() / 2);
}

} // namespace cw::DosDateTime
