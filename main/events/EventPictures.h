#pragma once

#include <QPixmap>

// The pictures of the event windows, painted rather than shipped so that they scale cleanly.

// A desk calendar with a ringed top and a day circled in red; beside the event page's calendar.
QPixmap DeskCalendarPicture(int side);
// A twin-bell alarm clock; beside the event page's calendar and in the reminder window.
QPixmap AlarmClockPicture(int side);
