#pragma once

#include <QString>

namespace cw::test {

// Turns the book at `path`, made from the starter of this version, into one as the program of
// schema `version` (1 or 2) left it: what the later steps brought is taken out again, the entries
// stay. A version-2 book keeps its import key as text (ImportedRow.ImportKey).
void makeOlderBook(const QString& path, int version);

} // namespace cw::test
