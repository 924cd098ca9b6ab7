#pragma once

#include "main/categories/CategoryList.h"
#include "main/categories/CategoryRules.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace cw::data {
class Connection;
}

namespace cw::categories {

class RuleEditor;

// 分类规则: the rules in the order they are tried (the first that matches wins), with 新建...,
// 编辑... (or a double-click), 删除, 上移, 下移 and 试一试 (the rule's editor, with the entries it
// catches listed). Every change is written at once.
class RuleWindow final : public QDialog {
    Q_OBJECT
public:
    RuleWindow(cw::data::Connection* connection, QWidget* parent = nullptr);

    qint64 selectedId() const;
    void select(qint64 id);

    QTreeWidget* list;
    QPushButton* addButton;
    QPushButton* editButton;
    QPushButton* deleteButton;
    QPushButton* upButton;
    QPushButton* downButton;
    QPushButton* tryButton;
    QPushButton* closeButton;

private:
    void reload(qint64 keepSelected);
    void updateButtons();
    // Opens the editor on `rule`; with `tryAtOnce`, 试一试 runs as it opens.
    void edit(const CategoryRule& rule, bool tryAtOnce);
    void removeRule();
    void moveRule(bool up);
    const CategoryRule* selected() const;

    cw::data::Connection* m_connection;
    CategoryList m_categories;
    RuleSet m_rules;
};

} // namespace cw::categories
