/*
 * Stacks a NavBarHeader above a body widget whose vertical layout holds the entries. The header's
 * checked state is the only record of open or closed, because its toggled signal shows or hides
 * the body. Clicks that open the group raise activated(), and item clicks come out as itemClicked
 * with the item. While the body is visible, paintEvent fills and frames it behind the entries.
 */
#include "platform/widgets/NavBarGroup.h"

#include "platform/widgets/NavBarHeader.h"
#include "platform/widgets/NavBarStyle.h"

#include <QPainter>
#include <QVBoxLayout>

namespace cw {

namespace {
constexpr int kDefaultMargin = 4;
}

// m_bodyLayout is built from m_body, so m_body has to be declared before it.
NavBarGroup::NavBarGroup(const QString& caption, int tag, QWidget* parent)
    : QWidget(parent), m_header(new NavBarHeader(caption, this)), m_body(new QWidget(this)),
      m_bodyLayout(new QVBoxLayout(m_body)), m_tag(tag) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_body);
    m_bodyLayout->setContentsMargins(kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin);
    m_bodyLayout->setSpacing(0);
    // Hidden to match the unchecked header: groups start closed.
    m_body->setVisible(false);
    // Vertically Maximum, so a group never grows past its hint and the bar's stretch takes the
    // spare height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    // toggled fires for clicks and for setChecked alike, so the body follows setExpanded too.
    connect(m_header, &QAbstractButton::toggled, m_body, &QWidget::setVisible);
    // clicked is not emitted by setChecked; `opened` is the new checked state, so closing a group
    // raises nothing.
    connect(m_header, &QAbstractButton::clicked, this, [this](bool opened) {
        if (opened)
            emit activated();
    });
}

QString NavBarGroup::caption() const {
    return m_header->text();
}

NavBarItem* NavBarGroup::addItem(const QString& caption, int tag, NavBarItem::Kind kind) {
    auto* item = new NavBarItem(caption, tag, kind, m_body);
    m_bodyLayout->addWidget(item);
    m_items.append(item);
    connect(item, &QAbstractButton::clicked, this, [this, item] { emit itemClicked(item); });
    return item;
}

void NavBarGroup::clear() {
    // Deleting an item removes it from the body layout.
    for (NavBarItem* item : std::as_const(m_items))
        delete item;
    m_items.clear();
}

bool NavBarGroup::isExpanded() const {
    return m_header->isChecked();
}

void NavBarGroup::setExpanded(bool expanded) {
    m_header->setChecked(expanded);
}

void NavBarGroup::setMargin(int margin) {
    m_bodyLayout->setContentsMargins(margin, margin, margin, margin);
}

void NavBarGroup::setBackground(const QColor& color) {
    m_bodyColor = color;
    update();
}

void NavBarGroup::paintEvent(QPaintEvent*) {
    // A closed group paints nothing here; the header draws itself.
    if (!m_body->isVisible())
        return;
    QPainter painter(this);
    // Shrinking by one keeps the 1 px border inside the body. A 200×80 body at y 25 is framed from
    // x 0 to 199 and y 25 to 104.
    const QRect body = m_body->geometry().adjusted(0, 0, -1, -1);
    // An invalid, default-built colour means no setBackground call, so the style colour is used.
    painter.fillRect(body, m_bodyColor.isValid() ? m_bodyColor : NavBarStyle::bodyColor());
    painter.setPen(NavBarStyle::bodyBorderColor());
    painter.drawRect(body);
}

} // namespace cw
