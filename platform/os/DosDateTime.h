#pragma once

#include <QDateTime>
#include <QtGlobal>

// The MS-DOS file date and time: date in the high 16 bits (years since 1980, month, day), time in
// the low 16 bits (hours, minutes, seconds / 2), as local time.
namespace cw::DosDateTime {

// Invalid when the fields name no date or time.
QDateTime toDateTime(quint32 dos);
// Times before 1980 give 1 January 1980; seconds are rounded down to even.
quint32 fromDateTime(const QDateTime& time);

} // namespace cw::DosDateTime
