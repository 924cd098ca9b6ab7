#pragma once

#include "platform/core/Status.h"

#include <QString>
#include <QVariantList>

namespace cw::data {
class Query;
}

// Runs one statement on `query`: a text whose first six characters after leading blanks are
// "select" (any letter case) is opened and stands on its first row; anything else is executed
// as a command. Shows nothing: a failing statement answers its refusal (the kind
// StatementFailed, whose words give the statement and the database's message), which the window
// that asked tells once (TellRefusal, under "SQL执行错误！"). Blank text answers a refusal with
// nothing to tell. `params` carry outside text into the statement's '?' placeholders, never into
// its text.
[[nodiscard]] cw::Status ExecSql(cw::data::Query* query, const QString& sql, const QVariantList& params = {});
