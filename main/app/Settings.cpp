#include "main/app/Settings.h"

#include "main/app/SqlRunner.h"
#include "main/app/uDm.h"
#include "platform/data/Query.h"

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

} // namespace Settings
