#pragma once

#include "platform/core/Status.h"

namespace cw::data {
class Connection;
}

namespace cw::import {

// Takes back import `batchId` (ImportResult::batchId) in one step: its entries, its records and
// the batch itself go in one transaction, and nothing else of the book changes (a bank name the
// import added stays in the list, as a name typed into the deposit dialog does). Entries that the
// person deleted meanwhile are simply no longer there; entries edited meanwhile go as they are.
// A batch that is not in the book (undone already) is refused with a message; `removed`, when
// given, receives how many entries went.
cw::Status undoImport(cw::data::Connection* connection, qint64 batchId, int* removed = nullptr);

} // namespace cw::import
