#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QDialog;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace cw::categories {

// What the list windows of categories (分类管理, 分类规则) are built of: a tree whose rows each
// hold the number of what they show, and beside it a column of buttons with 关闭 at its foot.
namespace ListWindowParts {

// Names and titles `dialog`, without the title bar's help button.
void setUpDialog(QDialog* dialog, const QString& objectName, const QString& title);
// The tree: named, read out as `accessibleName`, its `stretchColumn` taking the room left over.
QTreeWidget* newTree(QWidget* parent, const QString& objectName, const QString& accessibleName,
                     const QStringList& headers, int stretchColumn);
// A button that Enter in the window does not press.
QPushButton* newButton(const QString& text, const QString& objectName, QWidget* parent);
// The tree on the left, `buttons` stacked on the right, `closeButton` at their foot.
void layOut(QDialog* dialog, QTreeWidget* tree, const QList<QPushButton*>& buttons, QPushButton* closeButton);

// The number a row stands for; 0 for no row.
void setRowId(QTreeWidgetItem* item, qint64 id);
qint64 rowId(const QTreeWidgetItem* item);
qint64 selectedId(const QTreeWidget* tree);

} // namespace ListWindowParts
} // namespace cw::categories
