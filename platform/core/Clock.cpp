/*
 * Gives "now" and "today" from the system clock unless a test has pinned a value. now drops
 * sub-second precision and builds its value through DateText::make; today builds the date of now
 * the same way. pin stores a value also built through DateText::make. An invalid value marks the
 * clock as unpinned, both for pin with an invalid value and for unpin.
 */
#include "platform/core/Clock.h"

#include "platform/core/DateText.h"

namespace cw::Clock {
namespace {
QDateTime& pinned() {
    static QDateTime value;
    return value;
}
} // namespace

QDateTime now() {
    if (pinned().isValid())
        return pinned();
    const QDateTime local = QDateTime::currentDateTime();
    const QTime t = local.time();
    // Milliseconds are dropped, so 10:15:30.789 reads 10:15:30.
    return DateText::make(local.date(), QTime(t.hour(), t.minute(), t.second()));
}

QDateTime today() {
    return DateText::make(now().date());
}

void pin(const QDateTime& value) {
    pinned() = value.isValid() ? DateText::make(value.date(), value.time()) : QDateTime();
}

void unpin() {
    pinned() = QDateTime();
}

} // namespace cw::Clock
