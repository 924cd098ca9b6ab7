#pragma once

#include "platform/core/Status.h"

#include <QString>

namespace cw {

// Installs a product's picture as an icon of the user's icon theme folders, where desktop menus
// look up a launcher's Icon name: an SVG picture as <data home>/icons/hicolor/scalable/apps/
// NAME.svg, a PNG picture as <data home>/icons/hicolor/48x48/apps/NAME.png (data home is
// $XDG_DATA_HOME, by default ~/.local/share). An existing icon of that name is replaced. Fails
// for a picture of another kind, a name that is no plain file name, or a file that cannot be
// written.
Status InstallThemeIcon(const QString& picture, const QString& name);

// Where InstallThemeIcon puts the picture `picture` under `name`; empty for a picture of a kind
// it does not install.
QString themeIconPath(const QString& picture, const QString& name);

} // namespace cw
