#include "main/journal/import/ImportGrid.h"

#include "main/journal/import/ImportGridAccessible.h"
#include "main/journal/import/ImportRowsModel.h"
#include "platform/widgets/WholeTextDelegate.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace cw::import {

ImportGrid::ImportGrid(QWidget* parent) : QTableView(parent) {
    installImportGridAccessibility();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setItemDelegate(new cw::WholeTextDelegate(this));
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Fixed row heights: the view never measures 100,000 rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
}

void ImportGrid::setRowsModel(ImportRowsModel* model) {
    m_model = model;
    setModel(model);
    const int widths[] = {44, 140, 64, 96, 260, 90};
    for (int column = 0; column < int(std::size(widths)); ++column)
        setColumnWidth(column, widths[column]);
}

void ImportGrid::keyPressEvent(QKeyEvent* event) {
    if (m_model && event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier &&
        currentIndex().isValid()) {
        m_model->toggle(currentIndex().row());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace cw::import
