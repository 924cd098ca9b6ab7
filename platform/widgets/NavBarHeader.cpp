/*
 * Paints a checkable button as a strip with rounded top corners. It shades white to blue from left
 * to right and draws the bold caption, cut short with an ellipsis before the arrow space. A round
 * button at the right shows a double chevron for the open state, and a focus frame appears when
 * the header has focus. The size hints measure the same bold font that painting uses.
 */
#include "platform/widgets/NavBarHeader.h"

#include "platform/widgets/NavBarStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace cw {

namespace {
// Radius of the two top corners.
constexpr int kRadius = 4;
// Gap left of the caption.
constexpr int kTextIndent = 8;
constexpr int kArrowSpace = 24; // room kept at the right for the open/closed arrow

// Returns a bold copy; sizing and painting both use it, so the measured width matches the drawn
// one.
QFont captionFont(QFont font) {
    font.setBold(true);
    return font;
}
} // namespace

NavBarHeader::NavBarHeader(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setText(caption);
    // Checkable: each click flips the checked state, which NavBarGroup ties to its body's
    // visibility.
    setCheckable(true);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // Focus only by Tab, so a mouse click does not move the focus.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize NavBarHeader::sizeHint() const {
    const QFontMetrics metrics(captionFont(font()));
    // Example: a caption 60 px wide in a font 14 px high gives 8+60+24 = 92 wide and max(25, 20) =
    // 25 high.
    return QSize(kTextIndent + metrics.horizontalAdvance(text()) + kArrowSpace,
                 qMax(NavBarStyle::kHeaderHeight, metrics.height() + 6));
}

QSize NavBarHeader::minimumSizeHint() const {
    // The caption may shrink to nothing; paintEvent elides it.
    return QSize(kTextIndent + kArrowSpace, sizeHint().height());
}

void NavBarHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half-pixel insets on left, top and right put the antialiased edges on pixel centres; the
    // bottom is untouched so the strip meets the body.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, 0);

    QPainterPath shape;
    // The outline rises on the left, curves round both top corners and comes down on the right;
    // the bottom edge is straight.
    shape.moveTo(box.bottomLeft());
    shape.lineTo(box.left(), box.top() + kRadius);
    shape.quadTo(box.topLeft(), QPointF(box.left() + kRadius, box.top()));
    shape.lineTo(box.right() - kRadius, box.top());
    shape.quadTo(box.topRight(), QPointF(box.right(), box.top() + kRadius));
    shape.lineTo(box.bottomRight());
    shape.closeSubpath();
    // A horizontal gradient: plain header colour over the first 60 %, then fading into the shade
    // at the right edge.
    QLinearGradient fill(box.topLeft(), box.topRight());
    fill.setColorAt(0, NavBarStyle::headerColor());
    fill.setColorAt(0.6, NavBarStyle::headerColor());
    fill.setColorAt(1, NavBarStyle::headerShadeColor());
    painter.fillPath(shape, fill);

    // underMouse changes on entering and leaving because of WA_Hover, which also triggers the
    // repaint.
    const QColor ink = underMouse() ? NavBarStyle::hoverColor() : NavBarStyle::captionColor();
    painter.setFont(captionFont(font()));
    painter.setPen(ink);
    const QRect textArea = rect().adjusted(kTextIndent, 0, -kArrowSpace, 0);
    // The caption is cut with an ellipsis to the text area, which is the width less 8 on the left
    // and 24 on the right.
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, textArea.width()));

    // A round button with a double chevron: pointing up while open, down while closed.
    const qreal size = 16;
    // The 16 px circle sits centred in the 24 px arrow space, 4 px from each side of it, and
    // centred vertically.
    const QRectF circle(width() - kArrowSpace + (kArrowSpace - size) / 2, (height() - size) / 2, size, size);
    painter.setPen(QPen(NavBarStyle::headerShadeColor().darker(115), 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(circle);
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QPointF c = circle.center();
    // dir is -1 while open, which turns the chevrons upward.
    const qreal dir = isChecked() ? -1 : 1;
    for (const qreal offset : {-2.5, 1.5}) {
        // Two chevrons, with centres 2.5 px above and 1.5 px below the circle centre when closed,
        // and mirrored when open.
        const qreal y = c.y() + dir * offset;
        painter.drawPolyline(
            QList<QPointF>{{c.x() - 3.5, y - dir * 2}, {c.x(), y + dir * 1.5}, {c.x() + 3.5, y - dir * 2}});
    }

    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // The focus frame wraps the caption area, 3 px further left and 3 px in from top and
        // bottom.
        option.rect = textArea.adjusted(-3, 3, 0, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

} // namespace cw
