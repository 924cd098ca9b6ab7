/*
 * Shows the category tree with each category's kind, entry count and hidden state, and turns the
 * buttons into CategoryStore changes. Each handler reads the selection from the m_categories
 * snapshot and asks through a CategoryQuestion when it needs input. It then hands the store's
 * Status to applied, which either shows the refusal or sets m_changed and rebuilds everything
 * through reload, reselecting a given category. reload replaces m_categories, so handlers take the
 * names and numbers they need from a Category before applied runs. m_entryCounts is only as fresh
 * as the last reload.
 */
#include "main/categories/CategoryWindow.h"

#include "main/app/MessageBoxes.h"
#include "main/categories/CategoryQuestion.h"
#include "main/categories/CategoryStore.h"
#include "main/categories/ListWindowParts.h"
#include "platform/data/Query.h"
#include "platform/widgets/ErrorBarrier.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

namespace cw::categories {

using namespace ListWindowParts;

CategoryWindow::CategoryWindow(cw::data::Connection* connection, QWidget* parent)
    : QDialog(parent), m_connection(connection) {
    setUpDialog(this, QStringLiteral("fmCategories"), QStringLiteral("分类管理"));

    // Column 0 holds the names; the other three columns are sized to their contents after each
    // reload.
    tree = newTree(this, QStringLiteral("tree"), QStringLiteral("分类"),
                   {QStringLiteral("分类"), QStringLiteral("类型"), QStringLiteral("记录数"), QStringLiteral("状态")},
                   0);
    tree->setRootIsDecorated(true);
    connect(tree, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });
    // A double-click renames, taking the same path as the 重命名 button.
    connect(tree, &QTreeWidget::itemDoubleClicked, this, cw::guarded(this, [this] { renameCategory(); }));

    addButton = newButton(QStringLiteral("新建..."), QStringLiteral("add"), this);
    addSubButton = newButton(QStringLiteral("子分类..."), QStringLiteral("addSub"), this);
    renameButton = newButton(QStringLiteral("重命名..."), QStringLiteral("rename"), this);
    moveUnderButton = newButton(QStringLiteral("移到..."), QStringLiteral("moveUnder"), this);
    upButton = newButton(QStringLiteral("上移"), QStringLiteral("up"), this);
    downButton = newButton(QStringLiteral("下移"), QStringLiteral("down"), this);
    hideButton = newButton(QStringLiteral("隐藏"), QStringLiteral("hide"), this);
    mergeButton = newButton(QStringLiteral("合并到..."), QStringLiteral("merge"), this);
    deleteButton = newButton(QStringLiteral("删除..."), QStringLiteral("delete"), this);
    closeButton = newButton(QStringLiteral("关闭"), QStringLiteral("close"), this);
    connect(addButton, &QPushButton::clicked, this, cw::guarded(this, [this] { addCategory(false); }));
    connect(addSubButton, &QPushButton::clicked, this, cw::guarded(this, [this] { addCategory(true); }));
    connect(renameButton, &QPushButton::clicked, this, cw::guarded(this, [this] { renameCategory(); }));
    connect(moveUnderButton, &QPushButton::clicked, this, cw::guarded(this, [this] { moveUnder(); }));
    connect(upButton, &QPushButton::clicked, this, cw::guarded(this, [this] { moveCategory(true); }));
    connect(downButton, &QPushButton::clicked, this, cw::guarded(this, [this] { moveCategory(false); }));
    connect(hideButton, &QPushButton::clicked, this, cw::guarded(this, [this] { toggleHidden(); }));
    connect(mergeButton, &QPushButton::clicked, this, cw::guarded(this, [this] { mergeCategory(); }));
    connect(deleteButton, &QPushButton::clicked, this, cw::guarded(this, [this] { deleteCategory(); }));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    layOut(this, tree,
           {addButton, addSubButton, renameButton, moveUnderButton, upButton, downButton, hideButton, mergeButton,
            deleteButton},
           closeButton);
    setMinimumSize(420, 380);
    resize(520, 500);

    // No category has number 0, so the first top-level item becomes current.
    reload(0);
}

void CategoryWindow::reload(qint64 keepSelected) {
    // A failed read is reported, and the window still goes on to rebuild the tree.
    if (cw::Status s = m_categories.load(m_connection); !s)
        MsgInfo(QStringLiteral("读取分类失败：%1").arg(s.message()), 2, QString(), this);
    m_entryCounts.clear();
    cw::data::Query counts(m_connection);
    counts.setSql(QStringLiteral(
        "select CategoryID, count(*) from jz where CategoryID is not null group by CategoryID"));
    // When the count query fails, the map stays empty and every category shows 0 entries.
    if (counts.open()) {
        for (int row = 0; row < counts.rowCount(); ++row)
            m_entryCounts.insert(counts.valueAt(row, 0).toLongLong(), counts.valueAt(row, 1).toLongLong());
    }
    tree->clear();
    QHash<qint64, QTreeWidgetItem*> items;
    QTreeWidgetItem* toSelect = nullptr;
    // Items are created in list order. A child goes under its parent only when the parent's item
    // already exists; otherwise items.value gives null and the child is shown at the top level.
    for (const Category& c : m_categories.all()) {
        QTreeWidgetItem* parent = items.value(c.parentId);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, c.name);
        item->setText(1, kindName(c.kind));
        item->setText(2, QString::number(m_entryCounts.value(c.id)));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(3, c.hidden ? QStringLiteral("已隐藏") : QString());
        setRowId(item, c.id);
        if (c.hidden)
            item->setForeground(0, palette().color(QPalette::Disabled, QPalette::Text));
        items.insert(c.id, item);
        if (c.id == keepSelected)
            toSelect = item;
    }
    tree->expandAll();
    for (int column = 1; column < tree->columnCount(); ++column)
        tree->resizeColumnToContents(column);
    // A number that is gone, or 0, falls back to the first top-level item. In an empty tree
    // nothing becomes current, and updateButtons disables the buttons.
    tree->setCurrentItem(toSelect ? toSelect : tree->topLevelItem(0));
    updateButtons();
}

void CategoryWindow::select(qint64 id) {
    reload(id);
}

qint64 CategoryWindow::selectedId() const {
    return ListWindowParts::selectedId(tree);
}

void CategoryWindow::updateButtons() {
    const Category* c = m_categories.byId(selectedId());
    for (QPushButton* b : {renameButton, moveUnderButton, upButton, downButton, hideButton, mergeButton, deleteButton})
        b->setEnabled(c != nullptr);
    // A sub-category can be added only under a top-level category, as CategoryStore::add requires.
    addSubButton->setEnabled(c && c->parentId == 0);
    // One button both hides and shows, its text following the selected category's current state.
    hideButton->setText(c && c->hidden ? QStringLiteral("显示") : QStringLiteral("隐藏"));
}

// Returns whether the change went through. `select` is the category to reselect after the reload.
bool CategoryWindow::applied(const cw::Status& status, qint64 select) {
    if (!status) {
        MsgInfo(status.message(), 1, QString(), this);
        return false;
    }
    m_changed = true;
    reload(select);
    return true;
}

void CategoryWindow::addCategory(bool sub) {
    const Category* parent = sub ? m_categories.byId(selectedId()) : nullptr;
    // Does nothing for a sub-category or an empty selection, since only a top-level category may
    // take a child.
    if (sub && (!parent || parent->parentId != 0))
        return;
    CategoryQuestion ask(this, sub ? QStringLiteral("新建子分类") : QStringLiteral("新建分类"),
                         sub ? QStringLiteral("“%1”的子分类名称：").arg(parent->name)
                             : QStringLiteral("分类名称："),
                         QString(), !sub);
    // For a new top-level category, the kind box starts at the selected category's kind. The box
    // exists only when the question asks for a kind.
    if (const Category* current = m_categories.byId(selectedId()); !sub && current && ask.kindBox)
        ask.kindBox->setCurrentIndex(ask.kindBox->findData(int(current->kind)));
    if (ask.exec() != QDialog::Accepted)
        return;
    qint64 id = 0;
    // The new number is known only once the category is written.
    const cw::Status added = CategoryStore(m_connection).add(ask.name(), ask.kind(), parent ? parent->id : 0, &id);
    // On success the new category is selected. On a refusal, applied shows the message and leaves
    // the tree as it was.
    applied(added, id);
}

void CategoryWindow::renameCategory() {
    const Category* c = m_categories.byId(selectedId());
    if (!c)
        return;
    CategoryQuestion ask(this, QStringLiteral("重命名"), QStringLiteral("“%1”的新名称：").arg(c->name),
                         c->name, false);
    // An unchanged name writes nothing and leaves m_changed untouched.
    if (ask.exec() != QDialog::Accepted || ask.name() == c->name)
        return;
    applied(CategoryStore(m_connection).rename(c->id, ask.name()), c->id);
}

void CategoryWindow::moveCategory(bool up) {
    const qint64 id = selectedId();
    // With nothing selected the number is 0, and the store refuses it with its not-found message.
    applied(CategoryStore(m_connection).move(id, up), id);
}

void CategoryWindow::moveUnder() {
    const Category* c = m_categories.byId(selectedId());
    if (!c)
        return;
    const QString name = c->name;
    const qint64 id = c->id;
    // Where it may go: the top level, or under a top-level category of its kind.
    QList<QPair<qint64, QString>> choices;
    // The top-level choice is offered only to a sub-category. The loop leaves out the category
    // itself, its current parent and top-level categories of other kinds. CategoryStore::moveUnder
    // still refuses other cases, such as a category that has sub-categories of its own.
    if (c->parentId != 0)
        choices.append({0, QStringLiteral("（顶层）")});
    for (const Category& other : m_categories.all()) {
        if (other.parentId == 0 && other.id != id && other.id != c->parentId && other.kind == c->kind)
            choices.append({other.id, other.name});
    }
    CategoryQuestion ask(this, QStringLiteral("移动分类"), QStringLiteral("把“%1”移到：").arg(name), choices);
    if (ask.exec() != QDialog::Accepted)
        return;
    applied(CategoryStore(m_connection).moveUnder(id, ask.chosen()), id);
}

void CategoryWindow::toggleHidden() {
    const Category* c = m_categories.byId(selectedId());
    if (!c)
        return;
    const qint64 id = c->id;
    applied(CategoryStore(m_connection).setHidden(id, !c->hidden), id);
}

QList<QPair<qint64, QString>> CategoryWindow::choicesBesides(qint64 id, bool withUncategorized) const {
    QList<QPair<qint64, QString>> choices;
    if (withUncategorized)
        choices.append({0, kUncategorized});
    for (const Category& c : m_categories.all()) {
        // Leaves out the category itself and its own sub-categories; merge would refuse a
        // sub-category as target.
        if (c.id == id || c.parentId == id)
            continue;
        // Sub-categories are indented with a full-width space, and every choice shows its kind in
        // full-width brackets after the name.
        const QString label = (c.parentId != 0 ? QStringLiteral("　") : QString()) + c.name +
                              QStringLiteral("（%1）").arg(kindName(c.kind));
        choices.append({c.id, label});
    }
    return choices;
}

void CategoryWindow::mergeCategory() {
    const Category* c = m_categories.byId(selectedId());
    if (!c)
        return;
    const QString name = c->name;
    const qint64 from = c->id;
    CategoryQuestion ask(
        this, QStringLiteral("合并分类"),
        QStringLiteral("把“%1”的 %2 条记录和它的规则并入：").arg(name).arg(m_entryCounts.value(from)),
        choicesBesides(from, false));
    if (ask.exec() != QDialog::Accepted)
        return;
    const qint64 into = ask.chosen();
    // After the merge the target is selected, since the merged category no longer exists.
    applied(CategoryStore(m_connection).merge(from, into), into);
}

void CategoryWindow::deleteCategory() {
    const Category* c = m_categories.byId(selectedId());
    if (!c)
        return;
    const QString name = c->name;
    const qint64 id = c->id;
    const qint64 used = m_entryCounts.value(id);
    qint64 entriesTo = 0;
    // Only a category that has entries asks where they should go. One without entries gets a plain
    // yes/no question that defaults to no, and entriesTo stays 0.
    if (used > 0) {
        CategoryQuestion ask(this, QStringLiteral("删除分类"),
                             QStringLiteral("“%1”有 %2 条记录。删除后，这些记录改为：").arg(name).arg(used),
                             choicesBesides(id, true));
        if (ask.exec() != QDialog::Accepted)
            return;
        entriesTo = ask.chosen();
    } else if (!MsgAskDefaultNo(QStringLiteral("确定删除分类“%1”吗？它的分类规则也一并删除。").arg(name), 0, QString(), this)) {
        return;
    }
    // Afterwards entriesTo is selected; when it is 0, the first top-level item becomes current.
    applied(CategoryStore(m_connection).remove(id, entriesTo), entriesTo);
}

} // namespace cw::categories
