#pragma once

#include <QPixmap>
#include <QSize>

// The pictures of the setup's pages, drawn rather than shipped: the header band's 48 by 48 icon
// and the tall picture down the left side of the welcome and finish pages.
namespace SetupPictures {

QPixmap headerIcon();
QPixmap sidePicture(QSize size);

} // namespace SetupPictures
