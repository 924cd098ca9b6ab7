#include "main/app/Settings.h"

#include "main/app/MessageBoxes.h"
#include "main/app/SqlRunner.h"
#include "main/app/uDm.h"
#include "platform/data/Query.h"
#include "platform/data/Transaction.h"

namespace Settings {

QString value(const QString& name, const QString& defaultValue) {
    cw::data::Query query(fmdm->SysConn);
    // The catalogue lookup cannot fail on an open database, so a database made before the table
    // existed shows no error box.
    if (!ExecSql(&query,
                 QStringLiteral("select name from sqlite_master where type='table' and name='Setting'")) ||
        query.isEmpty())
        return defaultValue;
    if (!ExecSql(&query, QStringLiteral("select Value from Setting where Name=?"), {name}) || query.isEmpty())
        return defaultValue;
    const cw::data::Field& field = query.fieldByName(QStringLiteral("Value"));
    return field.isNull() ? defaultValue : field.asString();
}

bool setValue(const QString& name, const QString& value) {
    cw::data::Transaction transaction(fmdm->SysConn);
    cw::data::Query query(fmdm->SysConn);
    if (!ExecSql(&query, QStringLiteral("delete from Setting where Name=?"), {name}) ||
        !ExecSql(&query, QStringLiteral("insert into Setting (Name, Value) values (?, ?)"), {name, value}))
        return false;
    if (const cw::Status committed = transaction.commit(); !committed) {
        MsgInfo(committed.message(), 2);
        return false;
    }
    return true;
}

} // namespace Settings
