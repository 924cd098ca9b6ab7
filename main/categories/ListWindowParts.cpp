/*
 * Builds the shared parts of the category list windows: the dialog's set-up, a tree with one
 * stretching column, buttons that Enter does not press, and the layout that puts the buttons
 * beside the tree with the close button last. Each row's id is stored as item data on column 0
 * under one role. setRowId, rowId and selectedId must therefore agree on that column and role.
 */
#include "main/categories/ListWindowParts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cw::categories::ListWindowParts {
namespace {

constexpr int kIdRole = Qt::UserRole;

} // namespace

void setUpDialog(QDialog* dialog, const QString& objectName, const QString& title) {
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

QTreeWidget* newTree(QWidget* parent, const QString& objectName, const QString& accessibleName,
                     const QStringList& headers, int stretchColumn) {
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(objectName);
    tree->setAccessibleName(accessibleName);
    tree->setHeaderLabels(headers);
    tree->setUniformRowHeights(true);
    tree->header()->setSectionResizeMode(stretchColumn, QHeaderView::Stretch);
    // With last-section stretch off, only `stretchColumn` takes the spare width; otherwise the
    // last column would grow as well.
    tree->header()->setStretchLastSection(false);
    return tree;
}

QPushButton* newButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

void layOut(QDialog* dialog, QTreeWidget* tree, const QList<QPushButton*>& buttons, QPushButton* closeButton) {
    auto* column = new QVBoxLayout;
    for (QPushButton* button : buttons)
        column->addWidget(button);
    // The stretch pushes the close button to the foot of the column, apart from the other buttons.
    column->addStretch(1);
    column->addWidget(closeButton);
    auto* page = new QHBoxLayout(dialog);
    page->addWidget(tree, 1);
    page->addLayout(column);
}

void setRowId(QTreeWidgetItem* item, qint64 id) {
    item->setData(0, kIdRole, id);
}

qint64 rowId(const QTreeWidgetItem* item) {
    // A null item, such as a tree with no current row, gives 0, so callers read 0 as "nothing
    // selected".
    return item ? item->data(0, kIdRole).toLongLong() : 0;
}

qint64 selectedId(const QTreeWidget* tree) {
    return rowId(tree->currentItem());
}

} // namespace cw::categories::ListWindowParts
