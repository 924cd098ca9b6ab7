#pragma once

#include "platform/data/DatabaseFile.h"

// The schema version this program writes and reads; a file of a newer version is refused.
inline constexpr int kSchemaVersion = 3;

// The tables of the program's database with the columns it reads and writes, each from the
// version that brought it, and the versions it knows: what a file must hold to be restored or
// opened as the program's own. Version 2 added what the statement import remembers; version 3
// categories, their rules, the link of a 转账 pair and the import key as a digest.
const cw::data::DatabaseSchema& ProgramSchema();
