/*
 * Paints the list pages' tool-bar pictures with QPainter, each drawn by one small function in
 * coordinates within about 0 to 24. ListImages hands them to PaintToolIcon in a fixed order, and
 * that order is the index callers use: 0 add through 7 chooseDate.
 */
#include "main/lists/ListImages.h"

#include "main/controls/ToolIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Every stroke has round caps and joins; a width of 1.4 applies unless one is given.
QPen pen(const QColor& color, qreal width = 1.4) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The page shared by add and change is a white 14 by 19 rectangle with three ruled lines at y 7,
// 11 and 15, from x 6 to 15.
void sheet(QPainter& p) {
    p.setPen(pen(QColor(90, 100, 120), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 2.5, 14, 19));
    p.setPen(pen(QColor(150, 160, 180), 1));
    for (const qreal y : {7.0, 11.0, 15.0})
        p.drawLine(QPointF(6, y), QPointF(15, y));
}

// A green plus centred at (18, 17) is drawn over the sheet's lower right. It reaches x 23, past
// the page's edge at 17.5.
void add(QPainter& p) {
    sheet(p);
    p.setPen(pen(QColor(20, 140, 40), 3));
    p.drawLine(QPointF(18, 12), QPointF(18, 22));
    p.drawLine(QPointF(13, 17), QPointF(23, 17));
}

// A pencil runs over the sheet from (21, 7) at the top right down to its tip near (9, 21).
void change(QPainter& p) {
    sheet(p);
    p.setPen(pen(QColor(160, 90, 20), 1.2));
    p.setBrush(QColor(250, 200, 80));
    p.drawPolygon(QPolygonF({{21, 7}, {23, 9}, {12, 20}, {9, 21}, {10, 18}}));
}

// The pen stays the same while the brush changes: a blue body, then a white label at the top, then
// a pale panel at the bottom.
void save(QPainter& p) {
    p.setPen(pen(QColor(30, 60, 130), 1.2));
    p.setBrush(QColor(80, 120, 210));
    p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 2.5, 11, 7));
    p.setBrush(QColor(210, 220, 240));
    p.drawRect(QRectF(6.5, 13.5, 11, 8));
}

void cancel(QPainter& p) {
    p.setPen(pen(QColor(200, 40, 40), 3));
    p.drawLine(QPointF(5, 5), QPointF(19, 19));
    p.drawLine(QPointF(19, 5), QPointF(5, 19));
}

// A tapered bin from y 7 to 21.5, with its lid and handle drawn on top and three slats inside.
void remove(QPainter& p) {
    p.setPen(pen(QColor(90, 90, 90), 1.2));
    p.setBrush(QColor(200, 205, 215));
    QPainterPath bin;
    bin.moveTo(5, 7);
    bin.lineTo(7, 21.5);
    bin.lineTo(17, 21.5);
    bin.lineTo(19, 7);
    bin.closeSubpath();
    p.drawPath(bin);
    p.drawRect(QRectF(3.5, 4.5, 17, 2.5));
    p.drawRect(QRectF(9.5, 2.5, 5, 2));
    for (const qreal x : {9.5, 12.0, 14.5})
        p.drawLine(QPointF(x, 10), QPointF(x, 19));
}

void display(QPainter& p) {
    p.setPen(pen(QColor(40, 80, 140), 1.2));
    p.setBrush(QColor(225, 235, 250));
    p.drawEllipse(QRectF(1.5, 6.5, 21, 11));
    p.setBrush(QColor(40, 80, 140));
    p.drawEllipse(QPointF(12, 12), 3.2, 3.2);
}

// Fills only, with no outline. Rows are 4.5 apart, so row 3's square spans y 17.5 to 20.5.
void list(QPainter& p) {
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 4; ++row) {
        p.setBrush(QColor(40, 80, 140));
        p.drawRect(QRectF(3, 4 + row * 4.5, 3, 3));
        p.setBrush(QColor(120, 140, 170));
        p.drawRect(QRectF(8, 4.5 + row * 4.5, 13, 2));
    }
}

// A blue header band shares the card's top edge, and a red dot marks one day.
void chooseDate(QPainter& p) {
    p.setPen(pen(QColor(90, 90, 90), 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2.5, 4.5, 19, 17), 1.5, 1.5);
    p.setBrush(QColor(40, 110, 200));
    p.drawRect(QRectF(2.5, 4.5, 19, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(215, 50, 50));
    p.drawEllipse(QPointF(14.5, 15.5), 2.6, 2.6);
}

} // namespace

QList<QIcon> ListImages() {
    QList<QIcon> images;
    // The order of this list is the index order the header documents.
    for (const auto draw : {add, change, save, cancel, remove, display, list, chooseDate})
        images.append(PaintToolIcon(draw));
    return images;
}
