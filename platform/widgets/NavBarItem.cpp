/*
 * Draws one entry as a button whose text wraps. The size policy asks the layout for
 * heightForWidth, so the entry's height follows the width it is given. Measuring and painting
 * share the same flags and text area, so the measured height matches the drawn lines. Text lines
 * take no focus, and hitButton refuses every point for them, so only links respond to the person.
 */
#include "platform/widgets/NavBarItem.h"

#include "platform/widgets/NavBarStyle.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace cw {

namespace {
// Shared by measuring and painting, so both wrap the text the same way.
constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
} // namespace

NavBarItem::NavBarItem(const QString& caption, int tag, Kind kind, QWidget* parent)
    : QAbstractButton(parent), m_tag(tag), m_kind(kind) {
    setText(caption);
    setAttribute(Qt::WA_Hover); // repaint on entering and leaving, for the underline
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (isLink()) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    } else {
        // Text lines take no focus, so the keyboard cannot press them either.
        setFocusPolicy(Qt::NoFocus);
    }
}

QRect NavBarItem::textRect(int width) const {
    // Width less indent and padding, the same area paintEvent draws in; qMax keeps it at least 1.
    // The 10000 px height never limits the result. Example: a width of 150 leaves 137 px for the
    // text.
    const int textWidth = qMax(1, width - NavBarStyle::kItemIndent - NavBarStyle::kItemPadding);
    return fontMetrics().boundingRect(QRect(0, 0, textWidth, 10000), kFlags, text());
}

QSize NavBarItem::sizeHint() const {
    // One line, unwrapped: the layout narrows the item and heightForWidth gives the wrapped
    // height.
    const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
    return QSize(text.width() + NavBarStyle::kItemIndent + NavBarStyle::kItemPadding,
                 text.height() + 2 * NavBarStyle::kItemPadding);
}

QSize NavBarItem::minimumSizeHint() const {
    return QSize(NavBarStyle::kItemIndent + fontMetrics().averageCharWidth(), heightForWidth(width()));
}

int NavBarItem::heightForWidth(int width) const {
    // Example: text wrapping to two 12 px lines gives 24+6 = 30; an empty caption still gets one
    // line, 12+6 = 18.
    return qMax(textRect(width).height(), fontMetrics().height()) + 2 * NavBarStyle::kItemPadding;
}

void NavBarItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont font = this->font();
    // Only links light up under the mouse.
    const bool hot = isLink() && underMouse();
    font.setUnderline(hot);
    painter.setFont(font);
    painter.setPen(!isLink() ? NavBarStyle::textColor()
                   : hot     ? NavBarStyle::hoverColor()
                             : NavBarStyle::captionColor());
    const QRect area = rect().adjusted(NavBarStyle::kItemIndent, 0, -NavBarStyle::kItemPadding, 0);
    painter.drawText(area, kFlags, text());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // The focus frame starts 2 px left of the text.
        option.rect = rect().adjusted(NavBarStyle::kItemIndent - 2, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

// Refusing every point means a press on a text line neither pushes it down nor emits clicked.
bool NavBarItem::hitButton(const QPoint& pos) const {
    // A plain text line is read, not pressed.
    return isLink() && QAbstractButton::hitButton(pos);
}

} // namespace cw
