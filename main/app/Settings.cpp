/*
 * Reads and writes name/value pairs in the Setting table on the data module's system connection
 * through ExecSql. Its refusals are passed back rather than shown.
 */
#include "main/app/Settings.h"

#include "main/app/SqlRunner.h"
#include "main/app/uDm.h"
#include "platform/data/Query.h"
#include "platform/data/Transaction.h"

namespace Settings {

QString value(const QString& name, const QString& defaultValue, cw::Status* refused) {
    cw::data::Query query(fmdm->SysConn);
    cw::Status read = ExecSql(
        &query, QStringLiteral("select name from sqlite_master where type='table' and name='Setting'"));
    const bool hasTable = read && !query.isEmpty();
    if (hasTable)
        read = ExecSql(&query, QStringLiteral("select Value from Setting where Name=?"), {name});
    if (refused)
        *refused = read;
    if (!hasTable || !read || query.isEmpty())
        return defaultValue;
    const cw::data::Field& field = query.fieldByName(QStringLiteral("Value"));
    return field.isNull() ? defaultValue : field.asString();
}

cw::Status setValue(const QString& name, const QString& value) {
    cw::data::Transaction transaction(fmdm->SysConn);
    cw::data::Query query(fmdm->SysConn);
    cw::Status written = transaction.status();
    if (written)
        written = ExecSql(&query, QStringLiteral("delete from Setting where Name=?"), {name});
    if (written)
        written =
            ExecSql(&query, QStringLiteral("insert into Setting (Name, Value) values (?, ?)"), {name, value});
    if (written)
        written = transaction.commit();
    return written;
}

} // namespace Settings
