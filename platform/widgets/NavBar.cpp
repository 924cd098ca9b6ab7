/*
 * Builds a scrolling bar of groups: a gradient-painting canvas holds a vertical layout whose last
 * entry is a stretch, and the scroll area resizes that canvas to fill its viewport. addHeader puts
 * each new group before the stretch, keeps it in m_groups and turns its signals into the bar's
 * own. The group opened last by a click is held in a guarded pointer, so activeHeader forgets it
 * once it is deleted or closed. setBorder sets both the outer margins and the gap between groups,
 * and widthForLine adds up those same margins to size the bar.
 */
#include "platform/widgets/NavBar.h"

#include "platform/widgets/NavBarAccessible.h"
#include "platform/widgets/NavBarStyle.h"

#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace cw {

namespace {

// The scrolled area: paints the bar's gradient behind the groups.
class Canvas final : public QWidget {
public:
    explicit Canvas(QWidget* parent) : QWidget(parent) {}
    // Default gradient ends; setBackground replaces them and repaints.
    QColor top = QColor(123, 159, 233);
    QColor bottom = QColor(100, 119, 214);

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The gradient runs from the canvas top to its bottom, so it covers the whole scrolled
        // height and not just the visible part.
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        painter.fillRect(rect(), gradient);
    }
};

constexpr int kDefaultBorder = 5;

} // namespace

NavBar::NavBar(QWidget* parent)
    : QScrollArea(parent), m_canvas(new Canvas(this)), m_layout(new QVBoxLayout(m_canvas)) {
    // Registration happens once per process, so building several bars is fine.
    installNavBarAccessibility();
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    // The stretch is added while the layout is empty, so it stays the last entry; addHeader relies
    // on count() - 1 being its index.
    m_layout->addStretch(1);
    // With the default of 5 the margins are 5 and the groups are 10 apart.
    setBorder(kDefaultBorder);
    setWidget(m_canvas);
}

NavBarGroup* NavBar::addHeader(const QString& caption, int tag) {
    auto* group = new NavBarGroup(caption, tag, m_canvas);
    // With two groups and the stretch, count() is 3, so the new group goes in at index 2 and the
    // stretch moves to index 3.
    m_layout->insertWidget(m_layout->count() - 1, group); // before the closing stretch
    m_groups.append(group);
    // Only a click that opens a group gets here; setExpanded and collapseAll never change
    // m_active.
    connect(group, &NavBarGroup::activated, this, [this, group] {
        m_active = group;
        emit headerActivated(group);
    });
    connect(group, &NavBarGroup::itemClicked, this, &NavBar::itemClicked);
    return group;
}

void NavBar::clear() {
    // Deleting a group also takes it out of the layout, and m_active clears itself if it pointed
    // to that group.
    for (NavBarGroup* group : std::as_const(m_groups))
        delete group;
    m_groups.clear();
}

void NavBar::collapseAll() {
    for (NavBarGroup* group : std::as_const(m_groups))
        group->setExpanded(false);
}

NavBarGroup* NavBar::activeHeader() const {
    // Null when nothing has been opened yet, when the group was deleted, or when it has been
    // closed since.
    return m_active && m_active->isExpanded() ? m_active.data() : nullptr;
}

void NavBar::setBackground(const QColor& top, const QColor& bottom) {
    // m_canvas is made as a Canvas in the constructor, so the cast matches it.
    auto* canvas = static_cast<Canvas*>(m_canvas);
    canvas->top = top;
    canvas->bottom = bottom;
    canvas->update();
}

int NavBar::widthForLine(const QString& line, int groupMargin) const {
    const QMargins around = m_layout->contentsMargins();
    // The item measures its text with word wrapping; a pixel to spare keeps rounding from
    // breaking the line.
    const int text = fontMetrics().boundingRect(line).width() + 1;
    // The indent and padding match the text area NavBarItem paints. Example: border 5, groupMargin
    // 4, a 100 px line: 5+5+8+10+3+101 = 132, plus the scroll bar width and twice the frame width.
    return around.left() + around.right() + 2 * groupMargin + NavBarStyle::kItemIndent +
           NavBarStyle::kItemPadding + text + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

void NavBar::setBorder(int border) {
    m_layout->setContentsMargins(border, border, border, border);
    m_layout->setSpacing(2 * border);
}

} // namespace cw
