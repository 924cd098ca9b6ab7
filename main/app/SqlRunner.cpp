#include "main/app/SqlRunner.h"

#include "main/app/MessageBoxes.h"
#include "platform/data/Query.h"

bool ExecSql(cw::data::Query* query, const QString& text, const QVariantList& params) {
    // A copy: a caller re-running a query passes the query's own text, which the next line clears.
    const QString sql = text;
    query->setSql(QString());
    query->setParams({});
    const QString trimmed = sql.trimmed();
    if (trimmed.isEmpty())
        return false;
    query->setSql(sql);
    query->setParams(params);
    const bool isSelect = trimmed.left(6).toLower() == QLatin1String("select");
    const cw::Status status = isSelect ? query->open() : query->execute();
    if (status)
        return true;
    MsgInfo(QStringLiteral("SQL语句：") + sql + QChar(13) + QStringLiteral("错误信息：") + status.message(),
            2, QStringLiteral("SQL执行错误！"));
    return false;
}
