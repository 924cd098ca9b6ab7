#pragma once

#include <QString>

namespace cw::data {

// A table or column name as SQL text: in double quotes, inner quotes doubled, so that a name that
// is also a keyword stays a name. The names come from the schema, never from a person.
inline QString quotedName(const QString& name) {
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace cw::data
