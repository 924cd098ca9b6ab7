#pragma once

#include <QString>
#include <optional>

namespace cw::test {

// What the desktop's own checker (desktop-file-validate, Debian package desktop-file-utils) says
// about a launcher file: empty text when it finds nothing to say; nothing when the checker is
// not installed, so that a test can skip the check.
std::optional<QString> desktopFileComplaints(const QString& launcher);

} // namespace cw::test
