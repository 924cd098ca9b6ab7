#pragma once

#include <QColor>
#include <QToolButton>

// The product's speed button: a push button that never takes the keyboard focus, with a
// selectable hover look and a fixed colour scheme. A button that is not latched down always has
// a black caption, whatever colour its window gives it; a latched one (checkable and checked)
// shows a red caption on a sky-blue face.
class TPimSpeedButton final : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(TShowStyle Orvo_MouseEnterStyle READ mouseEnterStyle WRITE setMouseEnterStyle)
    Q_PROPERTY(QColor Orvo_MouseEnterColor READ mouseEnterColor WRITE setMouseEnterColor)
    Q_PROPERTY(bool flat READ isFlat WRITE setFlat)

public:
    // Hover looks: the standard one (a flat button shows its frame), a frame in the hover colour,
    // or the whole face in the hover colour.
    enum TShowStyle : quint8 { ssNone, ssBorder, ssAll };
    Q_ENUM(TShowStyle)

    explicit TPimSpeedButton(QWidget* parent = nullptr);
    // A button with its caption; the caption is also its accessible name.
    explicit TPimSpeedButton(const QString& caption, QWidget* parent = nullptr);

    TShowStyle mouseEnterStyle() const { return m_mouseEnterStyle; }
    // ssAll also sets the hover colour to clBlue and makes the button flat and opaque; ssBorder
    // sets it to clGreen. A wanted colour is therefore set after the style.
    void setMouseEnterStyle(TShowStyle style);
    const QColor& mouseEnterColor() const { return m_mouseEnterColor; }
    void setMouseEnterColor(const QColor& color) { m_mouseEnterColor = color; }

    // A flat button shows its frame only while the mouse is over it.
    bool isFlat() const { return autoRaise(); }
    void setFlat(bool flat) { setAutoRaise(flat); }

    // Whether the mouse is over the button now.
    bool isHovered() const { return m_hovered; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TShowStyle m_mouseEnterStyle = ssNone;
    QColor m_mouseEnterColor;
    bool m_hovered = false;
    bool m_opaque = false; // paints its own face instead of showing the parent's
};
