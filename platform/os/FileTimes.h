#pragma once

#include "platform/core/Status.h"

#include <QDateTime>
#include <QString>

namespace cw::FileTimes {

// Sets the file's last-write time; its access time is left as it was.
Status setLastWrite(const QString& path, const QDateTime& time);

} // namespace cw::FileTimes
