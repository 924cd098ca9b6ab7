/*
 * Draws the setup's pictures in code. drawMark paints the mark on a 48-unit grid scaled to the
 * box's width. headerIcon places it on a transparent square, and sidePicture places it on a
 * vertical blue gradient.
 */
#include "setup/SetupPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace SetupPictures {
namespace {
// A small bird over an open ledger: the product's mark.
void drawMark(QPainter& p, const QRectF& box) {
    p.setRenderHint(QPainter::Antialiasing);
    // One unit is a 48th of the box width; scaling both axes by it keeps the mark's proportions.
    const qreal u = box.width() / 48.0;
    // save and restore undo the translation, scale, pen and brush, so the caller's painter is left
    // as it was.
    p.save();
    p.translate(box.topLeft());
    p.scale(u, u);
    p.setPen(QPen(QColor(0x2b, 0x4c, 0x7e), 1.5));
    p.setBrush(QColor(0xf4, 0xf1, 0xe6));
    QPainterPath book;
    book.moveTo(4, 30);
    book.lineTo(24, 34);
    book.lineTo(44, 30);
    book.lineTo(44, 44);
    book.lineTo(24, 46);
    book.lineTo(4, 44);
    book.closeSubpath();
    p.drawPath(book);
    // The spine splits the ledger into its two pages.
    p.drawLine(QPointF(24, 34), QPointF(24, 46));
    p.setBrush(QColor(0xb5, 0x6a, 0x2c));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(14, 10, 20, 16));
    p.drawEllipse(QRectF(28, 6, 11, 11));
    QPainterPath tail;
    tail.moveTo(16, 16);
    tail.lineTo(6, 6);
    tail.lineTo(10, 20);
    tail.closeSubpath();
    p.drawPath(tail);
    p.setBrush(QColor(0xe8, 0xa3, 0x3d));
    QPainterPath beak;
    beak.moveTo(38, 10);
    beak.lineTo(44, 12);
    beak.lineTo(38, 14);
    beak.closeSubpath();
    p.drawPath(beak);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(33, 9, 3, 3));
    p.restore();
}
} // namespace

QPixmap headerIcon() {
    QPixmap pixmap(48, 48);
    // Filled transparent first, because a new pixmap's contents are undefined.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    drawMark(p, QRectF(0, 0, 48, 48));
    return pixmap;
}

QPixmap sidePicture(QSize size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x2b, 0x4c, 0x7e));
    sky.setColorAt(1, QColor(0x8f, 0xb3, 0xd9));
    // The gradient covers the whole pixmap, so no transparent fill is needed.
    p.fillRect(pixmap.rect(), sky);
    const qreal side = size.width() * 0.7;
    // For 174 by 250, the mark is 121.8 wide, sits 26.1 from the left and 87.5 from the top, and
    // ends at 209.3, within the height.
    drawMark(p, QRectF((size.width() - side) / 2, size.height() * 0.35, side, side));
    return pixmap;
}

} // namespace SetupPictures
