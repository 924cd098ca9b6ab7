/*
 * Sets up the preview's table view over an ImportRowsModel: rows are selected whole and one at a
 * time, cells are never edited in place, rows have a fixed height and the last column stretches.
 * Every way of ticking ends in the model: TickDelegate writes the check state through setData,
 * Space calls toggle, and the accessible tick cells call toggle as well.
 */
#include "main/journal/import/ImportGrid.h"

#include "main/journal/import/ImportGridAccessible.h"
#include "main/journal/import/ImportRowsModel.h"
#include "platform/widgets/WholeTextDelegate.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace cw::import {

namespace {

// The tick cell as one check box: a click anywhere in it ticks or unticks the row, not only on
// the small box drawn at its left.
class TickDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Keys and other events that are not mouse events keep the base behaviour. Clicks of another
    // button, or clicks outside the cell, return false so the view handles them. Presses and
    // double clicks are taken, so only a release flips the tick.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        const bool mouse = event->type() == QEvent::MouseButtonPress ||
                           event->type() == QEvent::MouseButtonRelease ||
                           event->type() == QEvent::MouseButtonDblClick;
        if (!mouse)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() != Qt::LeftButton || !option.rect.contains(click->position().toPoint()))
            return false;
        if (event->type() == QEvent::MouseButtonRelease) {
            const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
        return true;
    }
};

} // namespace

ImportGrid::ImportGrid(QWidget* parent) : QTableView(parent) {
    // Installed when the grid is built, so the factory is already in place when the grid is first
    // asked for its accessible interface.
    installImportGridAccessibility();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setItemDelegate(new cw::WholeTextDelegate(this));
    setAlternatingRowColors(true);
    // Six pixels taller than the font: a 16-pixel font gives rows 22 pixels high.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Fixed row heights: the view never measures 100,000 rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    setItemDelegateForColumn(ImportRowsModel::kTick, new TickDelegate(this));
}

void ImportGrid::setRowsModel(ImportRowsModel* model) {
    m_model = model;
    setModel(model);
    // Widths for the columns titled 导入 through 分类. The remaining columns keep the default width,
    // and the last one stretches.
    const int widths[] = {44, 140, 64, 96, 260, 90};
    for (int column = 0; column < int(std::size(widths)); ++column)
        setColumnWidth(column, widths[column]);
}

void ImportGrid::keyPressEvent(QKeyEvent* event) {
    // Only Space with no modifier toggles, and it acts on the current row whatever column is
    // current. Every other key keeps the table's own handling.
    if (m_model && event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier &&
        currentIndex().isValid()) {
        m_model->toggle(currentIndex().row());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace cw::import
