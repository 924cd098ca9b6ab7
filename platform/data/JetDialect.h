#pragma once

#include "platform/core/Status.h"

#include <QString>

namespace cw::data {

// Translates a statement of the program's dialect (the one of desktop database files: date
// literals between number signs, double-quoted strings, bracketed names, first(), Year(),
// month(), '&' joining texts) into the engine's dialect with the same results:
//  - #date# becomes the stored date text, so it compares equal with stored dates;
//  - a GROUP BY without ORDER BY gets ORDER BY on the same keys, since the program relies on
//    groups arriving in ascending key order;
//  - a select from one table that computes no aggregate gets the table's row id as a hidden
//    last column, so that its rows can be written back through the result.
struct Translation {
    QString sql;
    bool hasHiddenRowId = false;
};

inline constexpr char kHiddenRowIdColumn[] = "__cw_rowid";

Status translateJet(const QString& jetSql, Translation* out);

} // namespace cw::data
