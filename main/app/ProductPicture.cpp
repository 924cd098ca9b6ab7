#include "main/app/ProductPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

QPixmap ProductPicture(int side) {
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything is drawn on a 100 x 100 grid.
    p.scale(side / 100.0, side / 100.0);

    // The coin, low in the picture: windows may clip the picture's top edge.
    const QPointF coinCentre(44, 70);
    const qreal radius = 28;
    QRadialGradient gold(coinCentre + QPointF(-8, -10), radius + 8);
    gold.setColorAt(0.0, QColor(0xFB, 0xE4, 0x8C));
    gold.setColorAt(1.0, QColor(0xC9, 0x96, 0x1A));
    p.setPen(QPen(QColor(0x9A, 0x6E, 0x0C), 2.0));
    p.setBrush(gold);
    p.drawEllipse(coinCentre, radius, radius);
    p.setPen(QPen(QColor(0xB0, 0x80, 0x14), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(coinCentre, radius - 6, radius - 6);
    // A square hole, as old coins have.
    p.setPen(QPen(QColor(0x9A, 0x6E, 0x0C), 1.2));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawRect(QRectF(coinCentre.x() - 6, coinCentre.y() - 6, 12, 12));

    // The wren: a round brown body with its tail cocked up, drawn on its own grid with the feet
    // at (70, 52) and set standing on the coin's top.
    p.translate(coinCentre.x() + 2, coinCentre.y() - radius + 0.5);
    p.scale(0.7, 0.7);
    p.translate(-70, -52);
    const QColor brown(0x8B, 0x5A, 0x2B);
    const QColor darkBrown(0x5C, 0x3A, 0x1A);
    const QColor buff(0xD9, 0xB3, 0x82);
    p.setPen(QPen(darkBrown, 1.0));

    QPainterPath tail;
    tail.moveTo(58, 30);
    tail.lineTo(66, 8);
    tail.lineTo(72, 11);
    tail.lineTo(66, 32);
    tail.closeSubpath();
    p.setBrush(brown);
    p.drawPath(tail);

    p.drawEllipse(QPointF(70, 34), 16, 12); // body
    p.setBrush(buff);
    p.drawEllipse(QPointF(73, 39), 10, 6); // breast
    p.setBrush(brown);
    p.drawEllipse(QPointF(84, 26), 8, 7.5); // head
    p.setBrush(darkBrown);
    p.drawEllipse(QPointF(66, 32), 9, 5.5); // wing

    QPainterPath beak;
    beak.moveTo(91, 24);
    beak.lineTo(99, 27);
    beak.lineTo(91, 28.5);
    beak.closeSubpath();
    p.setBrush(darkBrown);
    p.drawPath(beak);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawEllipse(QPointF(86.5, 24.5), 2.2, 2.2); // eye
    p.setBrush(QColor(0x10, 0x10, 0x10));
    p.drawEllipse(QPointF(87, 24.5), 1.2, 1.2);

    // Legs down to the rim.
    p.setPen(QPen(darkBrown, 1.4));
    p.drawLine(QPointF(68, 45), QPointF(66, 52));
    p.drawLine(QPointF(74, 45), QPointF(74, 52));
    return picture;
}
