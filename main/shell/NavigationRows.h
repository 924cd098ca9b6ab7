#pragma once

#include "platform/core/Status.h"

#include <QList>
#include <QString>

namespace cw::data {
class Query;
}

// The navigation tree of ToolsList as the navigation bars show it: the visible top rows in ID
// order, each with its visible child rows (those whose PID is the top row's iType, not its ID)
// in the order the database returns them. A hidden top row hides its children too.
struct NavigationEntry {
    QString caption;
    int tag = 0; // the row's iType
};
struct NavigationHeader {
    NavigationEntry header;
    QList<NavigationEntry> children;
};

// Reads the tree through ExecSql: the top rows on `tops`, each header's children on `children`.
// Answers the refusal when the top rows cannot be read; a header whose children cannot be read
// gets none, reading goes on, and the first such refusal is left in `childrenRefused`. The
// window that asked tells them.
[[nodiscard]] cw::Status ReadNavigation(cw::data::Query* tops, cw::data::Query* children,
                                        QList<NavigationHeader>* headers, cw::Status* childrenRefused);
