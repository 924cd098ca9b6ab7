#pragma once

#include "platform/core/Status.h"

namespace cw::data {
class Connection;
}

// Brings the book open on `connection` from an older schema version up to kSchemaVersion: each
// step's tables and the raised version are written in one transaction, so a failure leaves the
// book at the version it had. A book already at kSchemaVersion is not written to at all, so
// running this at every open costs one read. A newer book is the caller's to refuse before
// opening it (DatabaseFile::checkNotNewer), and a file without a version is no book of the
// program: both are left as they are.
cw::Status UpgradeSchema(cw::data::Connection* connection);
