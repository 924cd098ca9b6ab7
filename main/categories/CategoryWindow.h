#pragma once

#include "main/categories/CategoryList.h"

#include <QDialog>
#include <QHash>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace cw::data {
class Connection;
}

namespace cw::categories {

// 分类管理: the book's categories as a tree (支出, 收入, 转账; sub-categories under their parent)
// with the number of entries of each. 新建..., 子分类..., 重命名..., 移到..., 上移, 下移, 隐藏/显示,
// 合并到... and 删除... change the list at once, each in one step; a used category asks where
// its entries go before it is deleted. Closing the window is all there is to finish.
class CategoryWindow final : public QDialog {
    Q_OBJECT
public:
    CategoryWindow(cw::data::Connection* connection, QWidget* parent = nullptr);

    // Whether the list changed while the window was open (a journal page then reloads).
    bool changed() const { return m_changed; }
    // Selects the category in the tree.
    void select(qint64 id);
    qint64 selectedId() const;

    QTreeWidget* tree;
    QPushButton* addButton;
    QPushButton* addSubButton;
    QPushButton* renameButton;
    QPushButton* moveUnderButton;
    QPushButton* upButton;
    QPushButton* downButton;
    QPushButton* hideButton;
    QPushButton* mergeButton;
    QPushButton* deleteButton;
    QPushButton* closeButton;

private:
    void reload(qint64 keepSelected);
    void updateButtons();
    void addCategory(bool sub);
    void renameCategory();
    void moveCategory(bool up);
    // Under another top-level category of its kind, or back to the top level.
    void moveUnder();
    void toggleHidden();
    void mergeCategory();
    void deleteCategory();
    // Shows a refusal or a failure; true when `status` is ok, the list then reloaded.
    bool applied(const cw::Status& status, qint64 select);
    QList<QPair<qint64, QString>> choicesBesides(qint64 id, bool withUncategorized) const;

    cw::data::Connection* m_connection;
    CategoryList m_categories;
    QHash<qint64, qint64> m_entryCounts;
    bool m_changed = false;
};

} // namespace cw::categories
