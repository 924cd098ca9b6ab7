/*
 * Runs one SQL text on a query, choosing open or execute by its leading word, and wraps any
 * failure into a StatementFailed status.
 */
#include "main/app/SqlRunner.h"

#include "main/app/Refusal.h"
#include "platform/data/Query.h"

cw::Status ExecSql(cw::data::Query* query, const QString& text, const QVariantList& params) {
    // A copy: a caller re-running a query passes the query's own text, which the next line clears.
    const QString sql = text;
    query->setSql(QString());
    query->setParams({});
    const QString trimmed = sql.trimmed();
    if (trimmed.isEmpty())
        return cw::Status::error(cw::Status::Kind::Failed);
    query->setSql(sql);
    query->setParams(params);
    // Example: "  SELECT * from t" trims to a text starting "SELECT", which lower-cases to
    // "select", so the query is opened.
    const bool isSelect = trimmed.left(6).toLower() == QLatin1String("select");
    const cw::Status status = isSelect ? query->open() : query->execute();
    if (status)
        return status;
    // The new message joins the statement and the original refusal's words with a carriage return,
    // and keeps the original detail.
    return cw::Status::error(cw::Status::Kind::StatementFailed,
                             QStringLiteral("SQL语句：") + sql + QChar(13) + QStringLiteral("错误信息：") +
                                 RefusalText(status),
                             status.detail());
}
