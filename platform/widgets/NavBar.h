#pragma once

#include "platform/widgets/NavBarGroup.h"
#include "platform/widgets/NavBarItem.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QScrollArea>

class QVBoxLayout;

namespace cw {

// An explorer-style bar of collapsible groups on a vertical gradient: each group a header with a
// caption and a tag, holding links and text lines. It scrolls when the open groups do not fit.
// Headers and entries are buttons to assistive technology, named by their captions.
class NavBar final : public QScrollArea {
    Q_OBJECT
public:
    explicit NavBar(QWidget* parent = nullptr);

    // Adds a closed group at the end.
    NavBarGroup* addHeader(const QString& caption, int tag);
    QList<NavBarGroup*> headers() const { return m_groups; }
    // Removes every group with its entries.
    void clear();
    void collapseAll();
    // The group the person opened last, if it still exists and is open.
    NavBarGroup* activeHeader() const;

    // The background runs from `top` to `bottom`.
    void setBackground(const QColor& top, const QColor& bottom);
    // Space around the groups and between them.
    void setBorder(int border);
    // The bar's width at which an item of a group with the margin `groupMargin` shows `line` in
    // the bar's font on one line, with room for the scroll bar the bar shows when its groups do
    // not fit.
    int widthForLine(const QString& line, int groupMargin) const;

signals:
    // A group became the active header: the person opened it.
    void headerActivated(cw::NavBarGroup* header);
    // A link of any group was chosen.
    void itemClicked(cw::NavBarItem* item);

private:
    QWidget* m_canvas;
    QVBoxLayout* m_layout;
    QList<NavBarGroup*> m_groups;
    QPointer<NavBarGroup> m_active;
};

} // namespace cw
