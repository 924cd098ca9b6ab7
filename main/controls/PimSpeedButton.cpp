#include "main/controls/PimSpeedButton.h"

#include "main/controls/PimColors.h"

#include <QEnterEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <qdrawutil.h>

TPimSpeedButton::TPimSpeedButton(QWidget* parent) : QToolButton(parent), m_mouseEnterColor(pim::clBlack) {
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

TPimSpeedButton::TPimSpeedButton(const QString& caption, QWidget* parent) : TPimSpeedButton(parent) {
    setText(caption);
}

void TPimSpeedButton::setMouseEnterStyle(TShowStyle style) {
    m_mouseEnterStyle = style;
    switch (style) {
    case ssAll:
        m_mouseEnterColor = pim::clBlue;
        m_opaque = true;
        setFlat(true);
        break;
    case ssBorder:
        m_mouseEnterColor = pim::clGreen;
        break;
    case ssNone:
        break;
    }
}

void TPimSpeedButton::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    QToolButton::enterEvent(event);
    update();
}

void TPimSpeedButton::leaveEvent(QEvent* event) {
    m_hovered = false;
    QToolButton::leaveEvent(event);
    // Back to the parent's colour at once, not at the next unrelated repaint.
    if (m_mouseEnterStyle != ssNone)
        repaint();
}

void TPimSpeedButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);

    // The caption colour is the button's own, not the window's: red when latched, else black.
    const bool latched = isCheckable() && isChecked();
    const QColor caption = latched ? pim::clRed : pim::clBlack;
    // The two custom hover looks replace the standard hover frame.
    const bool customHover = m_hovered && isEnabled() && m_mouseEnterStyle != ssNone;
    if (customHover)
        option.state &= ~QStyle::State_MouseOver;

    QColor face = pim::clBtnFace();
    bool fillFace = m_opaque;
    if (latched) {
        face = pim::clSkyBlue;
        fillFace = true;
    } else if (customHover && m_mouseEnterStyle == ssAll) {
        face = m_mouseEnterColor;
        fillFace = true;
    }
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        option.palette.setColor(group, QPalette::ButtonText, caption);
        option.palette.setColor(group, QPalette::WindowText, caption);
        option.palette.setColor(group, QPalette::Button, face);
    }
    if (fillFace)
        painter.fillRect(rect(), face);

    if (latched) {
        // The style's own pressed panel would paint over the sky blue with its shading: draw
        // only the caption, then a plain lowered frame.
        option.state &=
            ~(QStyle::State_On | QStyle::State_Sunken | QStyle::State_Raised | QStyle::State_MouseOver);
        option.state |= QStyle::State_AutoRaise;
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
        qDrawShadePanel(&painter, rect(), option.palette, true, 1);
    } else {
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
    }

    if (customHover && m_mouseEnterStyle == ssBorder) {
        painter.setPen(m_mouseEnterColor);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
