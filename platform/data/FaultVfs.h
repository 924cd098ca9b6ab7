#pragma once

namespace cw::data::FaultVfs {

// The name of a database-engine file layer that passes every call to the system's own layer,
// except that it asks cw::FileFaults first when a file is created or written: an injected fault
// then makes the engine's own write fail as a full disk or a refused file would. Connections
// that write whole database files (backup, restore, compaction) open through it, so that tests
// can break those writes half-way. Registered on first use; never the engine's default.
const char* name();

} // namespace cw::data::FaultVfs
