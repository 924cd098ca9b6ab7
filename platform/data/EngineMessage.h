#pragma once

#include <QString>

struct sqlite3;

namespace cw::data {

// The engine's last error on a connection, as a person reads it: a line in Chinese that says
// what is wrong (which table or column is missing, a file that is not a database, a full disk,
// no permission), and the engine's own words after it as details (cw::kDetailsMark), which a
// message box keeps out of its text.
QString engineMessage(sqlite3* db);

// The same for a result code and the engine's words that came with it. Words already in Chinese
// (the failures of the program's own functions) stay as they are.
QString engineReason(int code, const QString& engineWords);

} // namespace cw::data
