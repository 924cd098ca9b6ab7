#pragma once

#include "platform/widgets/NavBarItem.h"

#include <QColor>
#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace cw {

class NavBarHeader;

// A header of the navigation bar with the entries under it. The header carries a caption and an
// integer tag; a click on it opens or closes the group, and a click that opens it makes it the
// bar's active header, which raises activated(). Groups start closed.
class NavBarGroup final : public QWidget {
    Q_OBJECT
public:
    NavBarGroup(const QString& caption, int tag, QWidget* parent = nullptr);

    QString caption() const;
    int tag() const { return m_tag; }
    NavBarHeader* header() const { return m_header; }

    // Adds an entry at the end. A link raises itemClicked() when chosen; a text line never does.
    NavBarItem* addItem(const QString& caption, int tag, NavBarItem::Kind kind = NavBarItem::Kind::Link);
    QList<NavBarItem*> items() const { return m_items; }
    // Removes every entry.
    void clear();

    bool isExpanded() const;
    // Opens or closes the group without raising activated().
    void setExpanded(bool expanded);
    // Space between the body's edge and its entries (the header is not affected).
    void setMargin(int margin);
    // The colour behind the entries (the bar's style by default).
    void setBackground(const QColor& color);

signals:
    void activated();
    void itemClicked(cw::NavBarItem* item);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NavBarHeader* m_header;
    QWidget* m_body;
    QVBoxLayout* m_bodyLayout;
    QList<NavBarItem*> m_items;
    int m_tag;
    QColor m_bodyColor;
};

} // namespace cw
