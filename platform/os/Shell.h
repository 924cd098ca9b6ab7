#pragma once

#include <QString>
#include <QStringList>

// The shell's "open" verb on this system: a program is started, anything else is handed to the
// desktop's default handler (xdg-open). The Windows editor "notepad.exe" opens its argument with
// the default handler too, since the document's own application is the natural editor here.
namespace cw::Shell {

// Starts `file` detached with `arguments` in `workingFolder`; false when nothing could be started.
bool open(const QString& file, const QStringList& arguments, const QString& workingFolder);

// ---- test seam ----
// The program that stands for the default handler (empty text: xdg-open again).
void setDefaultHandler(const QString& program);

} // namespace cw::Shell
