#pragma once

#include <QAbstractButton>

namespace cw {

// One entry of a navigation group: a link (hand cursor, underlined while the mouse is over it,
// clicked() when chosen by mouse or keyboard) or a line of plain text (no cursor change, never
// clicked by the person). Long captions wrap.
class NavBarItem final : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { Link, Text };

    NavBarItem(const QString& caption, int tag, Kind kind, QWidget* parent = nullptr);

    QString caption() const { return text(); }
    int tag() const { return m_tag; }
    Kind kind() const { return m_kind; }
    bool isLink() const { return m_kind == Kind::Link; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QRect textRect(int width) const;

    int m_tag;
    Kind m_kind;
};

} // namespace cw
