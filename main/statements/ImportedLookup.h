#pragma once

#include "platform/core/Status.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace cw::data {
class Connection;
}

namespace cw::import {

// The import keys of a statement that the book holds, and the entries that carry them.
struct ImportedMatches {
    QSet<QString> keys;
    QSet<qint64> entries;
};

// Finds which of `keys` (ImportKeys of a statement of layout `layoutId`) belong to an entry of
// the book. A key is only looked up joined to the journal, so an entry deleted by hand no longer
// counts. Reads only.
[[nodiscard]] cw::Status findImportedKeys(cw::data::Connection* connection, const QString& layoutId,
                                          const QStringList& keys, ImportedMatches* out);

} // namespace cw::import
