/*
 * Draws the tool bar pictures with QPainter, one function per picture, each drawing in the same
 * small coordinate space with round-capped outlines. ToolImages wraps each function in a
 * std::function, hands it to PaintToolIcon, and collects the icons in the order of its list.
 */
#include "main/shell/ToolImages.h"

#include "main/controls/ToolIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {

using Drawing = std::function<void(QPainter&)>;

// Round caps and joins soften the ends and corners of every stroke; the default width is 1.2.
QPen outline(const QColor& color, qreal width = 1.2) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A banknote with a disc in its middle. Inside the disc, two slanting strokes meet at (12, 12.5),
// a stem runs down from there, and a bar crosses the stem.
void cash(QPainter& p) {
    p.setPen(outline(QColor(30, 110, 50)));
    p.setBrush(QColor(120, 200, 120));
    p.drawRoundedRect(QRectF(1.5, 6.5, 21, 12), 2, 2);
    p.setBrush(QColor(230, 250, 230));
    p.drawEllipse(QPointF(12, 12.5), 4.2, 4.2);
    p.setPen(outline(QColor(30, 110, 50), 1.4));
    p.drawLine(QPointF(10, 10), QPointF(12, 12.5));
    p.drawLine(QPointF(14, 10), QPointF(12, 12.5));
    p.drawLine(QPointF(12, 12.5), QPointF(12, 15.5));
    p.drawLine(QPointF(10.3, 13.2), QPointF(13.7, 13.2));
}

void bank(QPainter& p) {
    p.setPen(outline(QColor(40, 60, 120)));
    p.setBrush(QColor(150, 175, 230));
    // A triangular roof over three columns at x 4.5, 10.5 and 16.5, each 3 wide, standing on a
    // base 20 wide.
    p.drawPolygon(QPolygonF({{12, 2}, {22, 8}, {2, 8}}));
    p.setBrush(QColor(225, 232, 250));
    for (const qreal x : {4.5, 10.5, 16.5})
        p.drawRect(QRectF(x, 9.5, 3, 8));
    p.setBrush(QColor(150, 175, 230));
    p.drawRect(QRectF(2, 18.5, 20, 3));
}

// Two axes, three orange bars rising in height (6, 10, 14), and a red arrow climbing toward the
// top right.
void investment(QPainter& p) {
    p.setPen(outline(QColor(60, 60, 60)));
    p.drawLine(QPointF(2.5, 2), QPointF(2.5, 21.5));
    p.drawLine(QPointF(2.5, 21.5), QPointF(22, 21.5));
    p.setBrush(QColor(255, 190, 60));
    p.setPen(outline(QColor(170, 110, 0)));
    p.drawRect(QRectF(5.5, 15, 3.5, 6));
    p.drawRect(QRectF(11, 11, 3.5, 10));
    p.drawRect(QRectF(16.5, 7, 3.5, 14));
    p.setPen(outline(QColor(200, 30, 30), 1.8));
    p.drawLine(QPointF(4, 12), QPointF(18, 3));
    p.drawLine(QPointF(18, 3), QPointF(14, 3.2));
    p.drawLine(QPointF(18, 3), QPointF(16.8, 6.6));
}

// Two arrows of different colours pointing opposite ways: the upper one to the right, the lower
// one to the left.
void loan(QPainter& p) {
    p.setPen(outline(QColor(180, 90, 0), 2.2));
    p.drawLine(QPointF(3, 8), QPointF(19, 8));
    p.drawLine(QPointF(19, 8), QPointF(15, 4));
    p.drawLine(QPointF(19, 8), QPointF(15, 12));
    p.setPen(outline(QColor(0, 120, 170), 2.2));
    p.drawLine(QPointF(21, 16), QPointF(5, 16));
    p.drawLine(QPointF(5, 16), QPointF(9, 12));
    p.drawLine(QPointF(5, 16), QPointF(9, 20));
}

void overview(QPainter& p) {
    const QRectF disc(2.5, 2.5, 19, 19);
    p.setPen(outline(Qt::white, 1));
    p.setBrush(QColor(70, 120, 220));
    // Angles are in sixteenths of a degree. The three slices run 90–250, 250–370 (that is, to 10)
    // and 10–90, so together they fill the disc with no gap.
    p.drawPie(disc, 90 * 16, 160 * 16);
    p.setBrush(QColor(240, 160, 40));
    p.drawPie(disc, 250 * 16, 120 * 16);
    p.setBrush(QColor(90, 180, 90));
    p.drawPie(disc, 10 * 16, 80 * 16);
}

void events(QPainter& p) {
    p.setPen(outline(QColor(90, 90, 90)));
    p.setBrush(Qt::white);
    // A calendar sheet with a red top band, two ring posts above it, and a 2 by 4 grid of day
    // squares at x 5, 9, 13, 17 and y 12, 16.
    p.drawRoundedRect(QRectF(2.5, 4.5, 19, 17), 1.5, 1.5);
    p.setBrush(QColor(215, 50, 50));
    p.drawRect(QRectF(2.5, 4.5, 19, 5));
    p.setPen(outline(QColor(90, 90, 90), 1.6));
    p.drawLine(QPointF(7, 2.5), QPointF(7, 6.5));
    p.drawLine(QPointF(17, 2.5), QPointF(17, 6.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 120, 120));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(5 + col * 4, 12 + row * 4, 2.5, 2.5));
}

void backup(QPainter& p) {
    p.setPen(outline(QColor(40, 70, 130)));
    p.setBrush(QColor(170, 195, 240));
    QPainterPath body;
    body.moveTo(3, 6);
    body.lineTo(3, 18);
    // The arc starts at the left point (3, 18) and sweeps 180 degrees through the bottom to (17,
    // 18), forming the cylinder's lower edge. The top ellipse is drawn after the body, so it
    // covers the body's upper edge.
    body.arcTo(QRectF(3, 15, 14, 6), 180, 180);
    body.lineTo(17, 6);
    p.drawPath(body);
    p.setBrush(QColor(215, 228, 252));
    p.drawEllipse(QRectF(3, 3, 14, 6));
    p.setPen(outline(QColor(20, 140, 40), 2.2));
    p.drawLine(QPointF(19.5, 10), QPointF(19.5, 21));
    p.drawLine(QPointF(19.5, 21), QPointF(16.5, 18));
    p.drawLine(QPointF(19.5, 21), QPointF(22.5, 18));
}

// A door with a knob, and a red arrow pointing out of it to the right.
void exitProgram(QPainter& p) {
    p.setPen(outline(QColor(110, 70, 30)));
    p.setBrush(QColor(200, 150, 90));
    p.drawRect(QRectF(3.5, 2.5, 11, 19));
    p.setBrush(QColor(90, 60, 30));
    p.drawEllipse(QPointF(12, 12), 1, 1);
    p.setPen(outline(QColor(200, 30, 30), 2.2));
    p.drawLine(QPointF(13, 12), QPointF(22, 12));
    p.drawLine(QPointF(22, 12), QPointF(18.5, 8.5));
    p.drawLine(QPointF(22, 12), QPointF(18.5, 15.5));
}

// A magnifying glass: a lens with a thicker handle toward the bottom right.
void search(QPainter& p) {
    p.setPen(outline(QColor(40, 60, 120), 2));
    p.setBrush(QColor(215, 232, 252));
    p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    p.setPen(outline(QColor(90, 60, 30), 3.2));
    p.drawLine(QPointF(15, 15), QPointF(21.5, 21.5));
}

} // namespace

QList<QIcon> ToolImages() {
    QList<QIcon> images;
    for (const Drawing& draw :
         std::initializer_list<Drawing>{cash, bank, investment, loan, overview, events, backup, exitProgram, search})
        images.append(PaintToolIcon(draw));
    return images;
}
