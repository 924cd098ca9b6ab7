/*
 * Names page codes by ToolsList rows whose PID is not 0. If prepare fails, the map stays empty and
 * every code is named by its number.
 */
#include "main/search/AccountNames.h"

#include "platform/data/Connection.h"
#include "platform/data/Statement.h"


const QList<int>& AccountNames::accountCodes() {
    static const QList<int> codes{11, 13, 14, 15, 12};
    return codes;
}

AccountNames::AccountNames(cw::data::Connection* connection) {
    cw::data::Statement statement;
    if (!connection->prepare(
            QStringLiteral("SELECT iType, Caption FROM ToolsList WHERE PID <> 0 ORDER BY ID"), &statement))
        return;
    for (bool hasRow = true; statement.step(&hasRow) && hasRow;) {
        const int code = int(statement.integerAt(0));
        // Rows come in ID order, so the lowest ID's caption names a code.
        if (!m_names.contains(code))
            m_names.insert(code, statement.textAt(1));
    }
}

QString AccountNames::name(int code) const {
    return m_names.value(code, QString::number(code));
}
