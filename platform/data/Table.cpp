/*
 * Opens every row of one named table; setting a name closes any open result, and the select wraps
 * the name in brackets with each ']' removed.
 */
#include "platform/data/Table.h"

namespace cw::data {

Table::Table(Connection* connection, QObject* parent) : Query(connection, parent) {}

void Table::setTableName(const QString& name) {
    close();
    m_tableName = name;
}

QString Table::statementToOpen() const {
    QString name = m_tableName;
    name.replace(QLatin1Char(']'), QString());
    return QStringLiteral("select * from [") + name + QLatin1Char(']');
}

} // namespace cw::data
