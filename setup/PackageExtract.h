#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

class PackageReader;

enum class ExtractOutcome { Written, Skipped, Failed, Damaged };

// Reads the current entry's data whole and, when `target` is set, writes it there in one piece
// with the entry's last-write time (`dosTime`); a program or script is made executable. A target
// that cannot be created, or a write that fails midway, leaves the old file as it was and puts
// the reason into `failure`. Damaged when the package ends before the data does: nothing is
// written then.
ExtractOutcome ExtractEntryData(PackageReader& reader, const std::optional<QString>& target, quint32 dosTime,
                                QString* failure);
