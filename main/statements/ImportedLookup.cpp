#include "main/statements/ImportedLookup.h"

#include "main/statements/ImportKeys.h"
#include "platform/data/Connection.h"
#include "platform/data/EngineMessage.h"
#include "platform/data/Statement.h"

#include <algorithm>
#include <functional>
#include <sqlite3.h>

namespace cw::import {
namespace {

// Keys asked for in one statement: well below the engine's limit of parameters.
constexpr qsizetype kKeysPerLookup = 500;

const char kJoined[] = "SELECT r.ImportKey, r.EntryID FROM ImportedRow r JOIN jz ON jz.ID = r.EntryID ";

cw::Status forEachRow(cw::data::Statement& statement,
                      const std::function<void(const cw::data::Statement&)>& eachRow) {
    for (;;) {
        bool hasRow = false;
        if (cw::Status s = statement.step(&hasRow); !s)
            return s;
        if (!hasRow)
            return cw::Status::ok();
        eachRow(statement);
    }
}

// How many records the book holds of the layout's keys, counted up to `enough`.
cw::Status countRecords(cw::data::Connection* connection, const ImportKeyRange& range, qsizetype enough,
                        qsizetype* count) {
    cw::data::Statement statement;
    if (cw::Status s = connection->prepare(
            QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM ImportedRow WHERE ImportKey >= ? AND "
                           "ImportKey < ? LIMIT ?)"),
            &statement);
        !s)
        return s;
    if (cw::Status s = statement.bind({range.first, range.beyond, enough}); !s)
        return s;
    return forEachRow(statement, [count](const cw::data::Statement& row) {
        *count = sqlite3_column_int64(row.handle(), 0);
    });
}

// Walks the book's records of the layout and keeps those among `keys`.
cw::Status walkRecords(cw::data::Connection* connection, const ImportKeyRange& range, const QStringList& keys,
                       ImportedMatches* out) {
    cw::data::Statement statement;
    if (cw::Status s = connection->prepare(QLatin1String(kJoined) +
                                               QStringLiteral("WHERE r.ImportKey >= ? AND r.ImportKey < ?"),
                                           &statement);
        !s)
        return s;
    if (cw::Status s = statement.bind({range.first, range.beyond}); !s)
        return s;
    const QSet<QString> wanted(keys.begin(), keys.end());
    return forEachRow(statement, [&](const cw::data::Statement& row) {
        if (QString key = row.textAt(0); wanted.contains(key)) {
            out->keys.insert(std::move(key));
            out->entries.insert(sqlite3_column_int64(row.handle(), 1));
        }
    });
}

// Looks `keys` up in parts. Every part but the last has the same size, so its statement is
// prepared once.
cw::Status lookUpKeys(cw::data::Connection* connection, const QStringList& keys, ImportedMatches* out) {
    cw::data::Statement lookup;
    qsizetype prepared = 0;
    for (qsizetype from = 0; from < keys.size(); from += kKeysPerLookup) {
        const qsizetype size = std::min(kKeysPerLookup, keys.size() - from);
        if (size != prepared) {
            const QString sql = QLatin1String(kJoined) + QStringLiteral("WHERE r.ImportKey IN (?") +
                                QStringLiteral(",?").repeated(size - 1) + QLatin1Char(')');
            if (cw::Status s = connection->prepare(sql, &lookup); !s)
                return s;
            prepared = size;
        }
        lookup.reset();
        // Bound as they are held: the keys outlive the statement's run, so none is copied.
        for (qsizetype i = 0; i < size; ++i) {
            const QString& key = keys[from + i];
            if (sqlite3_bind_text16(lookup.handle(), int(i + 1), key.utf16(),
                                    int(key.size() * qsizetype(sizeof(char16_t))),
                                    SQLITE_STATIC) != SQLITE_OK)
                return cw::Status::error(cw::data::engineMessage(connection->handle()));
        }
        if (cw::Status s = forEachRow(lookup,
                                      [out](const cw::data::Statement& row) {
                                          out->keys.insert(row.textAt(0));
                                          out->entries.insert(sqlite3_column_int64(row.handle(), 1));
                                      });
            !s)
            return s;
    }
    return cw::Status::ok();
}

} // namespace

cw::Status findImportedKeys(cw::data::Connection* connection, const QString& layoutId,
                            const QStringList& keys, ImportedMatches* out) {
    *out = ImportedMatches();
    if (keys.isEmpty())
        return cw::Status::ok();
    // Whichever side is smaller is walked: the book's records of this layout (none at a first
    // import) or the file's keys, each then looked up in the other.
    const ImportKeyRange range = ImportKeysOf(layoutId);
    qsizetype records = 0;
    if (cw::Status s = countRecords(connection, range, keys.size(), &records); !s)
        return s;
    return records < keys.size() ? walkRecords(connection, range, keys, out)
                                 : lookUpKeys(connection, keys, out);
}

} // namespace cw::import
