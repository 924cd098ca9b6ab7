#include "main/app/SchemaUpgrade.h"

#include "main/app/DatabaseSchema.h"
#include "platform/data/Connection.h"
#include "platform/data/Statement.h"
#include "platform/data/Transaction.h"

#include <QFile>
#include <iterator>

namespace {

// The script of each version after the first (main/data/version-N.sql, which the starter book is
// made with too); each ends by raising user_version to its version.
struct Step {
    int version; // the version the step brings the book to
    const char* script;
};
const Step kSteps[] = {{2, ":/schema/version-2.sql"}, {3, ":/schema/version-3.sql"}};
static_assert(std::size(kSteps) == std::size_t(kSchemaVersion - 1), "every version needs its step");

cw::Status readVersion(cw::data::Connection* connection, int* version) {
    cw::data::Statement statement;
    if (cw::Status s = connection->prepare(QStringLiteral("PRAGMA user_version"), &statement); !s)
        return s;
    *version = 0;
    return statement.forEachRow(
        [version](const cw::data::Statement& row) { *version = int(row.integerAt(0)); });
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
        QFile script(QLatin1String(step.script));
        if (!script.open(QIODevice::ReadOnly))
            return cw::Status::error(
                QStringLiteral("程序文件不完整：缺少数据库升级脚本 %1").arg(step.version));
        if (cw::Status s = connection->runScript(script.readAll()); !s)
            return s;
        if (cw::Status s = transaction.commit(); !s)
            return s;
        version = step.version;
    }
    return cw::Status::ok();
}
