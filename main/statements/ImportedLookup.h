#pragma once

#include "platform/core/Status.h"

#include <QHash>
#include <QList>
#include <QSet>

namespace cw::data {
class Connection;
}

namespace cw::import {

// The import keys of a statement that the book holds (as their digests) with the journal page
// of the entry that carries each, and those entries.
struct ImportedMatches {
    QHash<qint64, int> keys;
    QSet<qint64> entries;
};

// Finds which of `keyDigests` (ImportKeyDigests of a statement) belong to an entry of the book. A
// key is only looked up joined to the journal, so an entry deleted by hand no longer counts.
// Reads only.
[[nodiscard]] cw::Status findImportedKeys(cw::data::Connection* connection, const QList<qint64>& keyDigests,
                                          ImportedMatches* out);

} // namespace cw::import
