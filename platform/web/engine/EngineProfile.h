#pragma once

// How the embedded browser engine is set up for the panes. The engine shows pages of the web
// only (the panes show local pages without it), and a page of the web reads no file of the
// computer: local content may read neither files nor the web, and a request guard refuses every
// request a web page makes for a file.
namespace cw::EngineProfile {

// Readies the engine once, before its first view is made: the sandbox setting, the graphics
// interface the engine draws with, the request guard and the settings every page starts with.
// Later calls do nothing.
void prepare();

} // namespace cw::EngineProfile
