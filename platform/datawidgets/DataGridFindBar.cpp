/*
 * A frame placed as a child of the table view along its bottom edge, hidden until open(). Enter in
 * the line edit or the find button runs findNext() on the typed text. The wider button, visible
 * only when it has a caption, dismisses the bar and then emits wider() with the text. Escape or
 * the close button dismisses the bar and emits closed(). findNext() scans cells in on-screen
 * column order from the current cell and remembers the last hit, both the persistent index and the
 * text, so that repeating a search steps past that hit.
 */
#include "platform/datawidgets/DataGridFindBar.h"

#include "platform/widgets/MessageBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace cw {

DataGridFindBar::DataGridFindBar(QTableView* view)
    : QFrame(view), m_view(view), m_edit(new QLineEdit(this)), m_wider(new QPushButton(this)) {
    setObjectName(QStringLiteral("findBar"));
    setAccessibleName(QStringLiteral("查找"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);

    auto* label = new QLabel(QStringLiteral("查找内容："), this);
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
    m_wider->setObjectName(QStringLiteral("findWider"));
    m_wider->hide();
    layout->addWidget(m_wider);
    layout->addWidget(closeButton);
    // The text is read before dismiss(), so receivers of wider() get it after the bar is hidden
    // and closed() has been emitted.
    connect(m_wider, &QPushButton::clicked, this, [this] {
        const QString text = m_edit->text();
        dismiss();
        emit wider(text);
    });

    connect(m_edit, &QLineEdit::returnPressed, this, [this] { findNext(m_edit->text()); });
    connect(findButton, &QPushButton::clicked, this, [this] { findNext(m_edit->text()); });
    connect(closeButton, &QPushButton::clicked, this, &DataGridFindBar::dismiss);
    hide();
}

void DataGridFindBar::open() {
    // The geometry is set here by hand, not by a layout of the grid, so it is refitted on each
    // open in case the grid has changed size.
    fitToView();
    show();
    raise();
    m_edit->selectAll();
    m_edit->setFocus(Qt::ShortcutFocusReason);
}

void DataGridFindBar::setWiderSearch(const QString& caption) {
    m_wider->setText(caption);
    m_wider->setAccessibleName(caption);
    m_wider->setVisible(!caption.isEmpty());
}

void DataGridFindBar::fitToView() {
    const int frame = m_view->frameWidth();
    const int height = sizeHint().height();
    // Example: frame 1, view 400×300 and hint height 30 give the rectangle (1, 269, 398, 30), just
    // inside the frame at the bottom.
    setGeometry(frame, m_view->height() - frame - height, m_view->width() - 2 * frame, height);
}

bool DataGridFindBar::findNext(const QString& text) {
    const QAbstractItemModel* model = m_view->model();
    const QHeaderView* header = m_view->horizontalHeader();
    const QModelIndex start = m_view->currentIndex();
    const int startRow = start.isValid() ? start.row() : 0;
    // Visual indexes make the search follow the columns in their on-screen order after columns are
    // moved.
    const int startVisual = start.isValid() ? header->visualIndex(start.column()) : 0;
    // Finding again from the cell just found goes on past it.
    const bool skipStart = start.isValid() && QModelIndex(m_lastFound) == start && text == m_lastText;
    // An empty text finds nothing and falls through to the not-found message. Rows after the start
    // row are searched from their first visual column. The search does not wrap to rows above the
    // start.
    for (int row = startRow; !text.isEmpty() && row < model->rowCount(); ++row) {
        for (int visual = row == startRow ? startVisual : 0; visual < header->count(); ++visual) {
            if (row == startRow && visual == startVisual && skipStart)
                continue;
            const int logical = header->logicalIndex(visual);
            // Hidden columns are passed over.
            if (header->isSectionHidden(logical))
                continue;
            const QModelIndex cell = model->index(row, logical);
            if (!cell.data(Qt::DisplayRole).toString().contains(text, Qt::CaseInsensitive))
                continue;
            m_lastFound = cell;
            m_lastText = text;
            // ClearAndSelect makes the found cell current and the only selected cell.
            m_view->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
            m_view->scrollTo(cell);
            return true;
        }
    }
    // Cleared so that a later search for the same text counts the current cell again.
    m_lastFound = QPersistentModelIndex();
    MessageRequest request =
        MessageBox::forKind(QStringLiteral("未找到“%1”").arg(text), 0, QString(), MessageButtons::Ok);
    request.owner = m_view;
    MessageBox::show(request);
    return false;
}

void DataGridFindBar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    // The line edit lets Enter through after finding; it must not reach the grid and move on.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

void DataGridFindBar::dismiss() {
    hide();
    emit closed();
}

} // namespace cw
