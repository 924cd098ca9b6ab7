/*
 * Paints the event windows' two pictures into transparent square pixmaps of any requested side. A
 * private Canvas owns the pixmap and a painter scaled so that every drawing works in a 100 x 100
 * grid. Each picture function draws its shapes back to front on that painter, and then take() ends
 * the painting and hands back the pixmap. A small helper builds the rounded pens used for every
 * outline.
 */
#include "main/events/EventPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// A transparent square picture with a painter whose drawing grid is 100 x 100.
class Canvas {
public:
    // The scale maps the 100-unit grid onto the pixmap: for side 128, one unit is 1.28 pixels, so
    // the shapes keep their proportions at any size.
    explicit Canvas(int side) : m_picture(side, side) {
        m_picture.fill(Qt::transparent);
        m_painter.begin(&m_picture);
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.scale(side / 100.0, side / 100.0);
    }
    QPainter& painter() { return m_painter; }
    // Ends the painting before the pixmap is handed back, so every stroke is in it; nothing may be
    // drawn through painter() after this call.
    QPixmap take() {
        m_painter.end();
        return m_picture;
    }

private:
    // Declared before the painter, so it is constructed first and the painter's begin() in the
    // constructor always has a live device to paint on.
    QPixmap m_picture;
    QPainter m_painter;
};

// Round caps and joins keep thick strokes, and the rotated pencil's corners, from ending in square
// points.
QPen line(const QColor& color, qreal width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

QPixmap DeskCalendarPicture(int side) {
    Canvas canvas(side);
    QPainter& p = canvas.painter();
    const QColor ink(0x2E, 0x3D, 0x5C);

    // The sheet, with a shadow below it so that it stands on the white panel.
    p.setPen(Qt::NoPen);
    // The shadow is the sheet's rounded square shifted 4 units right and 4 down in translucent
    // black. It is drawn first, so the sheet covers all of it except a rim.
    p.setBrush(QColor(0, 0, 0, 28));
    p.drawRoundedRect(QRectF(16, 20, 74, 74), 6, 6);
    p.setPen(line(ink, 1.6));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawRoundedRect(QRectF(12, 16, 74, 74), 6, 6);

    // The coloured head of the sheet.
    QLinearGradient head(0, 16, 0, 36);
    head.setColorAt(0, QColor(0xE0, 0x5A, 0x47));
    head.setColorAt(1, QColor(0xC2, 0x3B, 0x2C));
    // The union of a rounded 22-high head (y 16 to 38) with a plain rectangle from y 28 to 38
    // rounds only the upper corners. The rectangle squares off the lower edge where the head meets
    // the days.
    QPainterPath top;
    top.addRoundedRect(QRectF(12, 16, 74, 22), 6, 6);
    QPainterPath square;
    square.addRect(QRectF(12, 28, 74, 10));
    p.setBrush(head);
    p.drawPath(top.united(square));

    // Rings through the head.
    p.setPen(line(QColor(0x70, 0x70, 0x78), 3));
    // Three rings, 21 units apart, run from y 10 to 22 and cross the sheet's top edge at 16.
    for (const qreal x : {28.0, 49.0, 70.0})
        p.drawLine(QPointF(x, 10), QPointF(x, 22));

    // The days, with one of them ringed.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9A, 0xA8, 0xC4));
    // A 4 x 5 grid of 7 x 5 day marks: columns 12.5 apart from x 20, and rows 10.5 apart from y
    // 45.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col)
            p.drawRoundedRect(QRectF(20 + col * 12.5, 45 + row * 10.5, 7, 5), 1, 1);
    p.setPen(line(QColor(0xD0, 0x30, 0x20), 2));
    p.setBrush(Qt::NoBrush);
    // The centre adds half of a day mark's 7 x 5 size to (48, 66); y 66 is the top of the third
    // row of marks.
    p.drawEllipse(QPointF(48 + 3.5, 66 + 2.5), 7.5, 6);

    // A pencil leaning on the sheet.
    p.translate(74, 62);
    p.rotate(35);
    p.setPen(line(ink, 1.2));
    p.setBrush(QColor(0xF2, 0xC1, 0x3A));
    p.drawRect(QRectF(-3, -22, 6, 30));
    p.setBrush(QColor(0xF4, 0xD9, 0xB0));
    p.drawPolygon(QPolygonF({{-3, 8}, {3, 8}, {0, 15}}));
    p.setBrush(QColor(0xE8, 0x8A, 0x9A));
    p.drawRect(QRectF(-3, -27, 6, 5));
    return canvas.take();
}

QPixmap AlarmClockPicture(int side) {
    Canvas canvas(side);
    QPainter& p = canvas.painter();
    const QColor ink(0x2E, 0x3D, 0x5C);
    const QPointF centre(50, 54);

    // Bells and their hammer.
    p.setPen(line(ink, 1.6));
    p.setBrush(QColor(0xF2, 0xB7, 0x2B));
    // drawChord takes angles in sixteenths of a degree. Each bell is a half-circle starting at 35
    // or -35 degrees, so the two bells tilt away from each other.
    p.drawChord(QRectF(12, 10, 30, 30), 35 * 16, 180 * 16);
    p.drawChord(QRectF(58, 10, 30, 30), -35 * 16, 180 * 16);
    p.drawLine(QPointF(50, 14), QPointF(50, 22));
    p.drawEllipse(QPointF(50, 13), 3, 3);

    // Feet.
    p.setPen(line(ink, 3));
    // The feet are drawn before the case, so the case covers their upper ends.
    p.drawLine(QPointF(30, 82), QPointF(22, 93));
    p.drawLine(QPointF(70, 82), QPointF(78, 93));

    // The case and its face.
    QLinearGradient body(0, 20, 0, 90);
    body.setColorAt(0, QColor(0xE5, 0x5B, 0x4A));
    body.setColorAt(1, QColor(0xB8, 0x34, 0x27));
    p.setPen(line(ink, 1.6));
    p.setBrush(body);
    // The case is painted over the bells' lower halves, so only their caps show above it.
    p.drawEllipse(centre, 34, 34);
    p.setBrush(QColor(0xFF, 0xFD, 0xF5));
    p.drawEllipse(centre, 27, 27);

    // Hour marks and the hands at ten past ten.
    p.setPen(line(ink, 2));
    // Angle 0 points straight up because the y axis grows downward, hence the -cos. Every mark
    // starts at radius 22; hours 0, 3, 6 and 9 reach in to 17, and the others to 19.5.
    for (int hour = 0; hour < 12; ++hour) {
        const double angle = hour * M_PI / 6;
        const QPointF dir(std::sin(angle), -std::cos(angle));
        p.drawLine(centre + dir * 22, centre + dir * (hour % 3 == 0 ? 17 : 19.5));
    }
    p.setPen(line(ink, 3));
    // The hour hand is short and thick, and the minute hand below is longer and thinner; the
    // centre dot then covers where the two meet.
    p.drawLine(centre, centre + QPointF(-12, -7));
    p.setPen(line(ink, 2));
    p.drawLine(centre, centre + QPointF(13, -15));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC2, 0x3B, 0x2C));
    p.drawEllipse(centre, 2.8, 2.8);
    return canvas.take();
}
