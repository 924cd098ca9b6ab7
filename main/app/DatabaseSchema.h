#pragma once

#include "platform/data/DatabaseFile.h"

// The schema version this program writes and reads; a file of a newer version is refused.
inline constexpr int kSchemaVersion = 1;

// The seven tables of the program's database with the columns it reads and writes, and the
// versions it knows: what a file must hold to be restored or opened as the program's own.
const cw::data::DatabaseSchema& ProgramSchema();
