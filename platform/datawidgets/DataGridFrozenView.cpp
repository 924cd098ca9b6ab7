/*
 * A second table view laid over the grid's left columns. It shares the grid's model and selection
 * model, so both show the same current row and selection. It never keeps the keyboard focus,
 * handing it to the grid instead. follow() must run once the grid has its model and selection
 * model; it ties the two vertical scroll bars together both ways so the rows line up. Moves out of
 * an editor go back to the grid through editMoveRequested(), and double clicks through
 * doubleClickedAnywhere().
 */
#include "platform/datawidgets/DataGridFrozenView.h"

#include "platform/datawidgets/DataGridDelegate.h"
#include "platform/datawidgets/DataGridHeader.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

namespace cw {

DataGridFrozenView::DataGridFrozenView(QWidget* grid)
    : QTableView(grid), m_grid(grid), m_header(new DataGridHeader(this)) {
    setObjectName(QStringLiteral("frozenColumns"));
    setAccessibleName(QStringLiteral("固定列"));
    setHorizontalHeader(m_header);
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setTabKeyNavigation(false);
}

void DataGridFrozenView::follow(QTableView* grid) {
    setModel(grid->model());
    setSelectionModel(grid->selectionModel());
    setItemDelegate(new DataGridDelegate(this));
    setSelectionMode(grid->selectionMode());
    verticalHeader()->setMinimumSectionSize(1);
    // Rows match the grid's height and are fixed, so the rows line up. A minimum of 1 allows row
    // heights down to one pixel.
    verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The grid's viewport is put beneath this view, so the frozen columns draw over the grid's
    // scrolled cells.
    grid->viewport()->stackUnder(this);
    // QAbstractSlider emits valueChanged only on a real change, so the two-way link settles
    // instead of looping.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, grid->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(grid->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
}

bool DataGridFrozenView::startEdit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    return edit(index, trigger, event);
}

void DataGridFrozenView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool moveOn =
        hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    // Focus is read before the editor is closed, since closing it moves the focus away.
    const bool hadFocus = editor && editor->hasFocus();
    // Moving on is the grid's business: this view sees only the frozen columns.
    QTableView::closeEditor(editor, moveOn ? QAbstractItemDelegate::NoHint : hint);
    if (hadFocus)
        m_grid->setFocus();
    if (moveOn)
        emit editMoveRequested(hint);
}

void DataGridFrozenView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    m_grid->setFocus();
}

void DataGridFrozenView::mousePressEvent(QMouseEvent* event) {
    // The grid takes the focus before the press is handled, so the grid holds the keyboard while
    // the click changes the current cell.
    m_grid->setFocus(Qt::MouseFocusReason);
    QTableView::mousePressEvent(event);
}

void DataGridFrozenView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    emit doubleClickedAnywhere();
}

} // namespace cw
