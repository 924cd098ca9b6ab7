/*
 * Builds a hidden bar with a label, a line edit and two buttons. Enter in the edit or a click on
 * the find button emits findRequested with the edit's current text. Escape or the close button
 * hides the bar and emits closed. open() shows the bar again, and the grid then only listens to
 * the two signals.
 */
#include "platform/widgets/DataGridFindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cw {

DataGridFindBar::DataGridFindBar(QWidget* parent) : QFrame(parent), m_edit(new QLineEdit(this)) {
    setObjectName(QStringLiteral("findBar"));
    setAccessibleName(QStringLiteral("查找"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);

    auto* label = new QLabel(QStringLiteral("查找内容："), this);
    // Ties the label to the edit for accessibility.
    label->setBuddy(m_edit);
    m_edit->setAccessibleName(QStringLiteral("查找内容"));
    auto* findButton = new QPushButton(QStringLiteral("查找下一个"), this);
    findButton->setObjectName(QStringLiteral("findNext"));
    findButton->setAccessibleName(findButton->text());
    auto* closeButton = new QPushButton(QStringLiteral("关闭"), this);
    closeButton->setObjectName(QStringLiteral("closeFind"));
    closeButton->setAccessibleName(closeButton->text());

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(label);
    layout->addWidget(m_edit, 1);
    layout->addWidget(findButton);
    layout->addWidget(closeButton);

    connect(m_edit, &QLineEdit::returnPressed, this, [this] { emit findRequested(text()); });
    connect(findButton, &QPushButton::clicked, this, [this] { emit findRequested(text()); });
    connect(closeButton, &QPushButton::clicked, this, &DataGridFindBar::dismiss);
    // The bar stays out of view until open(); dismiss() returns it to this state.
    hide();
}

void DataGridFindBar::open() {
    show();
    raise();
    // Selecting the old text lets a new search be typed straight over it, while Enter alone
    // repeats the old one.
    m_edit->selectAll();
    m_edit->setFocus(Qt::ShortcutFocusReason);
}

QString DataGridFindBar::text() const {
    return m_edit->text();
}

void DataGridFindBar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    // The line edit lets Enter through after finding; it must not reach the grid and move on.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // An accepted event stops here instead of going on to the parent grid.
        event->accept();
        return;
    }
    // The base class passes every other key on to the parent.
    QFrame::keyPressEvent(event);
}

void DataGridFindBar::dismiss() {
    hide();
    // Both Escape and the close button come through here, so closed follows every hiding except
    // the initial one.
    emit closed();
}

} // namespace cw
