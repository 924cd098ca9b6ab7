#pragma once

#include <QString>
#include <QVariantList>

namespace cw::data {
class Query;
}

// Runs one statement on `query`: a text whose first six characters after leading blanks are
// "select" (any letter case) is opened and stands on its first row; anything else is executed
// as a command. Blank text returns false without a message. A failing statement shows the
// statement and the database's message under "SQL执行错误！" and returns false.
// `params` carry outside text into the statement's '?' placeholders, never into its text.
bool ExecSql(cw::data::Query* query, const QString& sql, const QVariantList& params = {});
