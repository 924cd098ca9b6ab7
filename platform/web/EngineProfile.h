#pragma once

#include <QString>
#include <QUrl>

// How the embedded browser engine is set up for the program's panes.
//
// The engine lets a page loaded from a file read other files by script unless it may load no
// other file at all, not even its own stylesheet and pictures. So the panes never load a local
// page as a file: they load it under a scheme of the program's own, from a handler that serves
// only what lies inside the program's folder (judged like any address), and file pages may read
// neither other files nor the web. A request guard keeps the program's pages and the web apart.
namespace cw::EngineProfile {

// Readies the engine once, before its first view is made: the sandbox setting, the program's
// scheme with its handler, the request guard and the settings every page starts with. Later
// calls do nothing.
void prepare();

// A local page inside `programFolder` (as resolvePaneAddress gives it) as the engine loads it;
// a web address stays as it is, and a local file anywhere else gives the empty url.
QUrl toEngineUrl(const QUrl& url, const QString& programFolder);
// An address of the program's scheme as the file address it stands for (its path taken under
// `programFolder`, to be judged); any other address stays as it is.
QUrl fromEngineUrl(const QUrl& url, const QString& programFolder);

} // namespace cw::EngineProfile
