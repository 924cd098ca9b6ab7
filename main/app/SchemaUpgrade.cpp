#include "main/app/SchemaUpgrade.h"

#include "main/app/DatabaseSchema.h"
#include "platform/data/Connection.h"
#include "platform/data/Statement.h"
#include "platform/data/Transaction.h"

#include <iterator>
#include <sqlite3.h>

namespace {

// Version 2: what the statement import remembers. A batch is one import (undone as a whole); an
// imported row ties the entry it became to the row's import key, so that the same statement row
// is recognised when a file is imported again. An entry deleted by hand takes its key with it,
// since the key is only looked up joined to the journal.
const char kVersion2[] = R"(
CREATE TABLE ImportBatch (
    ID         INTEGER PRIMARY KEY AUTOINCREMENT,
    iType      INTEGER,
    ImportTime DATETIME,
    FileName   VARCHAR(255),
    LayoutName VARCHAR(50)
);
CREATE TABLE ImportedRow (
    EntryID   INTEGER PRIMARY KEY,
    BatchID   INTEGER NOT NULL,
    ImportKey MEMO NOT NULL
);
CREATE INDEX ImportedRow_ImportKey ON ImportedRow (ImportKey);
)";

struct Step {
    int version; // the version the step brings the book to
    const char* sql;
};
const Step kSteps[] = {{2, kVersion2}};
static_assert(std::size(kSteps) == std::size_t(kSchemaVersion - 1), "every version needs its step");

// Runs every statement of `sql`, which is written in the engine's own dialect, in order.
cw::Status runScript(cw::data::Connection* connection, QByteArray sql) {
    while (!sql.trimmed().isEmpty()) {
        cw::data::Statement statement;
        QByteArray rest;
        if (cw::Status s = statement.prepare(connection->handle(), sql, &rest); !s)
            return s;
        bool hasRow = true;
        while (!statement.isNull() && hasRow) {
            if (cw::Status s = statement.step(&hasRow); !s)
                return s;
        }
        sql = rest;
    }
    return cw::Status::ok();
}

cw::Status readVersion(cw::data::Connection* connection, int* version) {
    cw::data::Statement statement;
    if (cw::Status s = connection->prepare(QStringLiteral("PRAGMA user_version"), &statement); !s)
        return s;
    bool hasRow = false;
    if (cw::Status s = statement.step(&hasRow); !s)
        return s;
    *version = hasRow ? sqlite3_column_int(statement.handle(), 0) : 0;
    return cw::Status::ok();
}

} // namespace

cw::Status UpgradeSchema(cw::data::Connection* connection) {
    int version = 0;
    if (cw::Status s = readVersion(connection, &version); !s)
        return s;
    // A file without a version was never one of the program's books; opening it tells the rest.
    if (version < 1)
        return cw::Status::ok();
    for (const Step& step : kSteps) {
        if (version >= step.version)
            continue;
        cw::data::Transaction transaction(connection);
        if (!transaction.status())
            return transaction.status();
        if (cw::Status s = runScript(connection, step.sql + QByteArray("PRAGMA user_version = ") +
                                                     QByteArray::number(step.version));
            !s)
            return s;
        if (cw::Status s = transaction.commit(); !s)
            return s;
        version = step.version;
    }
    return cw::Status::ok();
}
