#pragma once

#include <QFont>

namespace cw {

// The font of every window of the three programs: a Chinese face the books were designed with,
// then the one a Linux desktop is sure to have, at a size in pixels so that the layouts hold at
// any screen resolution.
QFont programFont(int pixelSize);

} // namespace cw
