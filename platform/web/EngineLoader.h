#pragma once

#include <QString>

namespace cw {

class EngineLibrary;

// The browser engine's library (engine/, installed beside the program), loaded at the first call
// and kept for the rest of the run. Null when it cannot be loaded; `error` then says why.
EngineLibrary* loadEngineLibrary(QString* error);

} // namespace cw
