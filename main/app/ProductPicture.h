#pragma once

#include <QPixmap>

// The product's picture: a wren perched on a gold coin, painted at the given square size (the
// windows show it at 145 x 145). Painted rather than shipped so that it scales cleanly.
QPixmap ProductPicture(int side = 145);
