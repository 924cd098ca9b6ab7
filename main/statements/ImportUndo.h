#pragma once

#include "platform/core/Status.h"

namespace cw::data {
class Connection;
}

namespace cw::import {

class WrittenImport;

// Takes back the import `written` remembers (ImportResult::written) in one step: its entries, its
// records and the batch itself go in one transaction, and nothing else of the book changes (a
// bank name the import added stays in the list, as a name typed into the deposit dialog does),
// except that an entry the import linked to one of its own as the other side of a transfer stays,
// unlinked and without the category the link gave it.
//
// When any of its entries was changed or deleted since it was written (by the person, or by
// another copy of the program on the same book), the undo is refused with a message that says so
// and writes nothing: taking the import back would take the person's later work with it. A batch
// that is not in the book (undone already) is refused with a message too. `removed`, when given,
// receives how many entries went.
cw::Status undoImport(cw::data::Connection* connection, const WrittenImport& written, int* removed = nullptr);

} // namespace cw::import
