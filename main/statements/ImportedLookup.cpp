#include "main/statements/ImportedLookup.h"

#include "platform/data/Connection.h"
#include "platform/data/Statement.h"

#include <algorithm>

namespace cw::import {
namespace {

// Keys asked for in one statement: well below the engine's limit of parameters.
constexpr qsizetype kKeysPerLookup = 500;

} // namespace

// Each digest is one probe of the key's index, whether the book holds none of the layout's rows or
// many: a file's keys are looked up in parts, every part but the last of the same size, so its
// statement is prepared once.
cw::Status findImportedKeys(cw::data::Connection* connection, const QList<qint64>& keyDigests,
                            ImportedMatches* out) {
    *out = ImportedMatches();
    cw::data::Statement lookup;
    qsizetype prepared = 0;
    for (qsizetype from = 0; from < keyDigests.size(); from += kKeysPerLookup) {
        const qsizetype size = std::min(kKeysPerLookup, keyDigests.size() - from);
        if (size != prepared) {
            const QString sql =
                QStringLiteral("SELECT r.KeyDigest, r.EntryID, jz.iType FROM ImportedRow r JOIN jz ON "
                               "jz.ID = r.EntryID WHERE r.KeyDigest IN (?") +
                QStringLiteral(",?").repeated(size - 1) + QLatin1Char(')');
            if (cw::Status s = connection->prepare(sql, &lookup); !s)
                return s;
            prepared = size;
        }
        lookup.reset();
        if (cw::Status s =
                lookup.bind(QVariantList(keyDigests.begin() + from, keyDigests.begin() + from + size));
            !s)
            return s;
        if (cw::Status s = lookup.forEachRow([out](const cw::data::Statement& row) {
                out->keys.insert(row.integerAt(0), int(row.integerAt(2)));
                out->entries.insert(row.integerAt(1));
            });
            !s)
            return s;
    }
    return cw::Status::ok();
}

} // namespace cw::import
