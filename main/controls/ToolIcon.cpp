/*
 * Renders a caller's drawing, given in 24 x 24 units, into one icon holding a transparent,
 * antialiased 24-pixel and 48-pixel pixmap.
 */
#include "main/controls/ToolIcon.h"

#include <QPainter>
#include <QPixmap>

QIcon PaintToolIcon(const std::function<void(QPainter&)>& draw) {
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(24 * scale, 24 * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        draw(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
